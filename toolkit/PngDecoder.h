#pragma once

#include "toolkit/RgbaImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace dorvela {

// Decodes a complete PNG file held in memory. On failure returns false,
// leaves image empty and says why in error.
bool decodePng(std::span<const uint8_t> data, RgbaImage& image, std::string& error);

} // namespace dorvela
