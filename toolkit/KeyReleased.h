#pragma once

#include <cstdint>

// Set by every key-up handler of the screens; a key-down handler acts on
// Enter or Escape only while it is set and clears it, so holding such a key
// acts once. Starts set.
extern uint8_t KeyReleased;
