#include "shell/PointerVisibility.h"

#include <QApplication>
#include <QCursor>

bool TPointerState::Apply(bool visible)
{
    const State wish = visible ? State::Shown : State::Hidden;
    if (state_ == wish)
        return false;
    state_ = wish;
    return true;
}

void SetCursorVisible(bool visible)
{
    static TPointerState state;
    if (!state.Apply(visible))
        return;
    if (visible) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else {
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}
