#include "toolkit/KeyReleased.h"

namespace dorvela {

uint8_t keyReleased = 1;

bool takeKeyRelease(uint16_t key)
{
    if (key != vk::Return && key != vk::Escape)
        return true;
    if (!keyReleased)
        return false;
    keyReleased = 0;
    return true;
}

} // namespace dorvela
