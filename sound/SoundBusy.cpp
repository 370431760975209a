/*
 * Gives the flag its one storage; it starts lowered, at 0.
 */
#include "sound/SoundBusy.h"

uint8_t SoundBusy = 0;
