/*
 * Encodes a picture as a PNG in memory with libpng's simplified write calls. The write runs twice
 * over the same pixels, first without a buffer to learn the size and then into out. A picture
 * without alpha is repacked to three bytes a pixel beforehand.
 */
#include "toolkit/PngEncoder.h"

#include <bit>
#include <png.h>

namespace dorvela {

bool encodePng(const RgbaImage& image, QByteArray& out, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    const void* pixels = image.pixels.data();
    // Declared outside the branch because pixels points into it during both writes.
    std::vector<uint8_t> rgb;
    if (!image.hasAlpha) {
        png.format = PNG_FORMAT_RGB;
        rgb.reserve(image.pixels.size() * 3);
        for (uint32_t px : image.pixels) {
            // The casts keep the low byte: 0xFF102030 gives 0x10, 0x20, 0x30.
            rgb.push_back(uint8_t(px >> 16));
            rgb.push_back(uint8_t(px >> 8));
            rgb.push_back(uint8_t(px));
        }
        pixels = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) {
        error = png.message;
        return false;
    }
    out.resize(qsizetype(size));
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels, 0, nullptr)) {
        error = png.message;
        return false;
    }
    out.resize(qsizetype(size));
    return true;
}

} // namespace dorvela
