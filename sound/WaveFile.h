#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The PCM sound of a RIFF WAVE file: its format and where its samples lie.
struct TWaveSound {
    uint16_t Channels = 0;
    uint32_t SampleRate = 0;
    uint16_t BitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)
    qsizetype DataOffset = 0;   // of the samples in the file
    qsizetype DataSize = 0;     // whole frames only, within the file
};

// Reads the header of an uncompressed PCM RIFF WAVE file. Anything else, or a
// file whose chunks run past its end, gives nothing; a data chunk longer than
// the file is cut to what is there.
std::optional<TWaveSound> ParseWave(const QByteArray& file);
