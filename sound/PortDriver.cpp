#include "sound/PortDriver.h"

#include "sound/PcSpeakerPorts.h"

bool PortDriverLoaded = false;

namespace {

constexpr uint16_t SpeakerControlPort = 0x61; // bit 0: timer 2 gate, bit 1: speaker data
constexpr uint16_t TimerModePort = 0x43;
constexpr uint16_t Timer2Port = 0x42;
constexpr uint32_t TimerClock = 1193181;

std::unique_ptr<TPortBus> Driver;
TPortDriverOpener Opener = OpenPcSpeakerPorts;

} // namespace

void SetPortDriverOpener(TPortDriverOpener opener)
{
    Opener = std::move(opener);
}

bool LoadPortDriver()
{
    PortDriverLoaded = false;
    try {
        Driver = Opener ? Opener() : nullptr;
    } catch (...) {
        Driver = nullptr;
    }
    PortDriverLoaded = Driver != nullptr;
    if (PortDriverLoaded)
        SpeakerOff();
    return PortDriverLoaded;
}

void FreePortDriver()
{
    Driver = nullptr;
    PortDriverLoaded = false;
}

uint16_t PortIn(uint16_t port)
{
    uint16_t result = 0;
    try {
        if (PortDriverLoaded && Driver)
            result = Driver->Inp32(port);
    } catch (...) {
        result = 0;
    }
    return result;
}

void PortOut(uint16_t port, uint16_t value)
{
    try {
        if (PortDriverLoaded && Driver)
            Driver->Out32(port, value);
    } catch (...) {
    }
}

void SpeakerTone(uint16_t frequency)
{
    if (frequency < 19)
        return;
    const uint32_t divisor = TimerClock / frequency;
    const uint16_t status = PortIn(SpeakerControlPort);
    if ((status & 0x03) == 0) {
        PortOut(SpeakerControlPort, status | 0x03);
        PortOut(TimerModePort, 0xB6); // timer 2, low then high byte, square wave, binary
    }
    PortOut(Timer2Port, divisor & 0xFF);
    PortOut(Timer2Port, (divisor >> 8) & 0xFF);
}

void SpeakerOff()
{
    PortOut(SpeakerControlPort, PortIn(SpeakerControlPort) & 0xFC);
}
