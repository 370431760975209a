#include "toolkit/PictureView.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// w x h pixels, each 0xAARRGGBB from pixel(x, y).
template <class F>
RgbaImage decoded(int32_t w, int32_t h, bool alpha, F pixel)
{
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.hasAlpha = alpha;
    image.pixels.resize(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.pixels[size_t(y) * size_t(w) + size_t(x)] = pixel(x, y);
    return image;
}

// The same pixels converted by Qt itself.
QImage qtConverted(const RgbaImage& src)
{
    QImage image(src.width, src.height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < src.height; ++y)
        for (int32_t x = 0; x < src.width; ++x)
            image.setPixel(x, y, src.pixel(x, y));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(ToQImage, TakesOverThePixelsAndPremultipliesThemAsQtDoes)
{
    // Every alpha, over colours with each channel at its extremes and between.
    const uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x7F3C81, 0x01FE80};
    for (const bool alpha : {true, false}) {
        RgbaImage src = decoded(256, 7, alpha, [&](int32_t x, int32_t y) {
            return (alpha ? uint32_t(x) << 24 : 0xFF000000u) | colours[y];
        });
        const QImage expected = qtConverted(src);
        Picture picture;
        picture.graphic = Picture::Graphic::Png;
        picture.image = std::move(src);
        const QImage image = toQImage(std::move(picture));
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(image, expected) << alpha;
        EXPECT_FALSE(picture.hasGraphic());
        EXPECT_TRUE(picture.image.pixels.empty());
    }
}

TEST(ToQImage, ImageOutlivesItsCopiesAndDetachesOnWrite)
{
    QImage kept;
    {
        QImage image = toQImage(decoded(3, 2, false, [](int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x + 3 * y); }));
        kept = image;
        image.setPixel(0, 0, 0xFFFFFFFF); // writes into its own copy
    }
    ASSERT_EQ(kept.size(), QSize(3, 2));
    EXPECT_EQ(kept.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(kept.pixel(2, 1), 0xFF000005u);
}

TEST(ToQImage, NothingToShowGivesANullImage)
{
    EXPECT_TRUE(toQImage(Picture()).isNull());
    EXPECT_TRUE(toQImage(RgbaImage()).isNull());
    RgbaImage truncated = decoded(4, 4, false, [](int32_t, int32_t) { return 0xFF000000u; });
    truncated.pixels.resize(10);
    EXPECT_TRUE(toQImage(std::move(truncated)).isNull());
}

TEST(ImageKeepWithin, HoldsOnlyThePartInsideTheArea)
{
    const QImage whole = toQImage(decoded(40, 20, false, [](int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x << 8 | y); }));
    struct Case {
        QPoint pos;
        QRect area;
        QRect kept; // in the parent's coordinates
    };
    const Case cases[] = {
        {{-10, 0}, {0, 0, 20, 20}, {0, 0, 20, 20}},   // wider than the area, centred
        {{-10, -5}, {0, 0, 30, 30}, {0, 0, 30, 15}},  // cut at the left and the top
        {{5, 5}, {0, 0, 100, 100}, {5, 5, 40, 20}},   // wholly inside: unchanged
    };
    for (const Case& c : cases) {
        QWidget parent;
        PictureView image(&parent);
        image.setImage(whole);
        image.move(c.pos);
        image.keepWithin(c.area);
        EXPECT_EQ(image.geometry(), c.kept);
        EXPECT_EQ(image.image(), whole.copy(c.kept.translated(-c.pos)));
    }
}
