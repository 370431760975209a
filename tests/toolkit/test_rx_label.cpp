/*
 * Renders a shadowed label into an image and checks its size and where its colours fall. The size
 * follows from the font metrics plus the shadow offset, and counting exact colours separates text
 * from shadow.
 */
#include "toolkit/RxLabel.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Counts exact matches only, so blended edge pixels are left out. The area is clipped to the image
// first, as pixelColor needs valid coordinates.
int CountColour(const QImage& image, QColor colour, QRect area)
{
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    }
    return n;
}

TEST(RxLabel, SizesToItsLinesAndDrawsTheShadowBelowRight)
{
    TRxLabel label;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(27);
    font.setBold(true);
    label.setFont(font);
    label.SetFontColor(Qt::white);
    label.SetShadowColor(QColor(0x3C, 0x80, 0x3C));
    label.SetShadowSize(2);
    label.SetCaption(QStringLiteral("15:00"));
    const QFontMetrics fm(font);
    // The shadow size adds 2 to the width and the height once each.
    EXPECT_EQ(label.size(), QSize(fm.horizontalAdvance(QStringLiteral("15:00")) + 2, fm.height() + 2));

    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    label.render(&image);
    const QRect all = image.rect();
    EXPECT_GT(CountColour(image, Qt::white, all), 20);
    EXPECT_GT(CountColour(image, QColor(0x3C, 0x80, 0x3C), all), 20);
    // The shadow alone reaches the last two columns and rows.
    EXPECT_EQ(CountColour(image, Qt::white, QRect(0, all.height() - 2, all.width(), 2)), 0);
    EXPECT_EQ(CountColour(image, Qt::white, QRect(all.width() - 2, 0, 2, all.height())), 0);

    label.SetCaption(QStringLiteral("первая строка\nвторая"));
    // Two lines double the font height but not the shadow's 2 pixels; the longer first line sets
    // the width.
    EXPECT_EQ(label.height(), 2 * fm.height() + 2);
    EXPECT_EQ(label.width(), fm.horizontalAdvance(QStringLiteral("первая строка")) + 2);
}

} // namespace
