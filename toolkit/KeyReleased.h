#pragma once

#include "toolkit/VirtualKeys.h"

#include <cstdint>

class QObject;
class TScreenHost;

// Set by every key-up handler of the screens; a key-down handler acts on
// Enter or Escape only while it is set and clears it, so holding such a key
// acts once. Starts set.
extern uint8_t KeyReleased;

// The check at the top of a screen's key-down handler: Enter and Escape pass
// only while KeyReleased is set, and clear it; every other key passes.
bool TakeKeyRelease(uint16_t key);

// Held by a screen's key-down handler while it runs: the screen's KeyReady
// flag is cleared, so a key arriving while the handler waits (a flash, a
// signal) is ignored; at the end KeyReady is set again and KeyFromMouse, for
// a screen that has one, cleared, however the handler ends.
class TKeyHandlerGuard {
public:
    explicit TKeyHandlerGuard(bool& keyReady, bool* keyFromMouse = nullptr)
        : keyReady_(keyReady), keyFromMouse_(keyFromMouse)
    {
        keyReady_ = false;
    }
    TKeyHandlerGuard(bool& keyReady, bool& keyFromMouse) : TKeyHandlerGuard(keyReady, &keyFromMouse) {}
    ~TKeyHandlerGuard()
    {
        if (keyFromMouse_)
            *keyFromMouse_ = false;
        keyReady_ = true;
    }
    TKeyHandlerGuard(const TKeyHandlerGuard&) = delete;
    TKeyHandlerGuard& operator=(const TKeyHandlerGuard&) = delete;

private:
    bool& keyReady_;
    bool* keyFromMouse_;
};

// A mouse action that stands for a key (a click on a drawn button, a double
// click in a list): sets KeyReleased, sends the key through the main window's
// key handler with form as sender, and sets KeyReleased again.
void SendKeyAsMouseAction(TScreenHost& host, QObject* form, uint16_t key);
