#pragma once

#include "toolkit/PictureFormat.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Allocates without zero-filling: a decoder writes every pixel anyway, and
// clearing megabytes first would cost as much as a tenth of the decoding.
template <class T>
struct TNoInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TNoInitAllocator<U>;
    };
    TNoInitAllocator() = default;
    template <class U>
    TNoInitAllocator(const TNoInitAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using TPixels = std::vector<uint32_t, TNoInitAllocator<uint32_t>>;

// A decoded picture: rows top to bottom, each pixel one 32-bit word
// 0xAARRGGBB (the layout of QImage::Format_ARGB32), not premultiplied.
struct TRgbaImage {
    int32_t Width = 0;
    int32_t Height = 0;
    TPixels Pixels;
    bool HasAlpha = false; // the source carried an alpha channel

    bool IsEmpty() const { return Width == 0 || Height == 0; }
    uint32_t Pixel(int32_t x, int32_t y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

// Whether a decoder may allocate a picture of this declared size.
inline bool PictureSizeAllowed(int64_t width, int64_t height)
{
    using namespace PictureFormat;
    return width >= 0 && height >= 0 && width <= MaxSide && height <= MaxSide
        && uint64_t(width) * uint64_t(height) * 4 <= MaxPixelBytes;
}
