#include "toolkit/KeyReleased.h"

uint8_t KeyReleased = 1;

bool TakeKeyRelease(uint16_t key)
{
    if (key != vk::Return && key != vk::Escape)
        return true;
    if (!KeyReleased)
        return false;
    KeyReleased = 0;
    return true;
}
