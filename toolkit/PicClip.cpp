/*
 * Cuts single cells out of a picture strip and returns them as bitmaps. GetCell checks the strip
 * and the index, finds the cell's corner from the cell size, then flattens and masks each pixel
 * into a separate image, handing it over only when complete.
 */
#include "toolkit/PicClip.h"

namespace {

constexpr uint32_t kSilver = 0xFFC0C0C0;

// src drawn with its alpha over an opaque dst.
uint32_t Over(uint32_t src, uint32_t dst)
{
    const uint32_t a = src >> 24;
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: black at alpha 128 over silver's 192 gives (0 +
        // 192 * 127 + 127) / 255 = 96.
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

int32_t TPicClip::Width() const
{
    // The division drops the remainder: 100 pixels in 3 columns give cells of 33, and the last
    // pixel column belongs to none.
    return Cols > 0 ? Picture.Image.Width / Cols : 0;
}

int32_t TPicClip::Height() const
{
    return Rows > 0 ? Picture.Image.Height / Rows : 0;
}

bool TPicClip::GetCell(int32_t index, TPicture& cell) const
{
    if (!Picture.HasGraphic() || Picture.Image.IsEmpty() || Cols < 1 || Rows < 1)
        return false;
    // The product is taken in 64 bits because Cols * Rows could overflow 32.
    if (index < 0 || int64_t(index) >= int64_t(Cols) * Rows)
        return false;

    const TRgbaImage& strip = Picture.Image;
    const int32_t w = Width(), h = Height();
    // With 4 columns and 32-pixel cells, index 6 is column 2, row 1, so left is 64.
    const int32_t left = index % Cols * w, top = index / Cols * h;
    const bool png = Picture.Graphic == TPicture::TGraphic::Png;
    const bool masked = Masked && MaskColor.has_value();

    TRgbaImage out;
    out.Width = w;
    out.Height = h;
    out.Pixels.resize(size_t(w) * size_t(h));
    out.HasAlpha = masked;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t src = strip.Pixel(left + x, top + y);
            uint32_t px = png ? Over(src, kSilver) : src | 0xFF000000;
            // Compared after the flattening, so a PNG's transparent pixels count as silver here. A
            // match loses its alpha and keeps its colour.
            if (masked && (px & 0xFFFFFF) == *MaskColor)
                px &= 0xFFFFFF;
            out.Pixels[size_t(y) * size_t(w) + size_t(x)] = px;
        }
    }
    cell.Graphic = TPicture::TGraphic::Bitmap;
    cell.Image = std::move(out);
    return true;
}
