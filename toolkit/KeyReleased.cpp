#include "toolkit/KeyReleased.h"

#include "toolkit/ScreenHost.h"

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

void SendKeyAsMouseAction(TScreenHost& host, QObject* form, uint16_t key)
{
    KeyReleased = 1;
    host.FormKeyDown(form, key, TShiftState(0));
    KeyReleased = 1;
}
