/*
 * Builds the fonts of the screens' controls, with screenFont() behind both fixed styles, and sets
 * single palette colours.
 */
#include "toolkit/ScreenStyle.h"

#include "toolkit/Fonts.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace dorvela {

QFont screenFont(const QString& face, int height, bool bold)
{
    QFont font(face);
    // -21 gives 21 pixels; 0 and positive heights give 1, as Qt takes no pixel size below 1.
    font.setPixelSize(std::max(1, -height));
    font.setBold(bold);
    return font;
}

QFont labelFont(int height)
{
    return screenFont(QStringLiteral("ARIAL.TTF"), height, true);
}

QFont readingFont(int height)
{
    return screenFont(ReadingFace, height, true);
}

void setTextColour(QWidget* control, const QColor& colour)
{
    // Changing a copy keeps the control's other palette roles.
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    control->setPalette(p);
}

void setFillColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Window, colour);
    control->setPalette(p);
}

} // namespace dorvela
