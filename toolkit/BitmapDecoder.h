#pragma once

#include "toolkit/RgbaImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace dorvela {

// Decodes a Windows bitmap file (starting with its "BM" file header) held in
// memory: 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up and top-down,
// uncompressed and bit-field forms, core (12-byte) to version-5 info headers.
// Empty data is an empty bitmap, without error. Every read is bounds-checked
// and the pixel array must be present in full before anything is allocated.
// On failure returns false, leaves image empty and says why in error.
bool decodeBitmap(std::span<const uint8_t> data, RgbaImage& image, std::string& error);

} // namespace dorvela
