#pragma once

#include "sound/PortBus.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace dorvela {

// What a port driver opens; tests put a recording bus in its place. An opener
// returns nothing when there is no driver to load.
using PortDriverOpener = std::function<std::unique_ptr<PortBus>()>;

// The port driver of the PC speaker: the kernel's PC-speaker input device
// behind a model of the timer and speaker ports. The speaker output of the
// signals needs it loaded.
class PortDriver {
public:
    // Opens the PC speaker's tone device when loaded.
    PortDriver();
    explicit PortDriver(PortDriverOpener opener);

    // Loads the driver and silences a speaker left sounding. Returns
    // loaded().
    bool load();
    // Releases the driver.
    void release();
    bool loaded() const { return driver_ != nullptr; }

    // Port access through the driver. Without it nothing is written and reads
    // give 0; errors are swallowed.
    uint16_t portIn(uint16_t port);
    void portOut(uint16_t port, uint16_t value);

    // Starts or retunes the speaker tone (nothing below 19 Hz) and returns at once.
    void speakerTone(uint16_t frequency);
    // Silences the speaker.
    void speakerOff();

private:
    void accessFailed(const char* reason);

    PortDriverOpener opener_;
    std::unique_ptr<PortBus> driver_;
    bool accessFailureNoted_ = false;
};

} // namespace dorvela
