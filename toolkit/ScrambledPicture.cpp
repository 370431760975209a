/*
 * Reads and writes picture files made of a kind signature followed by a body XORed with a
 * keystream. The stream's seed comes from a hash of the file's name and a key, so a file has to be
 * read under the name it was packed for. Reading takes two steps: readPictureFileAt fetches,
 * unscrambles and decodes without touching a Picture, then takePictureRead applies the result and
 * logs a failure. An unrecognised file leaves the target as it was, an undecodable one empties it.
 */
#include "toolkit/ScrambledPicture.h"

#include "toolkit/BitmapDecoder.h"
#include "toolkit/CodePage.h"
#include "toolkit/Logging.h"
#include "toolkit/PngDecoder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace dorvela {

using namespace PictureFormat;

namespace {

// k steps of the generator at once: state * Mul + Add.
struct Jump {
    uint32_t mul = 1;
    uint32_t add = 0;
};

// Composes single steps s * M + 1 into one. Two steps give mul = M * M and add = M + 1, modulo
// 2^32 through unsigned wrap-around.
constexpr Jump jumpOf(int steps)
{
    Jump j;
    for (int i = 0; i < steps; ++i) {
        j.mul *= GeneratorMultiplier;
        j.add = j.add * GeneratorMultiplier + 1;
    }
    return j;
}

static_assert(DrawRange == 255, "the bulk draw below computes state * 255");
constexpr int kLanes = 16;
constexpr Jump kLaneJump = jumpOf(kLanes);

// A view without ownership: the array must outlive it and stay unmodified meanwhile.
std::span<const uint8_t> bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

// Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
QString lastComponent(const QString& fileName)
{
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

} // namespace

// XORs data with the next size draws, so a second run from the same seed restores it. The state
// carries over between calls, which lets unscrambleInPlace split one stream into blocks. Inputs
// under 32 bytes skip the lanes and go through next() alone.
void PictureRandom::apply(uint8_t* data, size_t size)
{
    size_t i = 0;
    if (size >= 2 * kLanes) {
        // Lane j makes draws j, j + kLanes, j + 2 * kLanes, ...: the same
        // sequence as drawing one at a time, without one long chain of
        // dependent multiplies.
        uint32_t lanes[kLanes];
        uint32_t s = state_;
        for (uint32_t& lane : lanes) {
            s = s * GeneratorMultiplier + 1;
            lane = s;
        }
        for (; i + kLanes <= size; i += kLanes) {
            // The last lane is the state after this block's 16 draws; the tail loop or the next
            // call goes on from there.
            state_ = lanes[kLanes - 1];
            // For a lane of 0x01000000 the top byte is 1 and the borrow 1, which gives 0: the
            // product 0xFF000000 has nothing in its upper word.
            for (int j = 0; j < kLanes; ++j) {
                // The upper word of lane * 255 = lane * 256 - lane, in
                // 32-bit arithmetic: the top byte, less one on a borrow.
                data[i + j] ^= uint8_t((lanes[j] >> 24) - ((lanes[j] << 8) < lanes[j]));
                lanes[j] = lanes[j] * kLaneJump.mul + kLaneJump.add;
            }
        }
    }
    for (; i < size; ++i)
        data[i] ^= next();
}

// The tables are kept XORed with the draws of their kind's seed; applying the same draws again
// gives the signature as it stands in a file.
Signature kindSignature(PictureKind kind)
{
    const bool png = kind == PictureKind::Png;
    PictureRandom random(png ? PngKindSeed : BitmapKindSeed);
    Signature signature = png ? PngKindTable : BitmapKindTable;
    random.apply(signature.data(), signature.size());
    return signature;
}

std::optional<PictureKind> kindOfHeader(std::span<const uint8_t> file)
{
    // Needed because std::equal below reads a whole signature from file without checking where it
    // ends.
    if (file.size() < SignatureSize)
        return std::nullopt;
    for (PictureKind kind : {PictureKind::Png, PictureKind::Bitmap}) {
        const Signature signature = kindSignature(kind);
        if (std::equal(signature.begin(), signature.end(), file.begin()))
            return kind;
    }
    return std::nullopt;
}

// A bitwise CRC-16, lowest bit first, starting from key ^ NameHashConstant, which is also the
// result for an empty name. ASCII small letters count as capitals, so a.png and A.PNG hash alike;
// bytes outside a to z, Cyrillic letters included, go in unchanged.
uint16_t nameHashOfBytes(std::span<const uint8_t> name, uint16_t key)
{
    uint16_t crc = key ^ NameHashConstant;
    for (uint8_t byte : name) {
        if (byte >= 'a' && byte <= 'z')
            byte = uint8_t(byte - 'a' + 'A');
        for (int bit = 0; bit < 8; ++bit) {
            if ((crc ^ byte) & 1)
                crc = uint16_t((crc >> 1) ^ NameHashPolynomial);
            else
                crc >>= 1;
            byte >>= 1;
        }
    }
    return crc;
}

// The folder takes no part in the hash, so a file can move between folders and still be read.
std::optional<uint16_t> pictureNameHash(const QString& fileName, uint16_t key)
{
    const std::optional<QByteArray> name = toWindows1251(lastComponent(fileName));
    if (!name)
        return std::nullopt;
    return nameHashOfBytes(bytes(*name), key);
}

// Unscrambles the body and moves it down over the signature in one pass. A block is written
// SignatureSize bytes before the place it was read from, so it cannot overwrite bytes still to be
// read. A file of just the signature makes an empty block, but then the loop is not entered and
// the result is empty.
void unscrambleInPlace(QByteArray& file, uint32_t seed)
{
    const size_t size = size_t(file.size());
    if (size < SignatureSize) {
        file.clear();
        return;
    }
    PictureRandom random(seed);
    uint8_t* data = reinterpret_cast<uint8_t*>(file.data());
    std::vector<uint8_t> block(std::min(BlockSize, size - SignatureSize));
    for (size_t read = SignatureSize; read < size; read += block.size()) {
        const size_t n = std::min(block.size(), size - read);
        std::memcpy(block.data(), data + read, n);
        random.apply(block.data(), n);
        std::memcpy(data + read - SignatureSize, block.data(), n);
    }
    file.truncate(qsizetype(size - SignatureSize));
}

PictureFileContent readPictureFile(QByteArray file, const QString& fileName, uint16_t key,
                                   const PictureRecognised& recognised)
{
    PictureFileContent content;
    const std::optional<PictureKind> kind = kindOfHeader(bytes(file));
    if (!kind) {
        content.error = file.size() < qsizetype(SignatureSize) ? "shorter than the 7-byte signature"
                                                               : "no picture file signature";
        return content;
    }
    const std::optional<uint16_t> nameHash = pictureNameHash(fileName, key);
    if (!nameHash) {
        content.error = "file name has characters outside Windows-1251";
        return content;
    }
    content.kind = *kind;
    // Set before decoding, so a decoder that fails or throws leaves the right status behind.
    content.status = PictureFileContent::Status::Undecodable;
    // Called before the decoder takes memory for the new pixels, so the caller can free an old
    // picture first. It runs outside the try, so its exceptions reach the caller.
    if (recognised)
        recognised();
    try {
        unscrambleInPlace(file, keystreamSeed(*nameHash));
        content.body = std::move(file);
        const std::span<const uint8_t> body = bytes(content.body);
        const bool decoded = *kind == PictureKind::Png ? decodePng(body, content.image, content.error)
                                                        : decodeBitmap(body, content.image, content.error);
        if (decoded)
            content.status = PictureFileContent::Status::Decoded;
    } catch (const std::exception& e) {
        // A failed allocation, for example, ends here as an undecodable file with an empty image.
        content.image = {};
        content.error = e.what();
    }
    return content;
}

namespace {

// Loads a recognised and decoded file into picture; the reason of a failure
// goes to failure.
bool takeContent(Picture& picture, PictureFileContent content, std::string& failure)
{
    switch (content.status) {
    case PictureFileContent::Status::Unrecognised:
        failure = std::move(content.error);
        return false;
    case PictureFileContent::Status::Undecodable:
        picture.clear();
        failure = std::move(content.error);
        return false;
    case PictureFileContent::Status::Decoded:
        break;
    }
    picture.graphic = content.kind == PictureKind::Png ? Picture::Graphic::Png : Picture::Graphic::Bitmap;
    picture.image = std::move(content.image);
    return true;
}

// Returns false so that a caller can log and fail in one statement.
bool failed(const QString& fileName, const std::string& reason)
{
    qCWarning(lcPicture).noquote() << "cannot read picture" << fileName << "-" << QString::fromStdString(reason);
    return false;
}

} // namespace

// The failure reason is dropped here and not logged, unlike in loadScrambledPicture.
bool loadScrambledPictureData(Picture& picture, QByteArray file, const QString& fileName, uint16_t key)
{
    std::string failure;
    return takeContent(picture, readPictureFile(std::move(file), fileName, key), failure);
}

PictureRead readPictureFileAt(const QString& fileName, uint16_t key, const PictureRecognised& recognised)
{
    PictureRead read;
    // Only regular files: a folder, device or pipe of that name is no file.
    if (fileName.isEmpty()) {
        read.failure = "no file name";
        return read;
    }
    if (!QFileInfo(fileName).isFile()) {
        read.failure = "no such file";
        return read;
    }
    QByteArray bytes;
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            read.failure = file.errorString().toStdString();
            return read;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            read.failure = file.errorString().toStdString();
            return read;
        }
    } catch (const std::exception& e) {
        read.failure = e.what();
        return read;
    }
    // Set after a complete read; for the returns above, takePictureRead reports failure and leaves
    // the picture alone.
    read.fileRead = true;
    read.content = readPictureFile(std::move(bytes), fileName, key, recognised);
    return read;
}

bool takePictureRead(Picture& picture, PictureRead read, const QString& fileName)
{
    if (!read.fileRead)
        return failed(fileName, read.failure);
    std::string failure;
    if (!takeContent(picture, std::move(read.content), failure))
        return failed(fileName, failure);
    return true;
}

bool loadScrambledPicture(Picture& picture, const QString& fileName, uint16_t key)
{
    return takePictureRead(picture, readPictureFileAt(fileName, key), fileName);
}

// The reverse of readPictureFile, using the same seed, since XOR undoes itself. fileName must be
// the name the file will be read under, and body is not checked against kind.
std::optional<QByteArray> packPictureFile(PictureKind kind, const QByteArray& body, const QString& fileName,
                                          uint16_t key)
{
    const std::optional<uint16_t> nameHash = pictureNameHash(fileName, key);
    if (!nameHash)
        return std::nullopt;
    const Signature signature = kindSignature(kind);
    QByteArray file(reinterpret_cast<const char*>(signature.data()), qsizetype(signature.size()));
    file.append(body);
    PictureRandom random(keystreamSeed(*nameHash));
    // Starts past the signature, which kindOfHeader compares before any unscrambling.
    random.apply(reinterpret_cast<uint8_t*>(file.data()) + SignatureSize, size_t(body.size()));
    return file;
}

} // namespace dorvela
