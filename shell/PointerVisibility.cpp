/*
 * Shows or hides the pointer application-wide through Qt's override cursor, touching it only when
 * PointerState reports a change.
 */
#include "shell/PointerVisibility.h"

#include <QApplication>
#include <QCursor>

namespace dorvela {

// The first call returns true for either wish, as Unknown equals neither.
bool PointerState::apply(bool visible)
{
    const State wish = visible ? State::Shown : State::Hidden;
    if (state_ == wish)
        return false;
    state_ = wish;
    return true;
}

void setCursorVisible(bool visible)
{
    static PointerState state;
    if (!state.apply(visible))
        return;
    if (visible) {
        // Empties the whole override stack, including cursors pushed elsewhere.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else {
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}

} // namespace dorvela
