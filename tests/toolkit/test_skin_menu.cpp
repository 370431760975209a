/*
 * Drives the skinned menu list as a screen would, through its setters, through mouse events sent
 * straight to it and through pictures of what it paints. The fixture fixes the screen layout,
 * derives the global Scale from it and then prepares a two-line yes/no list, in that order,
 * because the font size depends on the scale. Expected sizes and rows are worked out from the
 * list's own measures, so the checks do not rest on one font's pixel sizes. Layout and Scale are
 * shared by the tests, and each fixture setup sets them anew.
 */
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SkinMenu.h"
#include "toolkit/SkinMenuYesNo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The pixels of the list as it paints itself over its parent's ground.
QImage Painted(TSkinMenu& list, QColor ground = Qt::black)
{
    QImage image(list.size(), QImage::Format_ARGB32);
    image.fill(ground);
    // With DrawChildren alone the widget background is not drawn, so the ground shows wherever the
    // list itself paints nothing.
    list.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Pixels of exactly colour in rows [top, bottom) of image.
int CountColour(const QImage& image, QColor colour, int top, int bottom)
{
    int n = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    }
    return n;
}

// Delivers the event at once, without the event queue, so its effect can be checked on the next
// line. A release reports no buttons held, since that field describes the state after the event.
// The x position is just the middle of the list.
void Mouse(TSkinMenu& list, QEvent::Type type, int y, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF pos(list.width() / 2.0, y);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, list.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&list, &event);
}

struct YesNoList : ::testing::Test {
    QWidget parent;
    // Owned by parent, which deletes it, so it must not be deleted here.
    TSkinMenu* list = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, 800, 600), true}}, ScreenLayout));
        Scale = ScaleOf(ScreenLayout);
        list = new TSkinMenu(&parent, QStringLiteral("SkinMenu_Test"));
        SetupYesNoList(*list);
        PrepareYesNoList(*list, parent);
        EXPECT_TRUE(list->isHidden()) << "the yes/no lists start hidden";
        list->show();
    }
    // Middle of line n's band, for mouse positions.
    int LineY(int n) const { return (n - 1) * (list->height() / 2) + list->height() / 4; }
};

TEST(SkinMenu, StartsWithItsDefaults)
{
    TSkinMenu list;
    EXPECT_EQ(list.size(), QSize(320, 240));
    EXPECT_EQ(list.CursorPos(), 0);
    EXPECT_EQ(list.MenuLinesCount(), 0);
    EXPECT_EQ(list.LineSpace(), 60);
    EXPECT_EQ(list.CursorHorizontSpace(), 300);
    EXPECT_EQ(list.SelectedTextColor(), QColor(255, 255, 128));
    EXPECT_EQ(list.CursorColor(), QColor(0, 128, 255));
    EXPECT_EQ(list.BackgroundColor(), QColor(0, 0, 255));
    EXPECT_EQ(list.ArrowsColorUnderCursor(), list.SelectedTextColor());
    EXPECT_TRUE(list.Transparent());
    EXPECT_TRUE(list.CursorCycleMoving());
    EXPECT_EQ(list.font().pixelSize(), 19);
    EXPECT_TRUE(list.font().bold());
    EXPECT_EQ(list.FontColor(), QColor(Qt::white));
    // The six shadow pictures come from the program's resources.
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(list.ShadowPicture(TShadowSize::shLow, part).size(), QSize(4, 4)) << part;
        EXPECT_EQ(list.ShadowPicture(TShadowSize::shHigh, part).size(), QSize(6, 6)) << part;
        EXPECT_TRUE(list.ShadowPicture(TShadowSize::shLow, part).hasAlphaChannel());
    }
}

TEST_F(YesNoList, FitsItsTextByTheMeasures)
{
    const QFontMetrics fm(list->font());
    const int h = fm.height();
    const TSkinMenu::TMeasures m = list->Measures();
    EXPECT_EQ(m.H, h);
    EXPECT_EQ(m.HorizontalMargin, 260 * fm.horizontalAdvance(QLatin1Char('A')) / 100);
    // Integer percentages truncate: a text height of 32 gives a reach of 3, not 3.2.
    EXPECT_EQ(m.VerticalReach, 10 * h / 100);
    EXPECT_EQ(m.LineGap, RoundHalfEven(h * 0.45));
    const int widest = std::max(fm.horizontalAdvance(QStringLiteral("Да")), fm.horizontalAdvance(QStringLiteral("Нет")));
    // The gap comes once, between the lines, and the reach twice, above the first and below the
    // last. With H 32, reach 3 and gap 14 the height is 64 + 14 + 6 = 84.
    EXPECT_EQ(list->size(), QSize(2 * m.HorizontalMargin + widest, 2 * h + m.LineGap + 2 * m.VerticalReach));
    EXPECT_EQ(list->font().family(), QStringLiteral("MText"));
    EXPECT_EQ(list->font().pixelSize(), 27);
    EXPECT_EQ(list->CursorPos(), 1);
    EXPECT_EQ(list->TopLine(), 1);
    EXPECT_EQ(list->BottomLine(), 2);
    // The shadow does not refit by itself but counts at the next fit.
    QSignalSpy changed(list, &TSkinMenu::Changed);
    const QSize plain = list->size();
    list->SetShowCursorShadow(true);
    EXPECT_EQ(list->size(), plain);
    list->SetCursorShadowSize(TShadowSize::shHigh);
    list->FitToText();
    EXPECT_EQ(list->size(), plain + QSize(0, 6));
    // One signal for the two shadow setters and the fit together.
    EXPECT_EQ(changed.count(), 1);
    // A mark widens it by the bullet; the vertical offset adds to the height.
    list->SetMarkMenuItem(2);
    list->SetCursorVerticalOffcet(5);
    EXPECT_EQ(list->size(), plain + QSize(m.MarkWidth, 6 + 5));
    // The mark and the offset refit without a call to FitToText(), and together bring the count
    // from 1 to 3.
    EXPECT_EQ(changed.count(), 3);
    // At 1280x1024 the font grows to r(-27 x 1.6) = -43.
    ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, 1280, 1024), true}}, ScreenLayout));
    // Scale does not follow ScreenLayout by itself; without this line the new list would still get
    // the 800x600 font.
    Scale = ScaleOf(ScreenLayout);
    TSkinMenu big;
    SetupYesNoList(big);
    PrepareYesNoList(big, big);
    EXPECT_EQ(big.font().pixelSize(), 43);
    EXPECT_GT(big.width(), plain.width());
}

TEST_F(YesNoList, PaintsTheCursorBarAndTheTextColours)
{
    const TSkinMenu::TMeasures m = list->Measures();
    const QColor bar(0xA4, 0x34, 0x11), selected(0xFF, 0xEC, 0x8B);
    QImage image = Painted(*list);
    const int barBottom = m.H + 2 * m.VerticalReach;
    EXPECT_EQ(image.pixelColor(0, 0), bar);
    EXPECT_EQ(image.pixelColor(list->width() - 1, barBottom - 1), bar);
    EXPECT_EQ(image.pixelColor(0, barBottom), QColor(Qt::black)) << "transparent outside the bar";
    EXPECT_GT(CountColour(image, selected, 0, barBottom), 10) << "cursor line in the selected colour";
    EXPECT_GT(CountColour(image, Qt::white, barBottom, list->height()), 10) << "other line in the font colour";
    EXPECT_EQ(CountColour(image, bar, barBottom, list->height()), 0);

    list->MoveCursorDown();
    image = Painted(*list);
    // The second text starts one LineStep below the first, which itself starts one reach down, and
    // the bar begins one reach above its text. The two reaches cancel, leaving LineStep.
    const int secondTop = m.VerticalReach + m.LineStep - m.VerticalReach;
    EXPECT_EQ(image.pixelColor(0, secondTop), bar);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_GT(CountColour(image, Qt::white, 0, secondTop), 10);

    // Not transparent: the other line's text cell is filled.
    list->SetTransparent(false);
    image = Painted(*list);
    EXPECT_GT(CountColour(image, QColor(0, 0, 255), 0, secondTop), 50);

    // A shadow strip right under the bar darkens a white ground.
    list->SetShowCursorShadow(true);
    // Needed because switching the shadow on does not resize the list, and the strip would have no
    // rows of its own.
    list->FitToText();
    // The ground is white here because darkening could not be seen on black.
    image = Painted(*list, Qt::white);
    const int shadowTop = secondTop + barBottom;
    for (int x : {0, list->width() / 2, list->width() - 1})
        EXPECT_NE(image.pixelColor(x, shadowTop), QColor(Qt::white)) << x;
    EXPECT_EQ(list->height(), shadowTop + 4) << "the 4 pixels of the low shadow close the list";
}

TEST_F(YesNoList, ColourMarkupChangesTheLineColoursAndIsNotMeasured)
{
    const QSize plain = list->size();
    list->SetStrings({QStringLiteral("[clYellow][clWhite]Да"), QStringLiteral("Нет")});
    EXPECT_EQ(list->size(), plain) << "measured without the groups";
    const TSkinMenu::TMeasures m = list->Measures();
    const int barBottom = m.H + 2 * m.VerticalReach;
    QImage image = Painted(*list);
    EXPECT_GT(CountColour(image, Qt::yellow, 0, barBottom), 10);
    EXPECT_EQ(CountColour(image, QColor(0xFF, 0xEC, 0x8B), 0, barBottom), 0);
    list->SetCursorPos(2);
    image = Painted(*list);
    EXPECT_GT(CountColour(image, Qt::white, 0, barBottom), 10);
    EXPECT_EQ(CountColour(image, Qt::yellow, 0, list->height()), 0);
    // A group that names no colour keeps the usual colour and paints safely.
    list->SetStrings({QStringLiteral("[clNoSuch][]Да"), QStringLiteral("Нет")});
    list->SetCursorPos(1);
    image = Painted(*list);
    EXPECT_GT(CountColour(image, QColor(0xFF, 0xEC, 0x8B), 0, barBottom), 10);
}

TEST_F(YesNoList, ThePointerPicksLinesAndADoubleClickKeepsTheFirstPressLine)
{
    QSignalSpy moved(list, &TSkinMenu::CursorPosChanged);
    Mouse(*list, QEvent::MouseButtonPress, LineY(2), Qt::RightButton);
    Mouse(*list, QEvent::MouseButtonRelease, LineY(2), Qt::RightButton);
    EXPECT_EQ(list->CursorPos(), 1) << "only the left button selects";

    Mouse(*list, QEvent::MouseButtonPress, LineY(2));
    EXPECT_EQ(list->CursorPos(), 2);
    Mouse(*list, QEvent::MouseMove, LineY(1));
    EXPECT_EQ(list->CursorPos(), 1) << "dragging follows the pointer";
    Mouse(*list, QEvent::MouseButtonRelease, LineY(1));
    Mouse(*list, QEvent::MouseMove, LineY(2));
    EXPECT_EQ(list->CursorPos(), 1) << "no tracking after the release";
    EXPECT_EQ(moved.count(), 2);

    // Press on "Нет", and the double click's second press lands on "Да".
    int lineSeen = 0;
    // Reads the cursor while the signal is being handled, which is the line a screen would take as
    // the answer.
    QObject::connect(list, &TSkinMenu::DblClick, list, [&] { lineSeen = list->CursorPos(); });
    Mouse(*list, QEvent::MouseButtonPress, LineY(2));
    Mouse(*list, QEvent::MouseButtonRelease, LineY(2));
    Mouse(*list, QEvent::MouseButtonDblClick, LineY(1));
    Mouse(*list, QEvent::MouseMove, LineY(1));
    Mouse(*list, QEvent::MouseButtonRelease, LineY(1));
    EXPECT_EQ(lineSeen, 2);
    EXPECT_EQ(list->CursorPos(), 2);
    // The next press selects again.
    Mouse(*list, QEvent::MouseButtonPress, LineY(1));
    EXPECT_EQ(list->CursorPos(), 1);
    Mouse(*list, QEvent::MouseButtonRelease, LineY(1));

    list->SelectByMouse = false;
    Mouse(*list, QEvent::MouseButtonPress, LineY(2));
    EXPECT_EQ(list->CursorPos(), 1);
    Mouse(*list, QEvent::MouseButtonRelease, LineY(2));
}

TEST_F(YesNoList, SeparatorsAndArrowsOfALongerList)
{
    list->SetStrings({QStringLiteral("один"), QStringLiteral("-"), QStringLiteral("два"), QStringLiteral("три")});
    list->SetShowArrows(true);
    EXPECT_EQ(list->LineAt(LineY(2)), 0) << "a separator is never picked";
    list->MoveCursorDown();
    EXPECT_EQ(list->CursorPos(), 3);
    EXPECT_EQ(list->TopLine(), 2);
    // Up arrow in the arrow colour (line 2 is not the cursor line), down
    // arrow under the cursor's line in the selected colour.
    const QImage image = Painted(*list);
    EXPECT_GT(CountColour(image, QColor(0xAA, 0xD5, 0xFF), 0, list->height()), 5);
    list->MoveCursorDown();
    list->MoveCursorDown();
    // The two steps went from 3 to 4 and from 4 round to 1, taking the window back to the top.
    EXPECT_EQ(list->CursorPos(), 1) << "wrapped round";
    EXPECT_EQ(list->TopLine(), 1);
}

} // namespace
