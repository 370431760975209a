#include "sound/PortDriver.h"

#include "sound/PcSpeakerPorts.h"
#include "toolkit/Logging.h"

#include <exception>
#include <utility>

bool PortDriverLoaded = false;

namespace {

constexpr uint16_t SpeakerControlPort = 0x61; // bit 0: timer 2 gate, bit 1: speaker data
constexpr uint16_t TimerModePort = 0x43;
constexpr uint16_t Timer2Port = 0x42;
constexpr uint32_t TimerClock = 1193181;

std::unique_ptr<TPortBus> Driver;
TPortDriverOpener Opener = OpenPcSpeakerPorts;

// A port access that fails would fail again at every tone of every signal;
// only the first failure is noted.
void PortAccessFailed(const char* reason)
{
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcSound) << "PC-speaker port access failed:" << reason;
}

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
        if (!Driver)
            qCDebug(lcSound) << "no PC-speaker tone device; signals set for the speaker play as beeps";
    } catch (const std::exception& e) {
        Driver = nullptr;
        qCWarning(lcSound) << "cannot open the PC-speaker tone device:" << e.what();
    } catch (...) {
        Driver = nullptr;
        qCWarning(lcSound) << "cannot open the PC-speaker tone device";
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
    } catch (const std::exception& e) {
        result = 0;
        PortAccessFailed(e.what());
    } catch (...) {
        result = 0;
        PortAccessFailed("unknown error");
    }
    return result;
}

void PortOut(uint16_t port, uint16_t value)
{
    try {
        if (PortDriverLoaded && Driver)
            Driver->Out32(port, value);
    } catch (const std::exception& e) {
        PortAccessFailed(e.what());
    } catch (...) {
        PortAccessFailed("unknown error");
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
