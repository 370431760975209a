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

namespace {

constexpr uint32_t TimerClock = 1193181;

bool HasBit(const unsigned long* bits, int bit)
{
    constexpr int perWord = sizeof(unsigned long) * CHAR_BIT;
    return (bits[bit / perWord] >> (bit % perWord)) & 1UL;
}

// Whether the open event device plays tones.
bool TakesTones(int fd)
{
    unsigned long types[(EV_MAX + 1 + sizeof(unsigned long) * CHAR_BIT - 1) / (sizeof(unsigned long) * CHAR_BIT)] = {};
    unsigned long sounds[(SND_MAX + 1 + sizeof(unsigned long) * CHAR_BIT - 1) / (sizeof(unsigned long) * CHAR_BIT)] = {};
    if (ioctl(fd, EVIOCGBIT(0, sizeof(types)), types) < 0 || !HasBit(types, EV_SND))
        return false;
    if (ioctl(fd, EVIOCGBIT(EV_SND, sizeof(sounds)), sounds) < 0)
        return false;
    return HasBit(sounds, SND_TONE);
}

void WriteTone(int fd, int hz)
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

TPcSpeakerPorts::TPcSpeakerPorts(ToneOutput tone)
    : Tone(std::move(tone))
{
}

TPcSpeakerPorts::~TPcSpeakerPorts()
{
    if (Sounding != 0)
        Tone(0);
}

uint16_t TPcSpeakerPorts::Inp32(uint16_t port)
{
    return port == 0x61 ? Control : 0;
}

void TPcSpeakerPorts::Out32(uint16_t port, uint16_t data)
{
    const uint8_t byte = data & 0xFF;
    switch (port) {
    case 0x61:
        Control = byte;
        break;
    case 0x43: {
        const int counter = byte >> 6;
        const int access = (byte >> 4) & 0x03;
        if (counter != 2 || access == 0)
            return; // another timer, or a latch command
        // A control word stops the counter until a new count is loaded.
        AccessMode = access;
        HighByteNext = false;
        Count = 0;
        break;
    }
    case 0x42:
        if (AccessMode == 1) {
            Count = byte;
        } else if (AccessMode == 2) {
            Count = uint32_t(byte) << 8;
        } else if (!HighByteNext) {
            PendingLow = byte;
            HighByteNext = true;
            return; // the count takes effect with its high byte
        } else {
            Count = (uint32_t(byte) << 8) | PendingLow;
            HighByteNext = false;
        }
        if (Count == 0)
            Count = 0x10000; // a loaded 0 counts 65536
        break;
    default:
        return;
    }
    Update();
}

void TPcSpeakerPorts::Update()
{
    const bool on = (Control & 0x03) == 0x03 && Count != 0;
    const int hz = on ? int(TimerClock / Count) : 0;
    if (hz == Sounding)
        return;
    Sounding = hz;
    Tone(hz);
}

std::unique_ptr<TPortBus> OpenPcSpeakerPorts()
{
    const QStringList devices = QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("event*")}, QDir::System);
    for (const QString& name : devices) {
        const QByteArray path = QByteArrayLiteral("/dev/input/") + name.toLatin1();
        const int fd = open(path.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (!TakesTones(fd)) {
            close(fd);
            continue;
        }
        const auto device = std::shared_ptr<int>(new int(fd), [](int* f) {
            close(*f);
            delete f;
        });
        return std::make_unique<TPcSpeakerPorts>([device](int hz) { WriteTone(*device, hz); });
    }
    return nullptr;
}
