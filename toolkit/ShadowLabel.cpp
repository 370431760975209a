/*
 * Draws a caption of one or more lines twice, shadow first and text over it. Setters that affect
 * the size go through adjustToText(), which measures the lines and resizes the widget, while the
 * others only repaint. paintEvent() splits and measures the caption the same way, so the two must
 * stay in step.
 */
#include "toolkit/ShadowLabel.h"


#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace dorvela {

ShadowLabel::ShadowLabel(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
}

void ShadowLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    adjustToText();
}

void ShadowLabel::setFontColor(const QColor& colour)
{
    fontColor_ = colour;
    update();
}

void ShadowLabel::setShadowColor(const QColor& colour)
{
    shadowColor_ = colour;
    update();
}

void ShadowLabel::setShadowSize(int pixels)
{
    shadowSize_ = std::max(0, pixels);
    adjustToText();
}

void ShadowLabel::setCentered(bool on)
{
    centered_ = on;
    update();
}

void ShadowLabel::adjustToText()
{
    const QFontMetrics fm(font());
    int w = 0;
    const QStringList lines = caption_.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    resize(w + shadowSize_, int(lines.size()) * fm.height() + shadowSize_);
    update();
}

void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics fm(font());
    const QStringList lines = caption_.split(QLatin1Char('\n'));
    const int textWidth = width() - shadowSize_;
    // The order matters: the pass drawn last lies on top.
    for (const auto& [colour, offset] : {std::pair{shadowColor_, shadowSize_}, std::pair{fontColor_, 0}}) {
        painter.setPen(colour);
        int top = offset;
        for (const QString& line : lines) {
            // Centring uses the width without the shadow, so both passes are shifted by exactly
            // the shadow size.
            const int left = offset + (centered_ ? (textWidth - fm.horizontalAdvance(line)) / 2 : 0);
            painter.drawText(left, top + fm.ascent(), line);
            top += fm.height();
        }
    }
}

void ShadowLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustToText();
}

} // namespace dorvela
