/*
 * Turns a bitmap file in memory into 32-bit pixels with alpha in the top byte, then red, green and
 * blue. readLayout() checks the headers and reduces their variants to one Layout; decodeBitmap()
 * then loads the colour table, locates the pixel array, checks that it fits and converts it row by
 * row. Sizes and offsets are held in 64 bits so that sums of 32-bit header values do not wrap. The
 * result is built in a local image and moved out only at the end, so a failure leaves the caller's
 * image empty.
 */
#include "toolkit/BitmapDecoder.h"

#include <array>
#include <bit>
#include <limits>

namespace dorvela {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

// Compression values of the info header.
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

constexpr uint32_t kOpaque = 0xFF000000u;

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return kOpaque | (r << 16) | (g << 8) | b;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
class Channel {
public:
    // The mask is shifted down to give the channel's largest value: 0x7C00 gives shift 10 and
    // maximum 31. A zero mask gives maximum 0, which marks the channel as absent and avoids
    // counting zeros in an empty mask.
    explicit Channel(uint32_t mask = 0)
        : mask_(mask)
        , shift_(mask ? std::countr_zero(mask) : 0)
        , max_(mask ? mask >> shift_ : 0)
    {
    }
    bool present() const { return max_ != 0; }
    uint32_t of(uint32_t pixel) const
    {
        if (!max_)
            return 0;
        // Adding half the maximum rounds to the nearest value: 16 of 31 becomes (4080 + 15) / 31 =
        // 132. The product needs 64 bits because a wide mask times 255 overflows 32.
        return uint32_t((uint64_t((pixel & mask_) >> shift_) * 255 + max_ / 2) / max_);
    }

private:
    uint32_t mask_;
    int shift_;
    uint32_t max_;
};

struct Layout {
    int64_t width = 0;
    int64_t height = 0; // negative: rows top-down
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    uint32_t paletteEntrySize = 4;
    uint64_t paletteStart = 0;
    std::array<uint32_t, 4> masks{}; // red, green, blue, alpha
};

bool fail(std::string& error, std::string text)
{
    error = std::move(text);
    return false;
}

// Reads the info header (and the bit-field masks that may follow it).
bool readLayout(std::span<const uint8_t> data, Layout& l, std::string& error)
{
    const uint64_t size = data.size();
    // The extra four bytes are the info header's own size field, read next. This also covers the
    // pixel offset at byte 10 that decodeBitmap() reads later.
    if (size < kFileHeaderSize + 4)
        return fail(error, "bitmap header is truncated");
    const uint8_t* h = data.data() + kFileHeaderSize;
    const uint32_t headerSize = le32(h);
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)
        return fail(error, "bitmap info header of " + std::to_string(headerSize) + " bytes is not supported");
    if (uint64_t(kFileHeaderSize) + headerSize > size)
        return fail(error, "bitmap header is truncated");

    l.paletteStart = uint64_t(kFileHeaderSize) + headerSize;
    if (headerSize == kCoreHeaderSize) {
        l.width = le16(h + 4);
        l.height = le16(h + 6);
        l.bitsPerPixel = le16(h + 10);
        l.paletteEntrySize = 3;
    } else {
        // The fields are signed here, unlike in the core header: a negative height means that rows
        // are stored top-down.
        l.width = int32_t(le32(h + 4));
        l.height = int32_t(le32(h + 8));
        l.bitsPerPixel = le16(h + 14);
        l.compression = le32(h + 16);
        l.colorsUsed = le32(h + 32);
    }

    if (l.compression == kBitFields || l.compression == kAlphaBitFields) {
        if (l.bitsPerPixel != 16 && l.bitsPerPixel != 32)
            return fail(error, "bit fields need 16 or 32 bits per pixel");
        // A plain info header is followed by the masks; later versions hold them.
        const uint32_t maskCount = l.compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
        // The masks sit 40 bytes into the header in both forms, either as part of a longer header
        // or directly behind a plain one.
        const uint8_t* m = h + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) {
            if (l.paletteStart + maskCount * 4 > size)
                return fail(error, "bitmap bit-field masks are truncated");
            // Masks behind a plain header push the colour table back: three of them move its start
            // from 54 to 66.
            l.paletteStart += maskCount * 4;
        } else if (headerSize < kInfoHeaderSize + maskCount * 4) {
            return fail(error, "bitmap header too short for its bit-field masks");
        }
        for (uint32_t i = 0; i < maskCount; ++i)
            l.masks[i] = le32(m + 4 * i);
    } else if (l.compression == kRgb) {
        // Uncompressed 16-bit pixels have five bits per channel and 32-bit ones eight. The alpha
        // mask stays zero, so the spare bits are ignored and the pixels come out opaque.
        if (l.bitsPerPixel == 16)
            l.masks = {0x7C00, 0x03E0, 0x001F, 0};
        else if (l.bitsPerPixel == 32)
            l.masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    } else {
        return fail(error, "bitmap compression " + std::to_string(l.compression) + " is not supported");
    }

    switch (l.bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return fail(error, std::to_string(l.bitsPerPixel) + " bits per pixel are not supported");
    }
    // The lowest 32-bit height is refused because its positive counterpart does not fit the
    // image's int32_t height.
    if (l.width < 0 || l.height == std::numeric_limits<int32_t>::min())
        return fail(error, "bitmap has an invalid size");
    if (!pictureSizeAllowed(l.width, l.height < 0 ? -l.height : l.height))
        return fail(error, "bitmap of " + std::to_string(l.width) + " x " + std::to_string(l.height)
                               + " pixels is too large");
    return true;
}

} // namespace

bool decodeBitmap(std::span<const uint8_t> data, RgbaImage& image, std::string& error)
{
    image = {};
    if (data.empty())
        return true;
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        return fail(error, "not a Windows bitmap (no \"BM\" header)");

    Layout l;
    if (!readLayout(data, l, error))
        return false;
    const uint64_t size = data.size();
    const uint32_t bpp = l.bitsPerPixel;

    // Colour table: it ends where the pixel array begins, if that is
    // sooner; indices beyond it show black.
    const uint64_t offBits = le32(data.data() + 10);
    std::array<uint32_t, 256> palette;
    // Each slot starts as opaque black, so a pixel index beyond the stored entries still reads a
    // defined colour.
    palette.fill(kOpaque);
    uint64_t paletteCount = l.colorsUsed;
    if (bpp <= 8) {
        if (paletteCount == 0)
            paletteCount = 1u << bpp;
        uint64_t entries = std::min<uint64_t>(paletteCount, 1u << bpp);
        // With a table at 54, four-byte entries and pixels at 118, only (118 - 54) / 4 = 16
        // entries are read, whatever count the header gives.
        if (offBits >= l.paletteStart)
            entries = std::min(entries, (offBits - l.paletteStart) / l.paletteEntrySize);
        if (l.paletteStart + entries * l.paletteEntrySize > size)
            return fail(error, "bitmap colour table is truncated");
        for (uint64_t i = 0; i < entries; ++i) {
            const uint8_t* p = data.data() + l.paletteStart + i * l.paletteEntrySize;
            palette[i] = rgb(p[2], p[1], p[0]);
        }
    }

    // The pixel array starts where the file header says, unless that points
    // into the headers; then right after the colour table.
    const uint64_t pixelStart =
        offBits >= l.paletteStart ? offBits : l.paletteStart + paletteCount * l.paletteEntrySize;
    const bool topDown = l.height < 0;
    const int64_t height = topDown ? -l.height : l.height;
    const int64_t width = l.width;
    // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits take 240 bits, giving 271
    // / 32 * 4 = 32 bytes rather than 30.
    const uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
    // The start is tested first so that the subtraction cannot wrap below zero.
    if (pixelStart > size || stride * uint64_t(height) > size - pixelStart)
        return fail(error, "bitmap pixel data is truncated");

    RgbaImage out;
    out.width = int32_t(width);
    out.height = int32_t(height);
    out.pixels.resize(size_t(width) * size_t(height));

    const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]), alpha(l.masks[3]);
    out.hasAlpha = alpha.present();
    const auto fromFields = [&](uint32_t px) {
        const uint32_t a = alpha.present() ? alpha.of(px) : 0xFF;
        return (a << 24) | (red.of(px) << 16) | (green.of(px) << 8) | blue.of(px);
    };

    for (int64_t y = 0; y < height; ++y) {
        // Output rows run from the top. In a bottom-up file of height 3, output row 0 therefore
        // comes from stored row 2.
        const uint8_t* row = data.data() + pixelStart + stride * uint64_t(topDown ? y : height - 1 - y);
        uint32_t* dst = out.pixels.data() + size_t(y) * size_t(width);
        for (int64_t x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
                // The leftmost pixel is in the highest bit, so x = 0 shifts by 7 and x = 7 by 0.
                dst[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // Even pixels are in the high half of the byte, odd ones in the low half.
                dst[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                break;
            case 8:
                dst[x] = palette[row[x]];
                break;
            case 16:
                dst[x] = fromFields(le16(row + 2 * x));
                break;
            case 24:
                // The file stores blue, green, red, the reverse of rgb()'s arguments.
                dst[x] = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32:
                dst[x] = fromFields(le32(row + 4 * x));
                break;
            }
        }
    }
    image = std::move(out);
    return true;
}

} // namespace dorvela
