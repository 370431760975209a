/*
 * Cuts one cell out of a strip picture and hands it over as a bitmap of its own. The cell size
 * comes from dividing the picture by the grid, and getCell uses it both for the area copied and
 * for its offset in the strip. Mask transparency is decided on the final colour, after any
 * blending over silver.
 */
#include "toolkit/PictureStrip.h"

namespace dorvela {

namespace {

constexpr uint32_t kSilver = 0xFFC0C0C0;

// src drawn with its alpha over an opaque dst.
uint32_t over(uint32_t src, uint32_t dst)
{
    const uint32_t a = src >> 24;
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: s 255 with a 128 over d 192 gives 57151 / 255 =
        // 224.
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

int32_t PictureStrip::width() const
{
    // Whole pixels: a picture 100 wide in 3 columns gives 33, and its last pixel column belongs to
    // no cell.
    return cols > 0 ? picture.image.width / cols : 0;
}

int32_t PictureStrip::height() const
{
    return rows > 0 ? picture.image.height / rows : 0;
}

bool PictureStrip::getCell(int32_t index, Picture& cell) const
{
    if (!picture.hasGraphic() || picture.image.isEmpty() || cols < 1 || rows < 1)
        return false;
    // In 64 bits, since cols * rows may not fit in 32.
    if (index < 0 || int64_t(index) >= int64_t(cols) * rows)
        return false;

    const RgbaImage& strip = picture.image;
    const int32_t w = width(), h = height();
    const int32_t left = index % cols * w, top = index / cols * h;
    const bool png = picture.graphic == Picture::Graphic::Png;
    const bool useMask = masked && maskColor.has_value();

    RgbaImage out;
    out.width = w;
    out.height = h;
    out.pixels.resize(size_t(w) * size_t(h));
    out.hasAlpha = useMask;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t src = strip.pixel(left + x, top + y);
            uint32_t px = png ? over(src, kSilver) : src | 0xFF000000;
            if (useMask && (px & 0xFFFFFF) == *maskColor)
                px &= 0xFFFFFF;
            out.pixels[size_t(y) * size_t(w) + size_t(x)] = px;
        }
    }
    cell.graphic = Picture::Graphic::Bitmap;
    cell.image = std::move(out);
    return true;
}

} // namespace dorvela
