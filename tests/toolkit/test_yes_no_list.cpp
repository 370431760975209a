/*
 * Checks a two-line yes/no list through its public face: its size and font, the pixels it paints,
 * how its cursor wraps, and how mouse events move that cursor. A fixture builds a panel on a plain
 * parent widget, lays it out for an 800x600 screen and shows its list. The tests then call the
 * list directly, send it synthetic mouse events or render it into an image. Screen detection has
 * to come before layout, because the scale is read from the shared testLayout.
 */
#include "support/ScreenSetup.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {


// The pixels of the list as it paints itself over its parent's ground.
QImage painted(YesNoList& list, QColor ground = Qt::black)
{
    QImage image(list.size(), QImage::Format_ARGB32);
    image.fill(ground);
    // Leaving out DrawWindowBackground stops Qt from filling the image first, so pixels the list
    // does not paint keep the ground colour.
    list.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Pixels of exactly colour in rows [top, bottom) of image.
int countColour(const QImage& image, QColor colour, int top, int bottom)
{
    int n = 0;
    // Rows outside the image are clipped, and an empty range gives 0. The match is exact, so
    // smoothed glyph edges do not count.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    }
    return n;
}

// sendEvent delivers at once and without hit testing, so y may lie outside the list and the
// handler has finished when this returns.
void mouse(YesNoList& list, QEvent::Type type, int y, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF pos(list.width() / 2.0, y);
    // A release reports the buttons still held after it, hence none. Every other type reports the
    // button as down, even a move sent after a release.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, list.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&list, &event);
}

struct YesNoListTest : ::testing::Test {
    QWidget parent;
    YesNoPanel* panel = nullptr;
    YesNoList* list = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, 800, 600), true}}, testLayout));
        panel = new YesNoPanel(&parent, QStringLiteral("Panel"), QStringLiteral("List_Test"), QStringLiteral("?"));
        list = panel->list();
        panel->layOut(scaleOf(testLayout));
        EXPECT_TRUE(list->isHidden()) << "the yes/no lists start hidden";
        list->show();
    }
    // Middle of line n's band, for mouse positions.
    int lineY(int n) const { return (n - 1) * (list->height() / 2) + list->height() / 4; }
};

TEST_F(YesNoListTest, FitsItsTextByTheMeasures)
{
    const QFontMetrics fm(list->font());
    const int h = fm.height();
    const YesNoList::Measures m = list->measures();
    EXPECT_EQ(m.textHeight, h);
    // Multiplying before the integer division keeps the fraction until the end: an advance of 17
    // gives 4420 / 100 = 44.
    EXPECT_EQ(m.sideMargin, 260 * fm.horizontalAdvance(QLatin1Char('A')) / 100);
    EXPECT_EQ(m.barReach, 10 * h / 100);
    EXPECT_EQ(m.lineGap, roundHalfEven(h * 0.45));
    const int widest = std::max(fm.horizontalAdvance(QStringLiteral("Да")), fm.horizontalAdvance(QStringLiteral("Нет")));
    // With h = 33, barReach is 3 and lineGap is 15 (14.85 rounded), so the height is 66 + 15 + 6 =
    // 87.
    EXPECT_EQ(list->size(), QSize(2 * m.sideMargin + widest, 2 * h + m.lineGap + 2 * m.barReach));
    EXPECT_EQ(list->font().family(), QStringLiteral("MText"));
    EXPECT_EQ(list->font().pixelSize(), 27);
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->cursorPos(), 1);
    // At 1280x1024 the font grows to r(-27 x 1.6) = -43.
    ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, 1280, 1024), true}}, testLayout));
    QWidget page;
    // Declared after page so that it is destroyed first; a parent going first would delete a child
    // that lives on the stack.
    YesNoPanel big(&page, QStringLiteral("Big"), QStringLiteral("List_Big"), QStringLiteral("?"));
    big.layOut(scaleOf(testLayout));
    EXPECT_EQ(big.list()->font().pixelSize(), 43);
    EXPECT_GT(big.list()->width(), list->width());
}

TEST_F(YesNoListTest, PaintsTheCursorBarAndTheTextColours)
{
    const YesNoList::Measures m = list->measures();
    const QColor bar(0xA4, 0x34, 0x11), selected(0xFF, 0xEC, 0x8B);
    QImage image = painted(*list);
    // The bar reaches past the text both above and below: 33 + 2 * 3 = 39 covers rows 0 to 38, and
    // barBottom is the first row under it.
    const int barBottom = m.textHeight + 2 * m.barReach;
    EXPECT_EQ(image.pixelColor(0, 0), bar);
    EXPECT_EQ(image.pixelColor(list->width() - 1, barBottom - 1), bar);
    EXPECT_EQ(image.pixelColor(0, barBottom), QColor(Qt::black)) << "transparent outside the bar";
    EXPECT_GT(countColour(image, selected, 0, barBottom), 10) << "cursor line in the selected colour";
    EXPECT_GT(countColour(image, Qt::white, barBottom, list->height()), 10) << "other line in the font colour";
    EXPECT_EQ(countColour(image, bar, barBottom, list->height()), 0);

    list->moveCursorDown();
    image = painted(*list);
    const int secondTop = m.lineStep();
    EXPECT_EQ(image.pixelColor(0, secondTop), bar);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_GT(countColour(image, Qt::white, 0, secondTop), 10);
}

TEST_F(YesNoListTest, TheCursorWrapsBothWays)
{
    // The order matters, as each step starts from the line the one before left: 1, 2, 1, 2, 1. The
    // second and third steps wrap.
    const struct { void (YesNoList::*move)(); int line; } steps[] = {
        {&YesNoList::moveCursorDown, 2}, {&YesNoList::moveCursorDown, 1},
        {&YesNoList::moveCursorUp, 2}, {&YesNoList::moveCursorUp, 1}};
    for (const auto& s : steps) {
        (list->*s.move)();
        EXPECT_EQ(list->cursorPos(), s.line);
    }
}

TEST_F(YesNoListTest, ThePointerPicksLinesAndADoubleClickKeepsTheFirstPressLine)
{
    QSignalSpy moved(list, &YesNoList::cursorMoved);
    mouse(*list, QEvent::MouseButtonPress, lineY(2), Qt::RightButton);
    mouse(*list, QEvent::MouseButtonRelease, lineY(2), Qt::RightButton);
    EXPECT_EQ(list->cursorPos(), 1) << "only the left button selects";

    mouse(*list, QEvent::MouseButtonPress, lineY(2));
    EXPECT_EQ(list->cursorPos(), 2);
    mouse(*list, QEvent::MouseMove, lineY(1));
    EXPECT_EQ(list->cursorPos(), 1) << "dragging follows the pointer";
    mouse(*list, QEvent::MouseButtonRelease, lineY(1));
    // This move still reports the left button as held, so it is the earlier release that must end
    // the tracking.
    mouse(*list, QEvent::MouseMove, lineY(2));
    EXPECT_EQ(list->cursorPos(), 1) << "no tracking after the release";
    EXPECT_EQ(moved.count(), 2);
    mouse(*list, QEvent::MouseButtonPress, -5);
    mouse(*list, QEvent::MouseMove, list->height() + 5);
    mouse(*list, QEvent::MouseButtonRelease, list->height() + 5);
    EXPECT_EQ(list->cursorPos(), 1) << "above or below the lines is no line";

    // Press on "Нет", and the double click's second press lands on "Да".
    int lineSeen = 0;
    // Records the cursor at the moment of the answer. Lines count from 1, so a lineSeen of 0 would
    // mean no answer came.
    QObject::connect(panel, &YesNoPanel::answered, list, [&] { lineSeen = list->cursorPos(); });
    mouse(*list, QEvent::MouseButtonPress, lineY(2));
    mouse(*list, QEvent::MouseButtonRelease, lineY(2));
    mouse(*list, QEvent::MouseButtonDblClick, lineY(1));
    mouse(*list, QEvent::MouseMove, lineY(1));
    mouse(*list, QEvent::MouseButtonRelease, lineY(1));
    EXPECT_EQ(lineSeen, 2);
    EXPECT_EQ(list->cursorPos(), 2);
    // The next press selects again.
    mouse(*list, QEvent::MouseButtonPress, lineY(1));
    EXPECT_EQ(list->cursorPos(), 1);
    mouse(*list, QEvent::MouseButtonRelease, lineY(1));
}

} // namespace
