#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace dorvela {

// The PCM sound of a RIFF WAVE file: its format and where its samples lie.
struct WaveSound {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)
    qsizetype dataOffset = 0;   // of the samples in the file
    qsizetype dataSize = 0;     // whole frames only, within the file
};

// Reads the header of an uncompressed PCM RIFF WAVE file. Anything else, or a
// file whose chunks run past its end, gives nothing; a data chunk longer than
// the file is cut to what is there.
std::optional<WaveSound> parseWave(const QByteArray& file);

} // namespace dorvela
