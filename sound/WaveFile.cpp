/*
 * Locates the samples of a RIFF WAVE file held in memory without copying them. After checking the
 * 12-byte header, parseWave walks the chunks, takes the format from "fmt " and returns at the
 * first "data" chunk, so the format has to come before it. le32 and le16 leave bounds to their
 * caller.
 */
#include "sound/WaveFile.h"

namespace dorvela {

namespace {

uint32_t le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    // The top byte is widened to unsigned first, since 0x80 shifted by 24 does not fit a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

uint16_t le16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint16_t(p[0] | (p[1] << 8));
}

} // namespace

std::optional<WaveSound> parseWave(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    while (file.size() - at >= 8) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = le32(file, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = file.size() - body;
        if (id == "fmt ") {
            if (size < 16 || size > available)
                return std::nullopt;
            if (le16(file, body) != 1) // PCM
                return std::nullopt;
            sound.channels = le16(file, body + 2);
            sound.sampleRate = le32(file, body + 4);
            sound.bitsPerSample = le16(file, body + 14);
            if (sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 1000 || sound.sampleRate > 192000
                || (sound.bitsPerSample != 8 && sound.bitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const qsizetype frame = qsizetype(sound.channels) * (sound.bitsPerSample / 8);
            const qsizetype data = std::min(size, available);
            sound.dataOffset = body;
            // Drops a partial last frame: 16-bit stereo has 4-byte frames, so 4099 bytes become
            // 4096.
            sound.dataSize = data - data % frame;
            return sound;
        }
        if (size > available)
            return std::nullopt;
        // An odd-sized chunk is followed by a pad byte its size does not count: size 5 moves on by
        // 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace dorvela
