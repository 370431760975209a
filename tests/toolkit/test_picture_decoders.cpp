/*
 * Checks the bitmap and PNG decoders against files built in memory by the sample helpers. Both
 * take a byte span and fill an image and an error text; a refusal must return false, give a
 * message and leave no pixels. Well-formed samples are compared pixel by pixel, while damaged ones
 * are mostly made by cutting or patching a good file, so that one defect at a time is tested. The
 * size limits are probed from headers alone, without building huge files.
 */
#include "toolkit/BitmapDecoder.h"
#include "toolkit/PngDecoder.h"

#include "PictureSamples.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Only a view: the array must outlive the span. A temporary passed inside a decode call lives
// until that call has returned.
std::span<const uint8_t> bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

struct BitmapCase {
    // Also becomes the test's name, so it must stay unique after the replacement of punctuation
    // below.
    const char* what;
    BitmapSample sample;
    Pixels expected; // 0xAARRGGBB, rows from the top
    bool hasAlpha = false;
};

class BitmapForms : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapForms, DecodesToTopDownArgb)
{
    const BitmapCase& c = GetParam();
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(decodeBitmap(bytes(makeBitmap(c.sample)), image, error)) << error;
    EXPECT_EQ(image.width, c.sample.width);
    // A negative height marks a file stored top-down; the decoded image reports the plain row
    // count.
    EXPECT_EQ(image.height, std::abs(c.sample.height));
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
    EXPECT_EQ(image.pixels, c.expected);
}

// Opaque colours: a file without usable alpha must decode to alpha 0xFF.
constexpr uint32_t K = 0xFF000000, W = 0xFFFFFFFF, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;

// A sample gives width, height, bits per pixel, header size, compression, field masks, colour
// table and pixels. Its pixels are listed top row first even when the file stores them bottom-up.
// Narrow fields scale to the full range: a 5-bit blue of 16 becomes 16 * 255 / 31, about 132 or
// 0x84, where a bare shift would give 0x80.
INSTANTIATE_TEST_SUITE_P(
    Decoder, BitmapForms,
    ::testing::Values(
        // 10 pixels a row: the row does not end on a byte boundary.
        BitmapCase{"1 bit", {10, 2, 1, 40, 0, {}, {0x000000, 0xFFFFFF}, {1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
                   {W, K, K, W, W, W, K, K, K, W, K, K, K, K, K, K, K, K, W, W}},
        BitmapCase{"4 bit", {3, 2, 4, 40, 0, {}, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 2, 2, 1, 0}}, {R, G, B, B, G, R}},
        // Index 5 lies beyond the three colours of the table: black.
        BitmapCase{"8 bit, short table", {3, 1, 8, 40, 0, {}, {0xFF0000, 0x00FF00, 0x0000FF}, {2, 5, 0}}, {B, K, R}},
        BitmapCase{"8 bit, top-down", {2, -2, 8, 40, 0, {}, {0xFF0000, 0x00FF00}, {0, 1, 1, 0}}, {R, G, G, R}},
        BitmapCase{"core header", {2, 2, 8, 12, 0, {}, {0x102030, 0x405060}, {0, 1, 1, 1}},
                   {0xFF102030, 0xFF405060, 0xFF405060, 0xFF405060}},
        BitmapCase{"16 bit, 5-5-5", {3, 1, 16, 40, 0, {}, {}, {0x7C00, 0x03E0, 0x001F}}, {R, G, B}},
        BitmapCase{"16 bit, 5-6-5 fields", {3, 1, 16, 40, 3, {0xF800, 0x07E0, 0x001F}, {}, {0xF800, 0x07E0, 0x0010}},
                   {R, G, 0xFF000084}},
        BitmapCase{"24 bit, bottom-up", {3, 2, 24, 40, 0, {}, {}, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0, 0xFFFFFF}},
                   {R, G, B, 0xFF123456, K, W}},
        BitmapCase{"24 bit, top-down", {1, -3, 24, 40, 0, {}, {}, {0xFF0000, 0x00FF00, 0x0000FF}}, {R, G, B}},
        // The fourth byte of a plain 32-bit bitmap is not alpha.
        BitmapCase{"32 bit, plain", {2, 1, 32, 40, 0, {}, {}, {0x00ABCDEF, 0x7F010203}}, {0xFFABCDEF, 0xFF010203}},
        BitmapCase{"32 bit, version 5 with alpha", {2, 1, 32, 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}, {0x80FF0000, 0x000000FF}},
                   {0x80FF0000, 0x000000FF}, true},
        BitmapCase{"zero width", {0, 4, 24, 40, 0, {}, {}, {}}, {}}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores here: "8 bit, top-down" becomes
        // "8_bit__top_down". The cast keeps isalnum from receiving a negative value.
        std::string name = test.param.what;
        for (char& ch : name)
            if (!isalnum(uint8_t(ch)))
                ch = '_';
        return name;
    });

TEST(BitmapDecoder, EmptyDataIsAnEmptyBitmap)
{
    RgbaImage image;
    std::string error;
    // No data at all counts as success with an empty image, unlike the PNG decoder, which must
    // refuse it.
    EXPECT_TRUE(decodeBitmap({}, image, error));
    EXPECT_TRUE(image.isEmpty());
}

TEST(BitmapDecoder, RejectsDamagedOrUnsupportedFiles)
{
    // The base for every case below. It is decoded itself at the end, which shows that a refusal
    // comes from the change and not from the sample.
    const BitmapSample ok{4, 4, 8, 40, 0, {}, {0, 0xFFFFFF}, std::vector<uint32_t>(16, 1)};
    const QByteArray good = makeBitmap(ok);
    // Overwrites bytes of a copy at a file offset. Numbers are little-endian: {0x01, 0x40, 0, 0}
    // at the width, offset 18, is 0x4001 = 16385, and {0xFC, 0xFF, 0xFF, 0xFF} is -4.
    auto with = [&](int offset, std::initializer_list<uint8_t> bytes) {
        QByteArray b = good;
        for (uint8_t v : bytes)
            b[offset++] = char(v);
        return b;
    };
    // The cut at 14 + 40 + 4 leaves one of the two four-byte colours. 16384 x 4097 keeps the width
    // legal, but at four bytes a pixel it needs 268500992 bytes, 65536 more than 256 MiB.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"no BM", with(0, {'M', 'B'})},
        {"file header only", good.left(14)},
        {"info header cut", good.left(30)},
        {"colour table cut", good.left(14 + 40 + 4)},
        {"last pixel row cut", good.left(good.size() - 1)},
        {"header size 20", with(14, {20, 0, 0, 0})},
        {"header size beyond the file", with(14, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"7 bits per pixel", with(28, {7, 0})},
        {"run-length compressed", with(30, {1, 0, 0, 0})},
        {"bit fields at 8 bits", with(30, {3, 0, 0, 0})},
        {"negative width", with(18, {0xFC, 0xFF, 0xFF, 0xFF})},
        {"most negative height", with(22, {0, 0, 0, 0x80})},
        {"wider than 16384", with(18, {0x01, 0x40, 0, 0})},
        {"over 256 MiB of pixels", with(18, {0x00, 0x40, 0, 0, 0x01, 0x10, 0, 0})}, // 16384 x 4097
        {"pixel offset past the end", with(10, {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& [what, data] : cases) {
        // Fresh for each case, so an error text left by an earlier one cannot satisfy the checks.
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(decodeBitmap(bytes(data), image, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_TRUE(image.pixels.empty()) << what;
    }
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(decodeBitmap(bytes(good), image, error)) << error;
}

TEST(PngDecoder, DecodesRgbAndRgbaExactly)
{
    // hasAlpha must follow the file: an RGB image may not come back marked as having alpha.
    for (bool alpha : {false, true}) {
        const RgbaImage source = patternImage(37, 11, alpha);
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(decodePng(bytes(makePng(source)), image, error)) << error;
        EXPECT_EQ(image.width, 37);
        EXPECT_EQ(image.height, 11);
        EXPECT_EQ(image.hasAlpha, alpha);
        EXPECT_EQ(image.pixels, source.pixels);
    }
}

// A PNG whose header declares width x height, with valid checksums but no
// image data: the size must be refused before anything is allocated.
QByteArray pngDeclaring(uint32_t width, uint32_t height)
{
    QByteArray png = makePng(patternImage(1, 1, false));
    // After the 8-byte signature and the header chunk's length and type, the width sits at byte 16
    // and the height at byte 20, both big-endian.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The chunk's CRC-32 covers its type and 13 data bytes, 12 to 28, and is stored at 29. It is
    // recomputed so that the declared size, and not a bad checksum, is what gets refused.
    uint32_t crc = 0xFFFFFFFF;
    for (int i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

TEST(PngDecoder, RejectsDamagedAndOversizedImages)
{
    const QByteArray good = makePng(patternImage(30, 20, true));
    // The closing chunk takes 12 bytes, so cutting 30 reaches into the chunk before it.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"signature only", good.left(8)},
        {"cut in the image data", good.left(good.size() - 30)},
        {"a bitmap", makeBitmap({1, 1, 24, 40, 0, {}, {}, {0}})},
        {"wider than 16384", pngDeclaring(16385, 1)},
        {"over 256 MiB of pixels", pngDeclaring(16384, 4097)},
    };
    for (const auto& [what, data] : cases) {
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(decodePng(bytes(data), image, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_TRUE(image.pixels.empty()) << what;
    }
    // The size check itself lets a legal size through to the data.
    RgbaImage image;
    std::string error;
    // 16384 x 4096 x 4 is exactly 256 MiB and within the limit. Decoding still fails because the
    // data belongs to a 1 x 1 image, so the message has to tell which check refused it.
    EXPECT_FALSE(decodePng(bytes(pngDeclaring(16384, 4096)), image, error));
    EXPECT_EQ(error.find("too large"), std::string::npos) << error;
}

} // namespace
