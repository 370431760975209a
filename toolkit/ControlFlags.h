#pragma once

class QWidget;

// State that the screens keep on their controls beyond what Qt has: the free
// integer tag, the double-buffering wish (Qt always double-buffers, so this
// is bookkeeping that the page host maintains), and whether a control is a
// windowed control or a graphic one (pictures, labels, shapes) that has no
// double buffering of its own.

int Tag(const QWidget* control);
void SetTag(QWidget* control, int tag);

bool DoubleBuffered(const QWidget* control);
void SetDoubleBuffered(QWidget* control, bool on);

bool IsWindowedControl(const QWidget* control);
void MarkGraphicControl(QWidget* control);

// A control with this tag keeps its own double-buffering setting when the
// page host switches a page's tree.
constexpr int KeepDoubleBufferedTag = 254;
