#pragma once

#include "sound/PortBus.h"

#include <functional>
#include <memory>

namespace dorvela {

// A model of the PC's speaker control port (0x61) and of timer 2 (mode port
// 0x43, counter port 0x42). Whenever the gate and data bits of port 0x61 are
// both set and the timer holds a count, the tone of that count sounds through
// the tone output; otherwise it is silenced.
class PcSpeakerPorts final : public PortBus {
public:
    // Sounds the given frequency in hertz; 0 silences.
    using ToneOutput = std::function<void(int hz)>;

    explicit PcSpeakerPorts(ToneOutput tone);
    ~PcSpeakerPorts() override;

    uint16_t inp32(uint16_t port) override;
    void out32(uint16_t port, uint16_t data) override;

private:
    void update();

    ToneOutput tone_;
    uint8_t control_ = 0;    // port 0x61
    uint8_t accessMode_ = 3; // 1: low byte only, 2: high byte only, 3: low then high
    bool highByteNext_ = false;
    uint8_t pendingLow_ = 0;
    uint32_t count_ = 0;     // 0 until a count is loaded
    int sounding_ = 0;
};

// The model over the kernel's PC-speaker input device (an event device that
// takes tones), or nothing when no such device exists or it is not writable.
std::unique_ptr<PortBus> openPcSpeakerPorts();

} // namespace dorvela
