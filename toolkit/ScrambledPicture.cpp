#include "toolkit/ScrambledPicture.h"

#include "toolkit/BitmapDecoder.h"
#include "toolkit/CodePage.h"
#include "toolkit/Logging.h"
#include "toolkit/PngDecoder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

using namespace PictureFormat;

namespace {

// k steps of the generator at once: state * Mul + Add.
struct Jump {
    uint32_t Mul = 1;
    uint32_t Add = 0;
};

constexpr Jump JumpOf(int steps)
{
    Jump j;
    for (int i = 0; i < steps; ++i) {
        j.Mul *= GeneratorMultiplier;
        j.Add = j.Add * GeneratorMultiplier + 1;
    }
    return j;
}

static_assert(DrawRange == 255, "the bulk draw below computes state * 255");
constexpr int kLanes = 16;
constexpr Jump kLaneJump = JumpOf(kLanes);

std::span<const uint8_t> Bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

QString LastComponent(const QString& fileName)
{
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

} // namespace

void TPictureRandom::Apply(uint8_t* data, size_t size)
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
            state_ = lanes[kLanes - 1];
            for (int j = 0; j < kLanes; ++j) {
                // The upper word of lane * 255 = lane * 256 - lane, in
                // 32-bit arithmetic: the top byte, less one on a borrow.
                data[i + j] ^= uint8_t((lanes[j] >> 24) - ((lanes[j] << 8) < lanes[j]));
                lanes[j] = lanes[j] * kLaneJump.Mul + kLaneJump.Add;
            }
        }
    }
    for (; i < size; ++i)
        data[i] ^= Next();
}

Signature KindSignature(TPictureKind kind)
{
    const bool png = kind == TPictureKind::Png;
    TPictureRandom random(png ? PngKindSeed : BitmapKindSeed);
    Signature signature = png ? PngKindTable : BitmapKindTable;
    random.Apply(signature.data(), signature.size());
    return signature;
}

std::optional<TPictureKind> KindOfHeader(std::span<const uint8_t> file)
{
    if (file.size() < SignatureSize)
        return std::nullopt;
    for (TPictureKind kind : {TPictureKind::Png, TPictureKind::Bitmap}) {
        const Signature signature = KindSignature(kind);
        if (std::equal(signature.begin(), signature.end(), file.begin()))
            return kind;
    }
    return std::nullopt;
}

uint16_t NameHashOfBytes(std::span<const uint8_t> name, uint16_t key)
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

std::optional<uint16_t> PictureNameHash(const QString& fileName, uint16_t key)
{
    const std::optional<QByteArray> name = ToWindows1251(LastComponent(fileName));
    if (!name)
        return std::nullopt;
    return NameHashOfBytes(Bytes(*name), key);
}

void UnscrambleInPlace(QByteArray& file, uint32_t seed)
{
    const size_t size = size_t(file.size());
    if (size < SignatureSize) {
        file.clear();
        return;
    }
    TPictureRandom random(seed);
    uint8_t* data = reinterpret_cast<uint8_t*>(file.data());
    std::vector<uint8_t> block(std::min(BlockSize, size - SignatureSize));
    for (size_t read = SignatureSize; read < size; read += block.size()) {
        const size_t n = std::min(block.size(), size - read);
        std::memcpy(block.data(), data + read, n);
        random.Apply(block.data(), n);
        std::memcpy(data + read - SignatureSize, block.data(), n);
    }
    file.truncate(qsizetype(size - SignatureSize));
}

TPictureFileContent ReadPictureFile(QByteArray file, const QString& fileName, uint16_t key)
{
    TPictureFileContent content;
    const std::optional<TPictureKind> kind = KindOfHeader(Bytes(file));
    if (!kind) {
        content.Error = file.size() < qsizetype(SignatureSize) ? "shorter than the 7-byte signature"
                                                               : "no picture file signature";
        return content;
    }
    const std::optional<uint16_t> nameHash = PictureNameHash(fileName, key);
    if (!nameHash) {
        content.Error = "file name has characters outside Windows-1251";
        return content;
    }
    content.Kind = *kind;
    content.Status = TPictureFileContent::TStatus::Undecodable;
    try {
        UnscrambleInPlace(file, KeystreamSeed(*nameHash));
        content.Body = std::move(file);
        const std::span<const uint8_t> body = Bytes(content.Body);
        const bool decoded = *kind == TPictureKind::Png ? DecodePng(body, content.Image, content.Error)
                                                        : DecodeBitmap(body, content.Image, content.Error);
        if (decoded)
            content.Status = TPictureFileContent::TStatus::Decoded;
    } catch (const std::exception& e) {
        content.Image = {};
        content.Error = e.what();
    }
    return content;
}

namespace {

// Loads a recognised and decoded file into picture; the reason of a failure
// goes to failure.
bool TakeContent(TPicture& picture, TPictureFileContent content, std::string& failure)
{
    switch (content.Status) {
    case TPictureFileContent::TStatus::Unrecognised:
        failure = std::move(content.Error);
        return false;
    case TPictureFileContent::TStatus::Undecodable:
        picture.Clear();
        failure = std::move(content.Error);
        return false;
    case TPictureFileContent::TStatus::Decoded:
        break;
    }
    picture.Graphic = content.Kind == TPictureKind::Png ? TPicture::TGraphic::Png : TPicture::TGraphic::Bitmap;
    picture.Image = std::move(content.Image);
    return true;
}

bool Failed(const QString& fileName, const std::string& reason)
{
    qCWarning(lcPicture).noquote() << "cannot read picture" << fileName << "-" << QString::fromStdString(reason);
    return false;
}

} // namespace

bool LoadScrambledPictureData(TPicture& picture, QByteArray file, const QString& fileName, uint16_t key)
{
    std::string failure;
    return TakeContent(picture, ReadPictureFile(std::move(file), fileName, key), failure);
}

TPictureRead ReadPictureFileAt(const QString& fileName, uint16_t key)
{
    TPictureRead read;
    // Only regular files: a folder, device or pipe of that name is no file.
    if (fileName.isEmpty()) {
        read.Failure = "no file name";
        return read;
    }
    if (!QFileInfo(fileName).isFile()) {
        read.Failure = "no such file";
        return read;
    }
    QByteArray bytes;
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            read.Failure = file.errorString().toStdString();
            return read;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            read.Failure = file.errorString().toStdString();
            return read;
        }
    } catch (const std::exception& e) {
        read.Failure = e.what();
        return read;
    }
    read.FileRead = true;
    read.Content = ReadPictureFile(std::move(bytes), fileName, key);
    return read;
}

bool TakePictureRead(TPicture& picture, TPictureRead read, const QString& fileName)
{
    if (!read.FileRead)
        return Failed(fileName, read.Failure);
    std::string failure;
    if (!TakeContent(picture, std::move(read.Content), failure))
        return Failed(fileName, failure);
    return true;
}

bool LoadScrambledPicture(TPicture& picture, const QString& fileName, uint16_t key)
{
    return TakePictureRead(picture, ReadPictureFileAt(fileName, key), fileName);
}

std::optional<QByteArray> PackPictureFile(TPictureKind kind, const QByteArray& body, const QString& fileName,
                                          uint16_t key)
{
    const std::optional<uint16_t> nameHash = PictureNameHash(fileName, key);
    if (!nameHash)
        return std::nullopt;
    const Signature signature = KindSignature(kind);
    QByteArray file(reinterpret_cast<const char*>(signature.data()), qsizetype(signature.size()));
    file.append(body);
    TPictureRandom random(KeystreamSeed(*nameHash));
    random.Apply(reinterpret_cast<uint8_t*>(file.data()) + SignatureSize, size_t(body.size()));
    return file;
}
