/*
 * Shows a scrolling list of text lines with a cursor bar, an optional shadow below it, a bullet on
 * one line and arrows for lines out of view. cursor_ holds the position and the visible range and
 * reports moves through a callback; this widget holds the texts and does the measuring and
 * painting. Setters that affect the size call Refit(), the rest only repaint. Measures() feeds
 * both FitToText() and paintEvent(), so the widget's size and the drawn rows agree. Lines are
 * numbered from 1, while strings_ is indexed from 0.
 */
#include "toolkit/SkinMenu.h"

#include "toolkit/ClickSequence.h"
#include "toolkit/Rounding.h"
#include "toolkit/SkinMenuMarkup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral("-");
// The trailing space belongs to the mark: its width is part of MarkWidth, by which unmarked lines
// are indented.
const QString kMark = QStringLiteral("• ");
const QString kUpArrow = QStringLiteral("↑");
const QString kDownArrow = QStringLiteral("↓");

// Resource names of the shadow pictures: [shLow, shHigh][left, middle, right].
const char* const kShadowResources[2][3] = {
    {":/LOW_L", ":/LOW_M", ":/LOW_R"},
    {":/HIGH_L", ":/HIGH_M", ":/HIGH_R"},
};

int SizeIndex(TShadowSize size)
{
    return size == TShadowSize::shHigh ? 1 : 0;
}

// The colour that markup group n of line names, or fallback.
QColor MarkupColour(const QString& line, int n, const QColor& fallback)
{
    const std::optional<uint32_t> rgb = ColourFromText(MarkupGroup(line, n));
    return rgb ? QColor::fromRgb(QRgb(0xFF000000u | *rgb)) : fallback;
}

} // namespace

TSkinMenu::TSkinMenu(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    QFont f(QStringLiteral("MTEXT"));
    f.setPixelSize(19);
    f.setBold(true);
    setFont(f);
    resize(320, 240);
    for (int size = 0; size < 2; ++size) {
        // A picture that cannot be loaded stays empty and measures 0.
        for (int part = 0; part < 3; ++part)
            shadows_[size][part] = QImage(QString::fromLatin1(kShadowResources[size][part]));
    }
    // Repaints before telling listeners, so the move is shown whatever they do with the signal.
    cursor_.Moved = [this] {
        update();
        emit CursorPosChanged();
    };
}

void TSkinMenu::SetFontColor(const QColor& colour)
{
    textColor_ = colour;
    update();
}

void TSkinMenu::SetBackgroundColor(const QColor& colour)
{
    backgroundColor_ = colour;
    update();
}

void TSkinMenu::SetTransparent(bool on)
{
    transparent_ = on;
    update();
}

void TSkinMenu::SetTextAlign(TTextAlign align)
{
    textAlign_ = align;
    update();
}

void TSkinMenu::SetMenuLinesCount(int m)
{
    if (cursor_.SetMenuLinesCount(m))
        Refit();
}

void TSkinMenu::SetLineSpace(int percent)
{
    lineSpace_ = percent;
    Refit();
}

void TSkinMenu::SetSelectedTextColor(const QColor& colour)
{
    selectedTextColor_ = colour;
    update();
}

void TSkinMenu::SetCursorColor(const QColor& colour)
{
    cursorColor_ = colour;
    update();
}

void TSkinMenu::SetShowCursorShadow(bool on)
{
    showCursorShadow_ = on;
    update();
}

void TSkinMenu::SetCursorShadowSize(TShadowSize size)
{
    cursorShadowSize_ = size;
    update();
}

void TSkinMenu::SetStrings(const QStringList& lines)
{
    // The texts are replaced before the cursor learns of the new lines, so a move reported during
    // SetLines() finds the new list in place.
    strings_ = lines;
    std::vector<bool> separators;
    separators.reserve(size_t(lines.size()));
    // The cursor gets no text, only one flag per line in list order. Only a line that is exactly
    // "-" counts as a separator.
    for (const QString& line : lines)
        separators.push_back(line == kSeparator);
    cursor_.SetLines(std::move(separators));
    Refit();
}

void TSkinMenu::SetCursorHorizontSpace(int percent)
{
    cursorHorizontSpace_ = percent;
    Refit();
}

void TSkinMenu::SetCursorVerticalSpace(int percent)
{
    cursorVerticalSpace_ = percent;
    Refit();
}

void TSkinMenu::SetCursorVerticalOffcet(int pixels)
{
    cursorVerticalOffcet_ = pixels;
    Refit();
}

void TSkinMenu::SetMarkMenuItem(int line)
{
    markMenuItem_ = line;
    Refit();
}

void TSkinMenu::SetShowArrows(bool on)
{
    showArrows_ = on;
    Refit();
}

void TSkinMenu::SetArrowsColor(const QColor& colour)
{
    arrowsColor_ = colour;
    update();
}

void TSkinMenu::SetArrowsColorUnderCursor(const QColor& colour)
{
    arrowsColorUnderCursor_ = colour;
    update();
}

void TSkinMenu::Refit()
{
    // The explicit update() is needed because a resize to the same size causes no repaint.
    FitToText();
    update();
}

const QImage& TSkinMenu::ShadowPicture(TShadowSize size, int part) const
{
    return shadows_[SizeIndex(size)][part];
}

int TSkinMenu::ShadowHeight() const
{
    // The left piece stands for the height of all three. Without a shadow the list reserves no
    // room for it.
    return showCursorShadow_ ? ShadowPicture(cursorShadowSize_, 0).height() : 0;
}

TSkinMenu::TMeasures TSkinMenu::Measures() const
{
    const QFontMetrics fm(font());
    TMeasures m{};
    m.H = fm.height();
    // The two margins are percentages cut to whole pixels: 50 percent of an "A" 13 pixels wide is
    // 6.
    m.HorizontalMargin = cursorHorizontSpace_ * fm.horizontalAdvance(QLatin1Char('A')) / 100;
    m.VerticalReach = cursorVerticalSpace_ * m.H / 100;
    // A height of 20 with 15 percent line space gives a gap of 3 and a step of 23 from one line to
    // the next.
    m.LineGap = RoundHalfEven(m.H * lineSpace_ / 100.0);
    m.LineStep = m.H + m.LineGap;
    m.MarkWidth = fm.horizontalAdvance(kMark);
    return m;
}

void TSkinMenu::FitToText()
{
    const TMeasures m = Measures();
    const int lines = MenuLinesCount();
    int w = 320;
    int h = 240;
    // With no visible lines the default size of 320 x 240 stands.
    if (lines >= 1) {
        const QFontMetrics fm(font());
        int widest = 0;
        // All lines are measured, not just the visible ones, so the width does not change as the
        // list scrolls. Markup is stripped first because it is not drawn.
        for (const QString& line : strings_)
            widest = std::max(widest, fm.horizontalAdvance(StripMarkup(line)));
        w = 2 * m.HorizontalMargin + widest + (markMenuItem_ > 0 ? m.MarkWidth : 0);
        // Five lines of height 20 with gap 3, reach 4 and a shadow of 6 take 100 + 12 + 8 + 6 =
        // 126 pixels. The shadow counts because the cursor bar may stand on the last line.
        h = m.H * lines + (lines - 1) * m.LineGap + 2 * m.VerticalReach + ShadowHeight();
    }
    // paintEvent() moves the texts down by the same offset, hence the extra height.
    resize(w, h + cursorVerticalOffcet_);
    emit Changed();
}

void TSkinMenu::paintEvent(QPaintEvent*)
{
    if (strings_.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics fm(font());
    const TMeasures m = Measures();
    const int w = width();
    // centre is the middle of the text when the list is centred, and its left edge otherwise.
    const auto textLeft = [&](int centre, int textWidth) {
        return textAlign_ == TTextAlign::TXT_CENTER ? centre - textWidth / 2 : centre;
    };
    // Measures with the painter's current font rather than fm, because the arrows are drawn
    // through here in a smaller one.
    const auto drawText = [&](const QString& text, int left, int top, const QColor& colour, bool filled) {
        if (filled)
            painter.fillRect(QRect(left, top, painter.fontMetrics().horizontalAdvance(text), painter.fontMetrics().height()),
                             backgroundColor_);
        painter.setPen(colour);
        painter.drawText(left, top + painter.fontMetrics().ascent(), text);
    };

    // y is the top of a line's text. Starting one reach down lets the bar of the first line begin
    // at 0.
    int y = m.VerticalReach;
    int lastTop = 0;
    for (int i = TopLine(); i <= BottomLine(); ++i, y += m.LineStep) {
        // The visible range may run past the end of the list; this check keeps strings_[i - 1] in
        // bounds.
        if (!cursor_.LineExists(i))
            continue;
        const QString& line = strings_[i - 1];
        const bool underCursor = i == CursorPos();
        QColor colour = underCursor ? selectedTextColor_ : textColor_;
        if (underCursor) {
            // The bar spans the full width and reaches beyond the text on both sides: with y 27,
            // height 20 and reach 4 it starts at 23 and is 28 high.
            painter.fillRect(QRect(0, y - m.VerticalReach, w, m.H + 2 * m.VerticalReach), cursorColor_);
            if (showCursorShadow_) {
                const int top = y + m.H + m.VerticalReach;
                const QImage& left = ShadowPicture(cursorShadowSize_, 0);
                const QImage& middle = ShadowPicture(cursorShadowSize_, 1);
                const QImage& right = ShadowPicture(cursorShadowSize_, 2);
                painter.drawImage(QRect(0, top, left.width(), left.height()), left);
                painter.drawImage(QRect(w - right.width(), top, right.width(), right.height()), right);
                // The middle piece is stretched to fill what the ends leave: in a width of 300
                // with ends of 10 it covers 280 pixels from x 10.
                painter.drawImage(QRect(left.width(), top, w - right.width() - left.width(), middle.height()), middle);
            }
        }
        QString text = line;
        // Markup group 1 colours the line while the cursor is on it, group 2 at other times.
        if (HasMarkup(line)) {
            // A group that names no colour keeps the line's usual colour.
            colour = MarkupColour(line, underCursor ? 1 : 2, colour);
            text = StripMarkup(line);
        }
        // A separator keeps its row but shows no text.
        if (line == kSeparator)
            text.clear();
        const bool marked = i == markMenuItem_;
        if (marked)
            text = kMark + text;
        // Keeps the text of marked and unmarked lines aligned. On the left, margin 10 and mark 14
        // put unmarked text at 24, where marked text starts after its bullet. Centred in 300, a
        // marked text of 100 gets anchor 143 and starts, bullet included, at 143 - 57 = 86, so the
        // text itself begins at 100, as it would unmarked.
        int anchor = 0;
        if (textAlign_ == TTextAlign::TXT_LEFT)
            anchor = m.HorizontalMargin + (markMenuItem_ > 0 && !marked ? m.MarkWidth : 0);
        else
            anchor = w / 2 - (marked ? m.MarkWidth / 2 : 0);
        const int top = y + cursorVerticalOffcet_;
        // Under the cursor the bar is already the background, so a fill there would paint over it.
        drawText(text, textLeft(anchor, fm.horizontalAdvance(text)), top, colour, !underCursor && !transparent_);
        if (i == BottomLine())
            lastTop = top;
    }

    if (!showArrows_)
        return;
    QFont arrowFont = font();
    // A 19-pixel font gives 17-pixel arrows. The lower bound keeps the size valid for
    // setPixelSize().
    arrowFont.setPixelSize(std::max(1, RoundHalfEven(0.9 * font().pixelSize())));
    painter.setFont(arrowFont);
    const QFontMetrics afm(arrowFont);
    const auto drawArrow = [&](const QString& arrow, int arrowLine, int top) {
        const int a = afm.horizontalAdvance(arrow);
        // Leaves half an arrow's width free at the right edge: an arrow 10 wide in 300 goes to
        // 285. In a centred list textLeft() moves it another 5 to the left.
        const int x = w - a - a / 2;
        const bool underCursor = arrowLine == CursorPos();
        drawText(arrow, textLeft(x, a), top, underCursor ? arrowsColorUnderCursor_ : arrowsColor_,
                 !underCursor && !transparent_);
    };
    // The arrows appear only when lines lie beyond that end of the visible range. Each takes its
    // colour from whether the cursor is on the line beside it.
    if (TopLine() > 1)
        drawArrow(kUpArrow, TopLine(), 2 * m.VerticalReach);
    if (cursor_.LineCount() > BottomLine())
        drawArrow(kDownArrow, BottomLine(), lastTop + (afm.height() - m.H) - ShadowHeight() + m.VerticalReach / 2);
}

void TSkinMenu::TrackTo(int y)
{
    const int line = LineAt(y);
    // Staying on the same line does nothing, so a drag within one line does not set the cursor
    // again and again.
    if (line > 0 && line != CursorPos())
        SetCursorPos(line);
}

void TSkinMenu::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (SelectByMouse && event->button() == Qt::LeftButton) {
        // From here until a button is released, mouse moves carry the cursor along.
        tracking_ = true;
        TrackTo(event->position().toPoint().y());
    }
}

void TSkinMenu::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (SelectByMouse && tracking_)
        TrackTo(event->position().toPoint().y());
}

void TSkinMenu::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The release of any button ends the drag, not just that of the left one.
    tracking_ = false;
}

void TSkinMenu::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click as this event only; it
    // answers the list and does not move the cursor (QWidget would make it
    // a press).
    event->accept();
    // Moving the mouse with the button still held after a double click must not drag the cursor.
    tracking_ = false;
    emit DblClick();
}

void TSkinMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A list that opens or closes is a panel opening or closing.
    ViewChanged();
}

void TSkinMenu::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ViewChanged();
}

void TSkinMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The size and all measures come from the font, so a new font needs a new fit.
    if (event->type() == QEvent::FontChange)
        Refit();
}
