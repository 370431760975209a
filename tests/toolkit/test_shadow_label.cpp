/*
 * Compares the size of a label with a drop shadow to its font's metrics, then renders it into an
 * image and counts pixels to see where text and shadow fall.
 */
#include "toolkit/ShadowLabel.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Counts exact matches only, so blended pixels at glyph edges are left out. The area is clipped to
// the image first, which keeps pixelColor within range.
int countColour(const QImage& image, QColor colour, QRect area)
{
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    }
    return n;
}

TEST(ShadowLabel, SizesToItsLinesAndDrawsTheShadowBelowRight)
{
    ShadowLabel label;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(27);
    font.setBold(true);
    label.setFont(font);
    label.setFontColor(Qt::white);
    label.setShadowColor(QColor(0x3C, 0x80, 0x3C));
    label.setShadowSize(2);
    label.setCaption(QStringLiteral("15:00"));
    const QFontMetrics fm(font);
    EXPECT_EQ(label.size(), QSize(fm.horizontalAdvance(QStringLiteral("15:00")) + 2, fm.height() + 2));

    QImage image(label.size(), QImage::Format_ARGB32);
    // Black is neither the text nor the shadow colour, so the background adds to no count.
    image.fill(Qt::black);
    label.render(&image);
    const QRect all = image.rect();
    EXPECT_GT(countColour(image, Qt::white, all), 20);
    EXPECT_GT(countColour(image, QColor(0x3C, 0x80, 0x3C), all), 20);
    // The shadow alone reaches the last two columns and rows.
    EXPECT_EQ(countColour(image, Qt::white, QRect(0, all.height() - 2, all.width(), 2)), 0);
    EXPECT_EQ(countColour(image, Qt::white, QRect(all.width() - 2, 0, 2, all.height())), 0);

    label.setCaption(QStringLiteral("первая строка\nвторая"));
    EXPECT_EQ(label.height(), 2 * fm.height() + 2);
    // The longer first line sets the width; the shadow's 2 pixels are added once, not per line.
    EXPECT_EQ(label.width(), fm.horizontalAdvance(QStringLiteral("первая строка")) + 2);
}

} // namespace
