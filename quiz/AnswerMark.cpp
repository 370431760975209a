#include "quiz/AnswerMark.h"


#include <QPainter>
#include <QPainterPath>

TAnswerMark::TAnswerMark(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void TAnswerMark::SetKind(TKind kind)
{
    kind_ = kind;
    update();
}

void TAnswerMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(width(), height());
    painter.translate((width() - s) / 2.0, (height() - s) / 2.0);
    painter.scale(s / 24.0, s / 24.0);
    // Drawn on a 24 x 24 grid.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0, 0, 24, 24));
    painter.setBrush(kind_ == TKind::Right ? QColor(47, 165, 109) : QColor(211, 48, 69));
    painter.drawEllipse(QRectF(2, 2, 20, 20));
    QPen pen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath shape;
    if (kind_ == TKind::Right) {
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
