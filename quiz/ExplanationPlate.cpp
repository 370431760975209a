#include "quiz/ExplanationPlate.h"


#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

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

QStringList ExplanationPlate::wrapLines(const QString& text, int width) const
{
    const int inner = width - 2 * paddingX_;
    QStringList lines;
    if (inner <= 0 || text.isEmpty())
        return lines;
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inner);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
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
