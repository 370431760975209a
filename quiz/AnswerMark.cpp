/*
 * Recolours a route picture for a right answer and paints the tick or cross badge shown beside a
 * text variant. The recolouring is a free function that works pixel by pixel and keeps no state.
 * The badge holds only its kind: setKind stores it and asks for a repaint, and paintEvent draws
 * the shape to fit the widget's current size.
 */
#include "quiz/AnswerMark.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace dorvela {

QImage rightRouteImage(QImage route)
{
    // Premultiplied pixels, as pictures are held, are changed where they
    // are: a picture held once is not copied.
    const bool premultiplied = route.format() == QImage::Format_ARGB32_Premultiplied;
    // Read before the move below, which may leave route empty.
    const QImage::Format format = route.format();
    QImage image = premultiplied ? std::move(route) : route.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(premultiplied ? qUnpremultiply(line[x]) : line[x]);
            // Greys, and fully transparent premultiplied pixels, have hue -1 and so fail the lower
            // bound.
            const int hue = colour.hsvHue();
            // Yellow to amber, not greyish: the arrows and their smoothed edges.
            if (hue < 25 || hue > 65 || colour.hsvSaturation() < 90)
                continue;
            // Saturation and alpha stay, brightness drops to 72 percent: pure yellow, HSV (60,
            // 255, 255), becomes (150, 255, 183).
            const QRgb green = QColor::fromHsv(150, colour.hsvSaturation(), colour.value() * 72 / 100, colour.alpha()).rgba();
            line[x] = premultiplied ? qPremultiply(green) : green;
        }
    }
    return premultiplied ? image : image.convertToFormat(format);
}

AnswerMark::AnswerMark(QWidget* parent, const QString& name) : QWidget(parent)
{
    // Starts hidden, and setKind does not show it.
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void AnswerMark::setKind(Kind kind)
{
    kind_ = kind;
    update();
}

void AnswerMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The largest centred square: a 48 x 36 widget gives s = 36, an offset of (6, 0) and a scale
    // of 1.5.
    const qreal s = std::min(width(), height());
    painter.translate((width() - s) / 2.0, (height() - s) / 2.0);
    painter.scale(s / 24.0, s / 24.0);
    // Drawn on a 24 x 24 grid.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0, 0, 24, 24));
    painter.setBrush(kind_ == Kind::Right ? QColor(47, 165, 109) : QColor(211, 48, 69));
    painter.drawEllipse(QRectF(2, 2, 20, 20));
    QPen pen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath shape;
    if (kind_ == Kind::Right) {
        shape.moveTo(6.8, 12.4);
        shape.lineTo(10.4, 16.0);
        shape.lineTo(17.4, 8.4);
    } else {
        shape.moveTo(8, 8);
        shape.lineTo(16, 16);
        shape.moveTo(16, 8);
        shape.lineTo(8, 16);
    }
    painter.drawPath(shape);
}

} // namespace dorvela
