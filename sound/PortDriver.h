#pragma once

#include "sound/PortBus.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace dorvela {

// True while a port driver is loaded; the speaker form of the signals needs it.
extern bool portDriverLoaded;

// Loads the port driver of the PC speaker (the kernel's PC-speaker input
// device behind a model of the timer and speaker ports) and silences a
// speaker left sounding. Returns PortDriverLoaded.
bool loadPortDriver();
// Releases the driver.
void freePortDriver();

// What LoadPortDriver opens; tests put a recording bus in its place. An opener
// returns nothing when there is no driver to load.
using PortDriverOpener = std::function<std::unique_ptr<PortBus>()>;
void setPortDriverOpener(PortDriverOpener opener);

// Port access through the driver. Without it nothing is written and reads
// give 0; errors are swallowed.
uint16_t portIn(uint16_t port);
void portOut(uint16_t port, uint16_t value);

// Starts or retunes the speaker tone (nothing below 19 Hz) and returns at once.
void speakerTone(uint16_t frequency);
// Silences the speaker.
void speakerOff();

} // namespace dorvela
