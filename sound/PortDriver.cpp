#include "sound/PortDriver.h"

#include "sound/PcSpeakerPorts.h"
#include "toolkit/Logging.h"

#include <exception>
#include <utility>

namespace dorvela {

bool portDriverLoaded = false;

namespace {

constexpr uint16_t SpeakerControlPort = 0x61; // bit 0: timer 2 gate, bit 1: speaker data
constexpr uint16_t TimerModePort = 0x43;
constexpr uint16_t Timer2Port = 0x42;
constexpr uint32_t TimerClock = 1193181;

std::unique_ptr<PortBus> driver;
PortDriverOpener opener = openPcSpeakerPorts;

// A port access that fails would fail again at every tone of every signal;
// only the first failure is noted.
void portAccessFailed(const char* reason)
{
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcSound) << "PC-speaker port access failed:" << reason;
}

} // namespace

void setPortDriverOpener(PortDriverOpener newOpener)
{
    opener = std::move(newOpener);
}

bool loadPortDriver()
{
    portDriverLoaded = false;
    try {
        driver = opener ? opener() : nullptr;
        if (!driver)
            qCDebug(lcSound) << "no PC-speaker tone device; signals set for the speaker play as beeps";
    } catch (const std::exception& e) {
        driver = nullptr;
        qCWarning(lcSound) << "cannot open the PC-speaker tone device:" << e.what();
    } catch (...) {
        driver = nullptr;
        qCWarning(lcSound) << "cannot open the PC-speaker tone device";
    }
    portDriverLoaded = driver != nullptr;
    if (portDriverLoaded)
        speakerOff();
    return portDriverLoaded;
}

void freePortDriver()
{
    driver = nullptr;
    portDriverLoaded = false;
}

uint16_t portIn(uint16_t port)
{
    uint16_t result = 0;
    try {
        if (portDriverLoaded && driver)
            result = driver->inp32(port);
    } catch (const std::exception& e) {
        result = 0;
        portAccessFailed(e.what());
    } catch (...) {
        result = 0;
        portAccessFailed("unknown error");
    }
    return result;
}

void portOut(uint16_t port, uint16_t value)
{
    try {
        if (portDriverLoaded && driver)
            driver->out32(port, value);
    } catch (const std::exception& e) {
        portAccessFailed(e.what());
    } catch (...) {
        portAccessFailed("unknown error");
    }
}

void speakerTone(uint16_t frequency)
{
    if (frequency < 19)
        return;
    const uint32_t divisor = TimerClock / frequency;
    const uint16_t status = portIn(SpeakerControlPort);
    if ((status & 0x03) == 0) {
        portOut(SpeakerControlPort, status | 0x03);
        portOut(TimerModePort, 0xB6); // timer 2, low then high byte, square wave, binary
    }
    portOut(Timer2Port, divisor & 0xFF);
    portOut(Timer2Port, (divisor >> 8) & 0xFF);
}

void speakerOff()
{
    portOut(SpeakerControlPort, portIn(SpeakerControlPort) & 0xFC);
}

} // namespace dorvela
