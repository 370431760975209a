#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace dorvela {

// Fonts and colours of the screens' own controls.

// A font of face name face with a Windows-style height: negative is the
// character height in pixels (at least 1), as the layout's font heights are.
QFont screenFont(const QString& face, int height, bool bold);
// The labels' face: "ARIAL.TTF", bold.
QFont labelFont(int height);
// The face of the texts a child reads, bold.
QFont readingFont(int height);

// The colour text is drawn in, and the colour a control that fills its
// background fills it with.
void setTextColour(QWidget* control, const QColor& colour);
void setFillColour(QWidget* control, const QColor& colour);

} // namespace dorvela
