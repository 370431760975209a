#pragma once

#include "toolkit/PictureFormat.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace dorvela {

// Allocates without zero-filling: a decoder writes every pixel anyway, and
// clearing megabytes first would cost as much as a tenth of the decoding.
template <class T>
struct NoInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = NoInitAllocator<U>;
    };
    NoInitAllocator() = default;
    template <class U>
    NoInitAllocator(const NoInitAllocator<U>&) noexcept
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

using Pixels = std::vector<uint32_t, NoInitAllocator<uint32_t>>;

// A decoded picture: rows top to bottom, each pixel one 32-bit word
// 0xAARRGGBB (the layout of QImage::Format_ARGB32), not premultiplied.
struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    Pixels pixels;
    bool hasAlpha = false; // the source carried an alpha channel

    bool isEmpty() const { return width == 0 || height == 0; }
    uint32_t pixel(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Whether a decoder may allocate a picture of this declared size.
inline bool pictureSizeAllowed(int64_t width, int64_t height)
{
    using namespace PictureFormat;
    return width >= 0 && height >= 0 && width <= MaxSide && height <= MaxSide
        && uint64_t(width) * uint64_t(height) * 4 <= MaxPixelBytes;
}

} // namespace dorvela
