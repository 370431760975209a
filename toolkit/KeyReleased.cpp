/*
 * Gates key-down events: Return and Escape consume the release flag, other keys leave it
 * untouched.
 */
#include "toolkit/KeyReleased.h"

namespace dorvela {

bool KeyRelease::take(uint16_t key)
{
    if (key != vk::Return && key != vk::Escape)
        return true;
    if (!released_)
        return false;
    released_ = false;
    return true;
}

} // namespace dorvela
