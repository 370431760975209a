#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dorvela {

// Constants of the picture file format (*.BPF). The quiz program reads the
// files and the bpf tool writes them; both take every value from here, so a
// change here needs every picture file made again.
//
// A picture file is a 7-byte kind signature followed by the scrambled body,
// a complete PNG file or a complete Windows bitmap file. The body is XOR'ed
// with a keystream seeded from the file's own name.
namespace PictureFormat {

// The key every caller passes to the loader.
inline constexpr uint16_t PictureKey = 0xD7A1;

// XOR'ed into the initial name-hash register and into the finished hash.
inline constexpr uint16_t NameHashConstant = 0x3E95;
inline constexpr uint16_t SeedConstant = 0xB24C;

// Each kind signature is the first seven draws of the generator seeded
// with the kind's seed, XOR'ed with the kind's table.
inline constexpr size_t SignatureSize = 7;
using Signature = std::array<uint8_t, SignatureSize>;

inline constexpr uint32_t PngKindSeed = 0x6F1D2A47;
inline constexpr Signature PngKindTable{0x4B, 0xE2, 0x17, 0xA9, 0x5C, 0x30, 0xD6};

inline constexpr uint32_t BitmapKindSeed = 0x19C8E3B5;
inline constexpr Signature BitmapKindTable{0x91, 0x2F, 0x6A, 0xC4, 0x0B, 0x7E, 0xB8};

// The generator: state = state * Multiplier + 1 (mod 2^32); a draw is the
// upper word of state * DrawRange, so it is never 255.
inline constexpr uint32_t GeneratorMultiplier = 134775813;
inline constexpr uint32_t DrawRange = 255;

// The body is unscrambled through a work block of this size.
inline constexpr size_t BlockSize = 32768;

// Name hash: the update step of CRC-16/ARC.
inline constexpr uint16_t NameHashPolynomial = 0xA001;

// Decoded pictures larger than this fail instead of exhausting memory.
inline constexpr int32_t MaxSide = 16384;
inline constexpr uint64_t MaxPixelBytes = uint64_t(256) << 20;

} // namespace PictureFormat

} // namespace dorvela
