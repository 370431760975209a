#pragma once

#include <cstdint>

// Raised while a sound signal plays; the main window drops key presses then.
extern uint8_t SoundBusy;
