/*
 * Gates Return and Escape on one flag, ignoring modifiers, so Shift+Return counts too.
 */
#include "toolkit/KeyReleased.h"

namespace dorvela {

bool KeyRelease::take(QKeyCombination key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Escape)
        return true;
    if (!released_)
        return false;
    released_ = false;
    return true;
}

} // namespace dorvela
