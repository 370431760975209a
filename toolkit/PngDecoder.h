#pragma once

#include "toolkit/RgbaImage.h"

#include <cstdint>
#include <span>
#include <string>

// Decodes a complete PNG file held in memory. On failure returns false,
// leaves image empty and says why in error.
bool DecodePng(std::span<const uint8_t> data, TRgbaImage& image, std::string& error);
