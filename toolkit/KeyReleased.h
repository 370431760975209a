#pragma once

#include "toolkit/VirtualKeys.h"

#include <cstdint>

namespace dorvela {

// Set by every key-up handler of the screens; a key-down handler acts on
// Enter or Escape only while it is set and clears it, so holding such a key
// acts once. Starts set.
extern uint8_t keyReleased;

// The check at the top of a screen's key-down handler: Enter and Escape pass
// only while KeyReleased is set, and clear it; every other key passes.
bool takeKeyRelease(uint16_t key);

} // namespace dorvela
