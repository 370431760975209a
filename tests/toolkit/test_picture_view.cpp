#include "toolkit/PictureView.h"

#include <QPainter>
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

// A picture the control alone holds is cut in its own buffer: the same
// pixels as a copy, also for a picture of many pages cut at both sides; an
// opaque one then takes three bytes a pixel, one with a clear pixel four.
TEST(ImageKeepWithin, CutsAPictureHeldOnceInPlace)
{
    struct Case {
        QRect area;
        bool clearCorner; // the kept part's bottom-right pixel is see-through
        QImage::Format format;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, false, QImage::Format_RGB888},
        {{7, 3, 5, 9}, false, QImage::Format_RGB888},
        {{0, 0, 1, 1}, false, QImage::Format_RGB888},
        {{200, 10, 1280, 1024}, true, QImage::Format_ARGB32_Premultiplied},
    };
    for (const Case& c : cases) {
        auto pixel = [&](int32_t x, int32_t y) {
            const uint32_t alpha = c.clearCorner && QPoint(x, y) == c.area.bottomRight() ? 0u : 0xFF000000u;
            return alpha | uint32_t(x << 12 | y);
        };
        QWidget parent;
        PictureView image(&parent);
        image.setImage(toQImage(decoded(1680, 1050, true, pixel)));
        image.keepWithin(c.area);
        ASSERT_EQ(image.geometry(), c.area);
        const QImage& kept = image.image();
        EXPECT_EQ(kept.format(), c.format);
        for (const QPoint p : {c.area.topLeft(), c.area.bottomRight(), QPoint(c.area.left(), c.area.bottom()),
                               QPoint(c.area.right(), c.area.top())})
            EXPECT_EQ(kept.pixel(p - c.area.topLeft()), qPremultiply(pixel(p.x(), p.y()))) << p.x() << "," << p.y();
    }
}

TEST(ImageDropClearEdges, KeepsOnlyWhatIsDrawn)
{
    struct Case {
        QRect drawn; // in the picture; empty for a clear picture
        QRect kept;  // in the parent's coordinates, the control at (10, 20)
    };
    const Case cases[] = {
        {{30, 5, 4, 6}, {40, 25, 4, 6}},
        {{0, 0, 64, 32}, {10, 20, 64, 32}}, // drawn to the edges: unchanged
        {{63, 31, 1, 1}, {73, 51, 1, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QImage drawn(64, 32, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        if (!c.drawn.isEmpty()) {
            QPainter(&drawn).fillRect(c.drawn, QColor(200, 100, 0, 128));
        }
        QWidget parent;
        PictureView image(&parent);
        image.setImage(drawn);
        image.move(10, 20);
        image.dropClearEdges();
        if (c.kept.isEmpty()) {
            EXPECT_TRUE(image.image().isNull());
            continue;
        }
        EXPECT_EQ(image.geometry(), c.kept);
        EXPECT_EQ(image.image(), drawn.copy(c.drawn));
    }
}
