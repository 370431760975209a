/*
 * Configures a TSkinMenu as a two-line yes/no choice and later places it over a panel.
 * SetupYesNoList gives the list its look and its lines; PrepareYesNoList then scales the font,
 * fits the list to its text and centres it, so it relies on the setup having run.
 */
#include "toolkit/SkinMenuYesNo.h"

#include "toolkit/Cursors.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/SkinMenu.h"

namespace {
constexpr int kDesignFontHeight = -27;
} // namespace

void SetupYesNoList(TSkinMenu& list)
{
    list.setFont(ScreenFont(QStringLiteral("Arial"), kDesignFontHeight, true));
    list.SetFontColor(Qt::white);
    list.setVisible(false);
    list.SetBackgroundColor(QColor(0, 0, 255));
    list.SetTransparent(true);
    list.SelectByMouse = true;
    list.SetTextAlign(TTextAlign::TXT_CENTER);
    // The cursor and the visible count before the lines, so that the window
    // of visible lines starts at line 1.
    list.SetCursorPos(1);
    list.SetMenuLinesCount(2);
    list.SetLineSpace(45);
    list.SetSelectedTextColor(QColor(0xFF, 0xEC, 0x8B));
    list.SetCursorColor(QColor(0xA4, 0x34, 0x11));
    list.SetShowCursorShadow(false);
    list.SetCursorShadowSize(TShadowSize::shLow);
    list.SetStrings({QStringLiteral("Да"), QStringLiteral("Нет")});
    list.SetCursorCycleMoving(true);
    list.SetCursorHorizontSpace(260);
    list.SetCursorVerticalSpace(10);
    list.SetMarkMenuItem(0);
    list.SetShowArrows(false);
    list.SetArrowsColor(QColor(0xAA, 0xD5, 0xFF));
    list.SetArrowsColorUnderCursor(QColor(0xFF, 0xEC, 0x8B));
    list.setCursor(ApplicationCursor(crHand));
}

void PrepareYesNoList(TSkinMenu& list, const QWidget& panel)
{
    QFont font = list.font();
    font.setFamily(QStringLiteral("MText"));
    // The design height is negative while setPixelSize needs a value above 0, hence the minus
    // sign.
    font.setPixelSize(-Scaled(kDesignFontHeight));
    list.setFont(font);
    list.FitToText();
    // Uses the size left by FitToText, and the coordinates of the panel's parent, which the list
    // must share. A panel at x 100, 300 wide, puts a list 80 wide at 100 + 150 - 40 = 210.
    list.move(panel.x() + panel.width() / 2 - list.width() / 2, panel.y() + panel.height() / 2 - list.height() / 2);
    list.hide();
}
