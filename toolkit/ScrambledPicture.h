#pragma once

#include "toolkit/Picture.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/RgbaImage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace dorvela {

// The two kinds of picture file body.
enum class PictureKind { Png, Bitmap };

// The generator of the keystream and the signatures: a linear congruential
// generator whose draws over 255 serve as bytes (never 255).
class PictureRandom {
public:
    explicit PictureRandom(uint32_t seed)
        : state_(seed)
    {
    }
    uint8_t next()
    {
        state_ = state_ * PictureFormat::GeneratorMultiplier + 1;
        return uint8_t((uint64_t(state_) * PictureFormat::DrawRange) >> 32);
    }
    // XORs each byte with the next draw, in order.
    void apply(uint8_t* data, size_t size);
    uint32_t state() const { return state_; }

private:
    uint32_t state_;
};

// The 7-byte signature that opens a file of this kind.
PictureFormat::Signature kindSignature(PictureKind kind);

// The kind whose signature the first 7 bytes of file are; none when the file
// is shorter or matches neither.
std::optional<PictureKind> kindOfHeader(std::span<const uint8_t> file);

// Hash of a picture name already in Windows-1251 bytes: ASCII letters
// upper-cased, CRC-16/ARC update from key XOR NameHashConstant.
uint16_t nameHashOfBytes(std::span<const uint8_t> name, uint16_t key);

// The name hash of the last path component of fileName; none when that name
// has a character outside Windows-1251.
std::optional<uint16_t> pictureNameHash(const QString& fileName, uint16_t key);

// The generator's starting state for a body: the name hash XOR SeedConstant.
inline uint32_t keystreamSeed(uint16_t nameHash)
{
    return uint16_t(nameHash ^ PictureFormat::SeedConstant);
}

// Unscrambles file (signature and body) in place through one work block,
// each block written 7 bytes before where it was read, and cuts the last
// 7 bytes off, leaving the plain body.
void unscrambleInPlace(QByteArray& file, uint32_t seed);

// What a picture file held in memory turned out to be.
struct PictureFileContent {
    enum class Status {
        Unrecognised, // too short, no known signature, or a name outside Windows-1251
        Undecodable,  // the body does not decode as its kind says
        Decoded,
    };
    Status status = Status::Unrecognised;
    PictureKind kind = PictureKind::Png;
    QByteArray body; // the unscrambled body (once recognised)
    RgbaImage image;
    std::string error;
};

// Called once a file is known to be a picture, before it is decoded: from
// then on the picture it goes to is replaced or emptied, whatever follows.
using PictureRecognised = std::function<void()>;

// Recognises, unscrambles and decodes a whole picture file held in memory;
// fileName (its last component) decides the keystream.
PictureFileContent readPictureFile(QByteArray file, const QString& fileName, uint16_t key,
                                   const PictureRecognised& recognised = {});

// Loads a picture file held in memory into picture, with the result rules of
// LoadScrambledPicture below.
bool loadScrambledPictureData(Picture& picture, QByteArray file, const QString& fileName, uint16_t key);

// A picture file read whole from disk and decoded, not yet given to any
// picture.
struct PictureRead {
    bool fileRead = false; // the file existed and was read whole
    std::string failure;   // why it was not, when it was not
    PictureFileContent content;
};

// Reads and decodes the picture file at fileName. Touches nothing else and
// logs nothing, so it may run on any thread.
PictureRead readPictureFileAt(const QString& fileName, uint16_t key, const PictureRecognised& recognised = {});

// Gives picture what read holds, with the result rules and the log line of
// LoadScrambledPicture below (which is the two steps in one).
bool takePictureRead(Picture& picture, PictureRead read, const QString& fileName);

// Reads the picture file at fileName into picture. True when the file was
// read, recognised and decoded and the picture now shows it. False and the
// picture untouched when the name is empty, no such file exists, it cannot be
// read, or its header is no known signature. False and the picture emptied
// when the body does not decode. A bitmap file with no body gives true and an
// empty bitmap. Shows no message (a failure leaves one line in the picture
// log); never throws.
bool loadScrambledPicture(Picture& picture, const QString& fileName, uint16_t key);

// A picture file of this kind holding body, scrambled for the last component
// of fileName; none when that name has a character outside Windows-1251.
std::optional<QByteArray> packPictureFile(PictureKind kind, const QByteArray& body, const QString& fileName,
                                          uint16_t key);

} // namespace dorvela
