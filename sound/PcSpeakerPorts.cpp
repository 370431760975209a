/*
 * Turns byte writes to the speaker and timer ports into tones on a Linux input event device. out32
 * decodes a write into the control byte, the access mode or the count, and update then derives one
 * frequency from that shared state and passes it to the tone output if it has changed.
 * openPcSpeakerPorts looks for an event device that takes tones and ties its descriptor to that
 * output.
 */
#include "sound/PcSpeakerPorts.h"

#include "toolkit/Logging.h"

#include <QDir>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace dorvela {

namespace {

constexpr uint32_t TimerClock = 1193181;

bool hasBit(const unsigned long* bits, int bit)
{
    constexpr int perWord = sizeof(unsigned long) * CHAR_BIT;
    return (bits[bit / perWord] >> (bit % perWord)) & 1UL;
}

// Whether the open event device plays tones.
bool takesTones(int fd)
{
    // The length rounds up to whole words, because the kernel fills the mask as an array of
    // unsigned long and hasBit reads it that way.
    unsigned long types[(EV_MAX + 1 + sizeof(unsigned long) * CHAR_BIT - 1) / (sizeof(unsigned long) * CHAR_BIT)] = {};
    unsigned long sounds[(SND_MAX + 1 + sizeof(unsigned long) * CHAR_BIT - 1) / (sizeof(unsigned long) * CHAR_BIT)] = {};
    if (ioctl(fd, EVIOCGBIT(0, sizeof(types)), types) < 0 || !hasBit(types, EV_SND))
        return false;
    if (ioctl(fd, EVIOCGBIT(EV_SND, sizeof(sounds)), sounds) < 0)
        return false;
    return hasBit(sounds, SND_TONE);
}

void writeTone(int fd, int hz)
{
    input_event event{};
    event.type = EV_SND;
    event.code = SND_TONE;
    event.value = hz;
    if (write(fd, &event, sizeof(event)) == ssize_t(sizeof(event)))
        return;
    // A device that refuses one tone refuses the rest of them too.
    const int error = errno;
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcSound) << "cannot write a tone to the PC-speaker device:" << std::strerror(error);
}

} // namespace

PcSpeakerPorts::PcSpeakerPorts(ToneOutput tone)
    : tone_(std::move(tone))
{
}

// A tone goes on until a 0 is written, so one still sounding has to be ended here, while tone_
// still holds the device open.
PcSpeakerPorts::~PcSpeakerPorts()
{
    if (sounding_ != 0)
        tone_(0);
}

uint16_t PcSpeakerPorts::inp32(uint16_t port)
{
    return port == 0x61 ? control_ : 0;
}

void PcSpeakerPorts::out32(uint16_t port, uint16_t data)
{
    const uint8_t byte = data & 0xFF;
    switch (port) {
    case 0x61:
        control_ = byte;
        break;
    case 0x43: {
        // 0xB6, for example, gives counter 2 and access 3, low byte then high byte. The lower four
        // bits are not looked at.
        const int counter = byte >> 6;
        const int access = (byte >> 4) & 0x03;
        if (counter != 2 || access == 0)
            return; // another timer, or a latch command
        // A control word stops the counter until a new count is loaded.
        accessMode_ = access;
        highByteNext_ = false;
        count_ = 0;
        break;
    }
    case 0x42:
        if (accessMode_ == 1) {
            count_ = byte;
        } else if (accessMode_ == 2) {
            count_ = uint32_t(byte) << 8;
        } else if (!highByteNext_) {
            // Until the high byte arrives, count_ keeps its old value and the old tone goes on, so
            // a half-written count is never heard.
            pendingLow_ = byte;
            highByteNext_ = true;
            return; // the count takes effect with its high byte
        } else {
            // The bytes 0xA9 and 0x04 give 0x04A9 = 1193, which update turns into 1000 Hz.
            count_ = (uint32_t(byte) << 8) | pendingLow_;
            highByteNext_ = false;
        }
        // In count_, 0 means that nothing is loaded, so a loaded 0 needs a value of its own.
        if (count_ == 0)
            count_ = 0x10000; // a loaded 0 counts 65536
        break;
    default:
        return;
    }
    update();
}

void PcSpeakerPorts::update()
{
    const bool on = (control_ & 0x03) == 0x03 && count_ != 0;
    // A loaded count is at most 65536, which gives 18 Hz, so a sounding tone never comes out as 0,
    // the value for silence.
    const int hz = on ? int(TimerClock / count_) : 0;
    if (hz == sounding_)
        return;
    sounding_ = hz;
    tone_(hz);
}

std::unique_ptr<PortBus> openPcSpeakerPorts()
{
    // Device nodes are listed only with QDir::System.
    const QStringList devices = QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("event*")}, QDir::System);
    for (const QString& name : devices) {
        const QByteArray path = QByteArrayLiteral("/dev/input/") + name.toLatin1();
        const int fd = open(path.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (!takesTones(fd)) {
            close(fd);
            continue;
        }
        // std::function needs a callable that can be copied, so the copies share the descriptor
        // and the last one closes it.
        const auto device = std::shared_ptr<int>(new int(fd), [](int* f) {
            close(*f);
            delete f;
        });
        return std::make_unique<PcSpeakerPorts>([device](int hz) { writeTone(*device, hz); });
    }
    return nullptr;
}

} // namespace dorvela
