#include "quiz/ExplanationPlate.h"


#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace dorvela {

// Cream and navy: a contrast of more than 10 to 1, on red, green or blue.
const QColor ExplanationPlate::FillColour{255, 251, 236};
const QColor ExplanationPlate::TextColour{35, 70, 106};

ExplanationPlate::ExplanationPlate(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void ExplanationPlate::setPlateStyle(const QFont& font, int paddingX, int paddingY, int radius, int outline)
{
    setFont(font);
    paddingX_ = paddingX;
    paddingY_ = paddingY;
    radius_ = radius;
    outline_ = outline;
}

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

bool isWord(const QString& token)
{
    return std::any_of(token.begin(), token.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A word of one or two letters with nothing after it ("у", "в", "и",
// "по", "на"): it goes with the word after it.
bool isShortWord(const QString& token)
{
    qsizetype letters = 0;
    for (const QChar c : token) {
        if (c.isLetter())
            ++letters;
        else if (letters > 0 || c.isNumber())
            return false; // "Да," or "1."; an opening quote before is fine
    }
    return letters >= 1 && letters <= 2;
}

bool isDash(const QString& token)
{
    return token == QStringLiteral("—") || token == QStringLiteral("–") || token == QStringLiteral("-");
}

// text with no-break spaces where a line must not break: between its last
// two words (a word holds a letter or a digit: "3." is one, a dash none),
// so that no line ends the text with a single word or number; after a
// short word; before a dash and before a number, which belong to the word
// before them ("по переходу 1.", "бока — можно").
QString withWordsKeptTogether(const QString& text)
{
    const QStringList tokens = text.split(QLatin1Char(' '));
    QList<bool> together(tokens.size(), false); // the blank after token i
    int words = 0;
    for (qsizetype i = tokens.size() - 1; i > 0 && words < 2; --i) {
        words += isWord(tokens.at(i)) ? 1 : 0;
        together[i - 1] = words < 2;
    }
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const QString& next = tokens.at(i + 1);
        if (isShortWord(tokens.at(i)) || isDash(next) || (!next.isEmpty() && next.front().isNumber()))
            together[i] = true;
    }
    QString joined = tokens.value(0);
    for (qsizetype i = 1; i < tokens.size(); ++i)
        joined += (together.at(i - 1) ? kNoBreakSpace : QChar(QLatin1Char(' '))) + tokens.at(i);
    return joined;
}

// text broken into lines of width at its blanks (anywhere in a word wider
// than that), each line's text as it stands in text.
QStringList linesAt(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QStringList ExplanationPlate::wrapLines(const QString& text, int width) const
{
    const int inner = width - 2 * paddingX_;
    if (inner <= 0 || text.isEmpty())
        return {};
    const QString together = withWordsKeptTogether(text);
    QStringList lines = linesAt(together, font(), inner);
    if (lines.size() > 1) {
        // The lines balanced: broken at the narrowest width that needs no
        // more of them, and no narrower than the widest word (or the last
        // words held together), so the last line is as full as the others
        // leave it and no word is cut for it.
        const QFontMetricsF fm(font());
        int narrowest = 1;
        for (const QString& word : together.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            narrowest = std::max(narrowest, int(std::ceil(fm.horizontalAdvance(word))));
        int low = std::min(narrowest, inner), high = inner;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (linesAt(together, font(), middle).size() <= lines.size())
                high = middle;
            else
                low = middle + 1;
        }
        lines = linesAt(together, font(), high);
    }
    for (QString& line : lines)
        line = line.replace(kNoBreakSpace, QLatin1Char(' ')).trimmed();
    return lines;
}

int ExplanationPlate::heightFor(int lines) const
{
    return QFontMetrics(font()).lineSpacing() * lines + 2 * paddingY_;
}

void ExplanationPlate::showText(const QString& text, const QRect& area, int maxLines, bool middle)
{
    text_ = text;
    const QFontMetrics fm(font());
    const int inner = area.width() - 2 * paddingX_;
    const int fitting = std::max(1, (area.height() - 2 * paddingY_) / std::max(1, fm.lineSpacing()));
    const int limit = std::max(1, std::min(maxLines, fitting));
    lines_ = wrapLines(text, area.width());
    if (lines_.size() > limit) {
        // The rest of the text goes on the last line and is cut there.
        QStringList rest = lines_.mid(limit - 1);
        lines_ = lines_.mid(0, limit - 1);
        lines_ << fm.elidedText(rest.join(QLatin1Char(' ')), Qt::ElideRight, inner);
    }
    // A line that still does not fit (one very long word) is cut too.
    for (QString& line : lines_)
        line = fm.elidedText(line, Qt::ElideRight, inner);
    const int h = std::min(area.height(), heightFor(int(lines_.size())));
    setGeometry(area.left(), middle ? area.top() + (area.height() - h) / 2 : area.bottom() + 1 - h, area.width(), h);
    show();
    raise();
    update();
}

void ExplanationPlate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = outline_ / 2.0;
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius_, radius_);
    painter.fillPath(plate, FillColour);
    if (outline_ > 0)
        painter.strokePath(plate, QPen(TextColour, outline_));
    painter.setFont(font());
    painter.setPen(TextColour);
    const QFontMetrics fm(font());
    // The lines sit in the middle of the plate, which may be cut lower than
    // they need in a place too small.
    int y = (height() - fm.lineSpacing() * int(lines_.size())) / 2;
    for (const QString& line : lines_) {
        painter.drawText(QRect(paddingX_, y, width() - 2 * paddingX_, fm.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += fm.lineSpacing();
    }
}

} // namespace dorvela
