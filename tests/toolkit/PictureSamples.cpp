/*
 * Assembles picture files in memory for the codec tests. For a bitmap, the header, masks and
 * palette are gathered first and the padded pixel rows next, because the 14-byte file header put
 * in front of them holds their sizes. For a PNG, encodePng does the writing, and a computed
 * pattern can supply the image.
 */
#include "PictureSamples.h"

#include "toolkit/PngEncoder.h"

#include <stdexcept>

namespace dorvela {

namespace {

// Low byte first; higher bits are dropped, so 0x12345 is stored as 45 23.
void put16(QByteArray& b, uint32_t v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

} // namespace

QByteArray makeBitmap(const BitmapSample& s)
{
    const bool core = s.headerSize == 12;
    const int rows = s.height < 0 ? -s.height : s.height;
    // Only the 40-byte header is followed by separate masks; longer headers carry them inside.
    const bool fieldsAfterHeader = s.compression != 0 && s.headerSize == 40;

    QByteArray info;
    put32(info, s.headerSize);
    if (core) {
        put16(info, uint32_t(s.width));
        put16(info, uint32_t(s.height));
        put16(info, 1);
        put16(info, uint32_t(s.bitsPerPixel));
    } else {
        put32(info, uint32_t(s.width));
        put32(info, uint32_t(s.height));
        put16(info, 1);
        put16(info, uint32_t(s.bitsPerPixel));
        put32(info, s.compression);
        put32(info, 0);
        put32(info, 2835);
        put32(info, 2835);
        put32(info, uint32_t(s.palette.size()));
        put32(info, 0);
        if (s.headerSize > 40) {
            for (size_t i = 0; i < 4; ++i)
                put32(info, i < s.masks.size() ? s.masks[i] : 0);
            // The header is 56 bytes long here, so a 108-byte one gets 52 zero bytes.
            info.append(QByteArray(int(s.headerSize) - info.size(), '\0'));
        }
    }
    if (fieldsAfterHeader)
        for (uint32_t m : s.masks)
            put32(info, m);
    for (uint32_t c : s.palette) {
        info.append(char(c & 0xFF)).append(char((c >> 8) & 0xFF)).append(char((c >> 16) & 0xFF));
        if (!core)
            info.append('\0');
    }

    // Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes and are stored in 12.
    const int stride = (s.width * s.bitsPerPixel + 31) / 32 * 4;
    QByteArray pixels(stride * rows, '\0');
    for (int y = 0; y < rows; ++y) {
        // Bottom-up storage puts the top row last: with height 4, y 0 goes to stored row 3.
        const int stored = s.height < 0 ? y : rows - 1 - y;
        uint8_t* row = reinterpret_cast<uint8_t*>(pixels.data()) + stored * stride;
        for (int x = 0; x < s.width; ++x) {
            const uint32_t v = s.values[size_t(y) * size_t(s.width) + size_t(x)];
            switch (s.bitsPerPixel) {
            // The leftmost pixel is the highest bit. Values are ORed into zeroed bytes, so an
            // index above 1 would spill into a neighbour.
            case 1: row[x / 8] |= uint8_t(v << (7 - x % 8)); break;
            case 4: row[x / 2] |= uint8_t(x % 2 ? v : v << 4); break;
            case 8: row[x] = uint8_t(v); break;
            case 16: row[2 * x] = uint8_t(v); row[2 * x + 1] = uint8_t(v >> 8); break;
            case 24: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(v >> 8); row[3 * x + 2] = uint8_t(v >> 16); break;
            case 32: for (int i = 0; i < 4; ++i) row[4 * x + i] = uint8_t(v >> (8 * i)); break;
            }
        }
    }

    QByteArray file("BM");
    put32(file, uint32_t(14 + info.size() + pixels.size()));
    put32(file, 0);
    put32(file, uint32_t(14 + info.size()));
    return file + info + pixels;
}

QByteArray makePng(const RgbaImage& image)
{
    QByteArray png;
    std::string error;
    if (!encodePng(image, png, error))
        throw std::runtime_error(error);
    return png;
}

RgbaImage patternImage(int width, int height, bool alpha)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.hasAlpha = alpha;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha runs from 40 to 239, so no pixel is fully clear or fully opaque.
            const uint32_t a = alpha ? uint32_t(40 + (x * 7 + y) % 200) : 0xFF;
            image.pixels.push_back((a << 24) | (uint32_t(x * 5 % 256) << 16) | (uint32_t(y * 3 % 256) << 8)
                                   | uint32_t((x + y) % 256));
        }
    return image;
}

} // namespace dorvela
