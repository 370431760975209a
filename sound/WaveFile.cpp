#include "sound/WaveFile.h"

namespace {

uint32_t Le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

uint16_t Le16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint16_t(p[0] | (p[1] << 8));
}

} // namespace

std::optional<TWaveSound> ParseWave(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    TWaveSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    while (file.size() - at >= 8) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = Le32(file, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = file.size() - body;
        if (id == "fmt ") {
            if (size < 16 || size > available)
                return std::nullopt;
            if (Le16(file, body) != 1) // PCM
                return std::nullopt;
            sound.Channels = Le16(file, body + 2);
            sound.SampleRate = Le32(file, body + 4);
            sound.BitsPerSample = Le16(file, body + 14);
            if (sound.Channels < 1 || sound.Channels > 8 || sound.SampleRate < 1000 || sound.SampleRate > 192000
                || (sound.BitsPerSample != 8 && sound.BitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const qsizetype frame = qsizetype(sound.Channels) * (sound.BitsPerSample / 8);
            const qsizetype data = std::min(size, available);
            sound.DataOffset = body;
            sound.DataSize = data - data % frame;
            return sound;
        }
        if (size > available)
            return std::nullopt;
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
