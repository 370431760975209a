#include "toolkit/KeyReleased.h"

uint8_t KeyReleased = 1;
