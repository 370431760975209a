#include "toolkit/ScreenStyle.h"

#include "toolkit/Fonts.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

QFont ScreenFont(const QString& face, int height, bool bold)
{
    QFont font(face);
    font.setPixelSize(std::max(1, -height));
    font.setBold(bold);
    return font;
}

QFont LabelFont(int height)
{
    return ScreenFont(QStringLiteral("ARIAL.TTF"), height, true);
}

QFont ReadingFont(int height)
{
    return ScreenFont(ReadingFace, height, true);
}

void SetTextColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    control->setPalette(p);
}

void SetFillColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Window, colour);
    control->setPalette(p);
}
