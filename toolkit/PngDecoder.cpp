/*
 * Turns PNG bytes into 0xAARRGGBB words with libpng's simplified read calls. The header comes
 * first and gives the declared size and format; the size is checked before memory is taken for the
 * pixels. They are decoded into a local image, which is moved to the caller after success.
 */
#include "toolkit/PngDecoder.h"

#include <bit>
#include <png.h>

namespace dorvela {

namespace {

// One 32-bit word 0xAARRGGBB per pixel, whatever the byte order.
constexpr png_uint_32 kNativeArgb = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Frees what libpng holds for the read on every way out of decodePng, exceptions included.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

} // namespace

bool decodePng(std::span<const uint8_t> data, RgbaImage& image, std::string& error)
{
    image = {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ImageGuard guard{png};

    if (data.empty()) {
        error = "empty PNG";
        return false;
    }
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        error = png.message;
        return false;
    }
    if (!pictureSizeAllowed(png.width, png.height)) {
        error = "PNG of " + std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels is too large";
        return false;
    }
    // Must come before the next line, which replaces the file's own format with the wanted one.
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = kNativeArgb;

    RgbaImage out;
    out.width = int32_t(png.width);
    out.height = int32_t(png.height);
    out.pixels.resize(size_t(png.width) * size_t(png.height));
    out.hasAlpha = hasAlpha;
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), int32_t(png.width) * 4, nullptr)) {
        error = png.message;
        return false;
    }
    image = std::move(out);
    return true;
}

} // namespace dorvela
