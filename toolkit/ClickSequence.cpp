/*
 * Judges each press, double click and release from what was noted since the last first press.
 */
#include "toolkit/ClickSequence.h"

namespace dorvela {

void ClickSequence::press(Control control)
{
    owner_ = control;
    viewChanged_ = false;
    dropping_ = false;
}

bool ClickSequence::doubleClick(Control control)
{
    const bool counts = control == owner_ && !viewChanged_;
    dropping_ = !counts;
    return counts;
}

bool ClickSequence::release()
{
    // Clearing the flag limits the refusal to one release.
    if (!dropping_)
        return true;
    dropping_ = false;
    return false;
}

void ClickSequence::viewChanged()
{
    viewChanged_ = true;
}

} // namespace dorvela
