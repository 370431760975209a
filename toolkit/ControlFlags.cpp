/*
 * Stores extra control state as dynamic Qt properties on the widget itself, so it goes away with
 * the widget and needs no table.
 */
#include "toolkit/ControlFlags.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char kTag[] = "dorvelaTag";
constexpr char kDoubleBuffered[] = "dorvelaDoubleBuffered";
constexpr char kGraphic[] = "dorvelaGraphicControl";
} // namespace

int Tag(const QWidget* control)
{
    return control->property(kTag).toInt();
}

void SetTag(QWidget* control, int tag)
{
    control->setProperty(kTag, tag);
}

bool DoubleBuffered(const QWidget* control)
{
    return control->property(kDoubleBuffered).toBool();
}

void SetDoubleBuffered(QWidget* control, bool on)
{
    control->setProperty(kDoubleBuffered, on);
}

bool IsWindowedControl(const QWidget* control)
{
    // An unset property reads as false, so a control counts as windowed until it is marked
    // graphic.
    return !control->property(kGraphic).toBool();
}

void MarkGraphicControl(QWidget* control)
{
    control->setProperty(kGraphic, true);
}
