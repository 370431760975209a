/*
 * Drives the PC speaker by reading and writing ports on a bus that load gets from the opener.
 * speakerTone and speakerOff go through portIn and portOut, which do nothing without a bus and
 * catch what the bus throws. The state of the speaker is read back from the control port and not
 * kept here.
 */
#include "sound/PortDriver.h"

#include "sound/PcSpeakerPorts.h"
#include "toolkit/Logging.h"

#include <exception>
#include <utility>

namespace dorvela {

namespace {

constexpr uint16_t SpeakerControlPort = 0x61; // bit 0: timer 2 gate, bit 1: speaker data
constexpr uint16_t TimerModePort = 0x43;
constexpr uint16_t Timer2Port = 0x42;
constexpr uint32_t TimerClock = 1193181;

} // namespace

PortDriver::PortDriver()
    : PortDriver(openPcSpeakerPorts)
{
}

PortDriver::PortDriver(PortDriverOpener opener)
    : opener_(std::move(opener))
{
}

// A port access that fails would fail again at every tone of every signal;
// only the first failure is noted.
void PortDriver::accessFailed(const char* reason)
{
    // Neither load nor release resets the flag, so it holds for the life of the object.
    if (!std::exchange(accessFailureNoted_, true))
        qCWarning(lcSound) << "PC-speaker port access failed:" << reason;
}

bool PortDriver::load()
{
    try {
        driver_ = opener_ ? opener_() : nullptr;
        if (!driver_)
            qCDebug(lcSound) << "no PC-speaker tone device; signals set for the speaker play as beeps";
    } catch (const std::exception& e) {
        driver_ = nullptr;
        qCWarning(lcSound) << "cannot open the PC-speaker tone device:" << e.what();
    } catch (...) {
        driver_ = nullptr;
        qCWarning(lcSound) << "cannot open the PC-speaker tone device";
    }
    if (loaded())
        speakerOff();
    return loaded();
}

void PortDriver::release()
{
    // Destroying a PcSpeakerPorts also ends a tone that still sounds.
    driver_ = nullptr;
}

uint16_t PortDriver::portIn(uint16_t port)
{
    uint16_t result = 0;
    try {
        if (driver_)
            result = driver_->inp32(port);
    } catch (const std::exception& e) {
        result = 0;
        accessFailed(e.what());
    } catch (...) {
        result = 0;
        accessFailed("unknown error");
    }
    return result;
}

void PortDriver::portOut(uint16_t port, uint16_t value)
{
    try {
        if (driver_)
            driver_->out32(port, value);
    } catch (const std::exception& e) {
        accessFailed(e.what());
    } catch (...) {
        accessFailed("unknown error");
    }
}

void PortDriver::speakerTone(uint16_t frequency)
{
    // The divisor must fit the timer's 16 bits: 19 Hz gives 62799, but 18 Hz would give 66287. The
    // check also keeps 0 out of the division.
    if (frequency < 19)
        return;
    const uint32_t divisor = TimerClock / frequency;
    const uint16_t status = portIn(SpeakerControlPort);
    // With the speaker already on, the mode write is skipped. It would clear the count and so
    // break the sound between two notes.
    if ((status & 0x03) == 0) {
        portOut(SpeakerControlPort, status | 0x03);
        portOut(TimerModePort, 0xB6); // timer 2, low then high byte, square wave, binary
    }
    // The low byte goes first, as the mode 0xB6 demands. For 800 Hz the divisor is 1491 = 0x05D3,
    // sent as 0xD3 and then 0x05.
    portOut(Timer2Port, divisor & 0xFF);
    portOut(Timer2Port, (divisor >> 8) & 0xFF);
}

void PortDriver::speakerOff()
{
    // Clearing both bits also makes the next speakerTone set up the timer again. The other control
    // bits stay.
    portOut(SpeakerControlPort, portIn(SpeakerControlPort) & 0xFC);
}

} // namespace dorvela
