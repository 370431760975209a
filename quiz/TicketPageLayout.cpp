#include "quiz/TicketPageLayout.h"

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketPage.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/TiledPicture.h"
#include "toolkit/YesNoPanel.h"

#include <QLabel>

#include <algorithm>
#include <optional>

namespace dorvela {

TicketPageLayout::TicketPageLayout(const ScreenLayout& layout)
    : layout_(layout)
{
}

int TicketPageLayout::scaled(double designValue) const
{
    return dorvela::scaled(designValue, scaleOf(layout_));
}

void TicketPageLayout::place(TicketPage& p) const
{
    const ScreenLayout& l = layout_;
    const int sw = l.monitorWidth, sh = l.monitorHeight;
    const int x0 = l.designX(), y0 = l.designY(), w = l.designWidth, h = l.designHeight;

    p.topPanel->setGeometry(0, 0, sw, sh / 2);
    p.bottomPanel->setGeometry(0, sh / 2, sw, sh / 2 + 10);
    // The header (its band, the caption, the question buttons and the
    // clock) stands at the top of the monitor, not of the design: on a
    // monitor taller than the tier (1920x1200 on 1440x1080) the design's
    // margin would show as a band of background above it. The rest stays
    // centred with the design, level with the halves.
    const int headerTop = 0;
    p.backgroundTile->setGeometry(0, headerTop, sw, p.backgroundTile->image().height());

    p.questionPicture->move(sw / 2 - p.questionPicture->width() / 2, y0 + scaled(70));
    p.questionFrame->move(p.questionPicture->pos());
    p.routePicture->move(p.questionPicture->pos());
    p.rightRoutePicture->move(p.questionPicture->pos());
    p.taskTextPicture->move(x0 + scaled(20), headerTop + scaled(1));
    if (p.questionButtonStrip.picture.hasGraphic()) {
        for (int n = 1; n <= 10; ++n)
            p.questionButtons[size_t(n - 1)]->move(x0 + scaled(140) + scaled(45) * (n - 1), headerTop + scaled(12));
    }
    p.clockPicture->move(x0 + w - scaled(26) - p.clockPicture->width(), p.taskTextPicture->y() + scaled(2));

    // Two lines of the design's height, or of the font where the tier's
    // reading height makes it larger.
    p.questionLabel->resize(scaled(640), std::max(scaled(32), 2 * p.questionLabel->fontMetrics().lineSpacing()));
    p.questionLabel->move(sw / 2 - p.questionLabel->width() / 2, y0 + scaled(328));
    if (p.speakPicture) {
        // Level with the question's first line, and wholly on the lower
        // half (at 1280x1024 the text starts close below its edge).
        const int firstLineMiddle = p.questionLabel->y() + p.questionLabel->fontMetrics().height() / 2;
        p.speakPicture->move(p.questionLabel->x() - scaled(6) - p.speakPicture->width(),
                             std::max(firstLineMiddle - p.speakPicture->height() / 2, sh / 2 + scaled(3)));
    }
    for (int n = 1; n <= 5; ++n)
        p.variantLabels[size_t(n - 1)]->move(x0 + scaled(180), y0 + scaled(374) + scaled(30) * (n - 1));
    const QLabel* first = p.variantLabels[0];
    p.variantCursor->move(first->x() - p.variantCursor->width() - scaled(10), first->y());

    p.variantsPicture->move(p.questionPicture->x(), y0 + scaled(370));
    p.variantFrame->move(p.variantsPicture->pos());
    for (int n = 1; n <= 5; ++n)
        p.variantZones[size_t(n - 1)]->setGeometry(p.questionPicture->x() + (p.questionPicture->width() / 5) * (n - 1),
                                                   p.variantsPicture->y(), p.variantFrame->width(),
                                                   p.variantFrame->height());

    p.applyPicture->move(sw / 2 - p.applyPicture->width() / 2,
                         y0 + h - p.applyPicture->height() + (l.layoutTier == 0 ? 1 : 0));
    p.skipPicture->move(p.applyPicture->x() + p.applyPicture->width() + scaled(12), p.applyPicture->y());
    p.tipPicture->move(p.applyPicture->x() - p.tipPicture->width() - scaled(12), y0 + h - p.tipPicture->height());

    for (AnswerMark* mark : p.variantMarks)
        mark->resize(scaled(20), scaled(20));

    PictureView* leave = p.leavePanel->picture();
    leave->move(sw / 2 - leave->width() / 2, sh / 2 - leave->height() / 2);
    p.leavePanel->layOut(scaleOf(l));
}

// The question from its design top at width, the text variants one under
// the other below it, the design's line distance apart or, close, just
// clear of each other; the bottom of the last line.
int TicketPageLayout::flowTextVariants(TicketPage& p, int questionWidth, bool close) const
{
    const int gap = close ? scaled(2) : scaled(6);
    const ScreenLayout& l = layout_;
    const int x0 = l.designX(), y0 = l.designY(), w = l.designWidth;
    QLabel* q = p.questionLabel;
    q->resize(questionWidth, std::max(scaled(32), q->heightForWidth(questionWidth)));
    q->move(l.monitorWidth / 2 - q->width() / 2, y0 + scaled(328));
    int top = std::max(y0 + scaled(374), q->y() + q->height() + gap);
    int bottom = q->y() + q->height();
    const int left = x0 + scaled(180);
    const int right = x0 + w - scaled(34); // room for the mark of an answer
    for (QLabel* label : p.variantLabels) {
        label->setWordWrap(false);
        label->adjustSize();
        if (label->text().isEmpty()) {
            label->move(left, top);
            continue;
        }
        // A line longer than the design's width wraps.
        if (left + label->width() > right) {
            label->setWordWrap(true);
            label->resize(right - left, label->heightForWidth(right - left));
        }
        label->move(left, top);
        bottom = top + label->height();
        top += close ? label->height() + gap : std::max(scaled(30), label->height() + gap);
    }
    return bottom;
}

// Large texts: the question grows down to hold its lines, the text variants
// follow it one under the other, a line too long for the design's width
// wrapping, and the picture of variants moves down below the question when
// it must.
void TicketPageLayout::flowLargeText(TicketPage& p) const
{
    const ScreenLayout& l = layout_;
    const int y0 = l.designY(), w = l.designWidth;
    QLabel* q = p.questionLabel;
    // Text variants: from the design's places down, as they fit above the
    // buttons; else the question as wide as the design, else the lines
    // closer together.
    const int limit = p.applyPicture->y() - scaled(2);
    const struct { int questionWidth; bool close; } tries[] = {
        {scaled(640), false}, {w - scaled(100), false}, {w - scaled(100), true}};
    for (const auto& t : tries) {
        if (flowTextVariants(p, t.questionWidth, t.close) <= limit)
            break;
    }
    if (p.speakPicture)
        p.speakPicture->move(q->x() - scaled(6) - p.speakPicture->width(), p.speakPicture->y());
    if (!p.variantsPicture->isHidden()) {
        // The picture of variants keeps its place above the buttons: the
        // question takes the room between the two pictures, as wide as the
        // design allows when its lines would not fit there.
        const int roomTop = p.questionPicture->y() + p.questionPicture->height() + scaled(2);
        const int roomBottom = p.variantsPicture->y() - scaled(2);
        const int sw = l.monitorWidth;
        int width = scaled(640);
        if (q->heightForWidth(width) > roomBottom - roomTop)
            width = w - scaled(100);
        q->resize(width, std::max(scaled(32), q->heightForWidth(width)));
        q->move(sw / 2 - width / 2, std::min(y0 + scaled(328), std::max(roomTop, roomBottom - q->height())));
        if (p.speakPicture)
            p.speakPicture->move(q->x() - scaled(6) - p.speakPicture->width(), p.speakPicture->y());
    }
}

void TicketPageLayout::placeCursorAt(TicketPage& p, int v) const
{
    if (v < 1 || v > 5)
        return;
    const QLabel* label = p.variantLabels[size_t(v - 1)];
    p.variantCursor->move(p.variantCursor->x(), label->y() + label->height() / 2 - p.variantCursor->height() / 2);
}

void TicketPageLayout::placeFrameAt(TicketPage& p, int v) const
{
    p.variantFrame->move(p.variantsPicture->x() + (p.variantsPicture->width() / 5) * (v - 1), p.variantFrame->y());
}

void TicketPageLayout::placeMark(TicketPage& p, int v) const
{
    const QLabel* label = p.variantLabels[size_t(v - 1)];
    AnswerMark* mark = p.variantMarks[size_t(v - 1)];
    mark->move(label->x() + label->width() + scaled(6), label->y() + label->height() / 2 - mark->height() / 2);
}

int TicketPageLayout::variantsBottom(const TicketPage& p)
{
    if (!p.variantsPicture->isHidden())
        return p.variantsPicture->y() + p.variantsPicture->height();
    int bottom = p.questionLabel->y() + p.questionLabel->height();
    for (const QLabel* label : p.variantLabels) {
        if (!label->text().isEmpty())
            bottom = std::max(bottom, label->y() + label->height());
    }
    return bottom;
}

// A place for the explanation: its area, the lines it holds, and where the
// plate stands in it.
struct TicketPageLayout::ExplanationPlace {
    QRect area;
    int maxLines = kExplanationLines;
    bool middle = false; // the plate in the area's middle, else at its bottom
    bool cover = false;  // the plate over the whole area
};

void TicketPageLayout::showExplanation(TicketPage& p, const QString& text) const
{
    // Below or beside the variants, clear of the message and the continue
    // button, the first of these places that holds the whole text: across
    // the width of the message and the buttons above them; for picture
    // variants beside their picture, where the monitor leaves room to its
    // right (a monitor wider than the tier's design), so that the question
    // stays to be read with the answer, and else over the question text;
    // to the right of the text variants and their marks, level with them
    // or down to the buttons; otherwise in the
    // hidden Apply button's place, from the variants down to the bottom of
    // the design, where a text too long is cut short.
    const ScreenLayout& l = layout_;
    const int gap = scaled(4);
    const int top = variantsBottom(p) + gap;
    const auto holds = [&p, &text](const ExplanationPlace& place) {
        const qsizetype lines = p.explanationPlate->wrapLines(text, place.area.width()).size();
        return lines <= place.maxLines && place.area.height() >= p.explanationPlate->heightFor(int(lines));
    };
    const auto show = [&p, &text](const ExplanationPlace& place) {
        p.explanationPlate->showText(text, place.area, place.maxLines, place.middle);
        if (place.cover)
            p.explanationPlate->setGeometry(place.area); // the lines in the middle
        p.explanationPlate->raise();
    };
    std::optional<ExplanationPlace> beside;
    const QList<ExplanationPlace> places = explanationPlaces(p, top, beside);
    if (p.textScale > 1.0) {
        // Large texts: beside the picture of variants where it holds them;
        // else the question's place, as wide as the design, up to what the
        // text needs, over the lower half of the question picture at most:
        // the child has answered, the route shows above it.
        if (beside && holds(*beside)) {
            show(*beside);
            return;
        }
        if (const std::optional<ExplanationPlace> question = largeTextPlace(p, text)) {
            show(*question);
            return;
        }
    }
    for (const ExplanationPlace& place : places) {
        if (holds(place)) {
            show(place);
            return;
        }
    }
    const int slotLeft = p.tipPicture->x() + p.tipPicture->width() + gap;
    const QRect slot(slotLeft, top, p.skipPicture->x() - gap - slotLeft, l.designY() + l.designHeight - scaled(2) - top);
    p.explanationPlate->showText(text, slot, kExplanationLines);
}

// The places for the explanation, in the order they are tried, the text
// below the variants at top; beside: the place beside the picture of
// variants, where the monitor leaves room for one.
QList<TicketPageLayout::ExplanationPlace> TicketPageLayout::explanationPlaces(const TicketPage& p, int top,
                                                                              std::optional<ExplanationPlace>& beside) const
{
    constexpr int kMaxLines = kExplanationLines;
    const ScreenLayout& l = layout_;
    const int gap = scaled(4);
    const int left = p.tipPicture->x(), right = p.skipPicture->x() + p.skipPicture->width();
    QList<ExplanationPlace> places{
        {QRect(left, top, right - left, std::min(p.tipPicture->y(), p.skipPicture->y()) - gap - top)}};
    if (!p.variantsPicture->isHidden()) {
        // Beside the picture of variants, level with it, as many lines as
        // it is high.
        const QRect cards = p.variantsPicture->geometry();
        int cardsRight = std::max(cards.right(), p.variantFrame->geometry().right());
        for (const ClickablePicture* zone : p.variantZones)
            cardsRight = std::max(cardsRight, zone->geometry().right());
        const int besideLeft = cardsRight + 1 + scaled(16);
        const int besideRight = std::min(l.monitorWidth - scaled(16), besideLeft + scaled(320));
        if (besideRight - besideLeft >= scaled(200))
            beside = ExplanationPlace{QRect(besideLeft, cards.top(), besideRight - besideLeft, cards.height()), 8, true,
                                      false};
        if (beside)
            places << *beside;
        // Over the question text, between the question picture and the
        // picture variants: the child has answered, and the explanation
        // takes the question's place.
        const int pictureBottom = p.questionPicture->y() + p.questionPicture->height() + gap;
        places << ExplanationPlace{QRect(p.questionLabel->x() - scaled(8), pictureBottom,
                                         p.questionLabel->width() + scaled(16), p.variantsPicture->y() - gap - pictureBottom),
                                   kMaxLines, true, true};
    } else {
        int textRight = 0, textTop = top;
        for (int n = 0; n < 5; ++n) {
            const QLabel* label = p.variantLabels[size_t(n)];
            if (label->text().isEmpty())
                continue;
            textTop = std::min(textTop, label->y());
            textRight = std::max(textRight, label->x() + label->width());
            if (!p.variantMarks[size_t(n)]->isHidden())
                textRight = std::max(textRight, p.variantMarks[size_t(n)]->x() + p.variantMarks[size_t(n)]->width());
        }
        const int besideLeft = textRight + scaled(16), besideRight = l.designX() + l.designWidth - scaled(16);
        if (textRight > 0 && besideRight - besideLeft >= scaled(200)) {
            // Level with the variants; or from them down to the buttons,
            // for a text of more lines (the larger letters from 1024x768 up
            // take more of them).
            places << ExplanationPlace{QRect(besideLeft, textTop, besideRight - besideLeft, top - gap - textTop), kMaxLines,
                                       true};
            const int buttonsTop = std::min(p.tipPicture->y(), p.skipPicture->y()) - gap;
            places << ExplanationPlace{QRect(besideLeft, textTop, besideRight - besideLeft, buttonsTop - textTop), 5, true};
        }
    }
    return places;
}

// For large texts, the question's place (see showExplanation) where it holds
// the whole text; nothing where it does not.
std::optional<TicketPageLayout::ExplanationPlace> TicketPageLayout::largeTextPlace(const TicketPage& p,
                                                                                   const QString& text) const
{
    constexpr int kMaxLines = kExplanationLines;
    const ScreenLayout& l = layout_;
    const int gap = scaled(4);
    const int bottom = (p.variantsPicture->isHidden() ? p.variantLabels[0]->y() : p.variantsPicture->y()) - gap;
    // Beside the speaker button, which stays in reach.
    const int plateLeft = p.speakPicture ? p.speakPicture->x() + p.speakPicture->width() + scaled(6)
                                         : l.designX() + scaled(10);
    const int width = l.designX() + l.designWidth - scaled(10) - plateLeft;
    const int lines = int(p.explanationPlate->wrapLines(text, width).size());
    const int height = p.explanationPlate->heightFor(std::min(lines, kMaxLines));
    const int highest = p.questionPicture->y() + p.questionPicture->height() / 2;
    if (lines <= kMaxLines && bottom - height >= highest) {
        // Over the whole question text, the lines in the middle.
        const int plateTop = std::min(bottom - height, p.questionLabel->y());
        const int coverBottom = std::max(bottom, p.questionLabel->y() + p.questionLabel->height());
        return ExplanationPlace{QRect(plateLeft, plateTop, width, coverBottom - plateTop), kMaxLines, true, true};
    }
    return std::nullopt;
}

void TicketPageLayout::setLabelColour(QLabel* label, const QColor& colour, bool plate) const
{
    setTextColour(label, colour);
    setFillColour(label, Qt::white);
    if (plate == label->autoFillBackground())
        return;
    // The marks of an answer are drawn in the colours of the lower half, so
    // a marked line sits on a white plate a little larger than its text; the
    // text itself stays where it was.
    const int dx = scaled(4), dy = scaled(1);
    const int grow = plate ? 1 : -1;
    label->setAutoFillBackground(plate);
    label->setContentsMargins(plate ? QMargins(dx, dy, dx, dy) : QMargins());
    label->setGeometry(label->geometry().adjusted(-grow * dx, -grow * dy, grow * dx, grow * dy));
}

} // namespace dorvela
