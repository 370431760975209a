#pragma once

#include "sound/PortBus.h"

#include <functional>
#include <memory>

// A model of the PC's speaker control port (0x61) and of timer 2 (mode port
// 0x43, counter port 0x42). Whenever the gate and data bits of port 0x61 are
// both set and the timer holds a count, the tone of that count sounds through
// the tone output; otherwise it is silenced.
class TPcSpeakerPorts final : public TPortBus {
public:
    // Sounds the given frequency in hertz; 0 silences.
    using ToneOutput = std::function<void(int hz)>;

    explicit TPcSpeakerPorts(ToneOutput tone);
    ~TPcSpeakerPorts() override;

    uint16_t Inp32(uint16_t port) override;
    void Out32(uint16_t port, uint16_t data) override;

private:
    void Update();

    ToneOutput Tone;
    uint8_t Control = 0;    // port 0x61
    uint8_t AccessMode = 3; // 1: low byte only, 2: high byte only, 3: low then high
    bool HighByteNext = false;
    uint8_t PendingLow = 0;
    uint32_t Count = 0;     // 0 until a count is loaded
    int Sounding = 0;
};

// The model over the kernel's PC-speaker input device (an event device that
// takes tones), or nothing when no such device exists or it is not writable.
std::unique_ptr<TPortBus> OpenPcSpeakerPorts();
