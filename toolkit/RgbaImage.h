#pragma once

#include "toolkit/PictureFormat.h"

#include <cstdint>
#include <vector>

// A decoded picture: rows top to bottom, each pixel one 32-bit word
// 0xAARRGGBB (the layout of QImage::Format_ARGB32), not premultiplied.
struct TRgbaImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;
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
