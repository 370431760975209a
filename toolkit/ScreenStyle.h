#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// Fonts and colours of the screens' own controls.

// A font of face name face with a Windows-style height: negative is the
// character height in pixels (at least 1), as the layout's font heights are.
QFont ScreenFont(const QString& face, int height, bool bold);
// The labels' face: "ARIAL.TTF", bold.
QFont LabelFont(int height);
// The face of the texts a child reads, bold.
QFont ReadingFont(int height);

// The colour text is drawn in, and the colour a control that fills its
// background fills it with.
void SetTextColour(QWidget* control, const QColor& colour);
void SetFillColour(QWidget* control, const QColor& colour);
