#include "toolkit/ClickSequence.h"

void TClickSequence::Press(TControl control)
{
    owner_ = control;
    viewChanged_ = false;
    dropping_ = false;
}

bool TClickSequence::DoubleClick(TControl control)
{
    const bool counts = control == owner_ && !viewChanged_;
    dropping_ = !counts;
    return counts;
}

bool TClickSequence::Release()
{
    if (!dropping_)
        return true;
    dropping_ = false;
    return false;
}

void TClickSequence::ViewChanged()
{
    viewChanged_ = true;
}

TClickSequence& ProgramClickSequence()
{
    static TClickSequence sequence;
    return sequence;
}

void ViewChanged()
{
    ProgramClickSequence().ViewChanged();
}
