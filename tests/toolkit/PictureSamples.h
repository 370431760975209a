#pragma once

// Small pictures built in memory for the picture codec tests: Windows
// bitmaps of every supported form and PNG images written with libpng.
#include "toolkit/RgbaImage.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace dorvela {

struct BitmapSample {
    int width = 0;
    int height = 0; // negative: rows stored top-down
    int bitsPerPixel = 24;
    uint32_t headerSize = 40;   // 12 (core), 40, 108 or 124
    uint32_t compression = 0;   // 0 plain, 3 bit fields
    std::vector<uint32_t> masks; // red, green, blue[, alpha] for bit fields
    std::vector<uint32_t> palette; // 0x00RRGGBB entries for up to 8 bits per pixel
    // Pixel (x, y), y counted from the top: a palette index, or a raw
    // value packed as the bit depth stores it (24 bits: 0xRRGGBB).
    std::vector<uint32_t> values;
};

QByteArray makeBitmap(const BitmapSample& sample);

// A PNG of image (with alpha when image.hasAlpha).
QByteArray makePng(const RgbaImage& image);

// A width x height image whose pixels all differ a little.
RgbaImage patternImage(int width, int height, bool alpha);

} // namespace dorvela
