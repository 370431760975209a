// bpf: the picture maker's tool for picture files (*.BPF).
//
//   bpf pack <input.png|input.bmp> <output.BPF>
//   bpf unpack <input.BPF> <output.png>
//   bpf check <file.BPF>...
//
// The keystream of a picture file comes from its own file name, so a file
// must be packed under the name the program will load it by (case aside).
#include "toolkit/CommandLine.h"

#include "toolkit/BitmapDecoder.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/PngEncoder.h"
#include "toolkit/ScrambledPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  bpf pack <input.png|input.bmp> <output.BPF>\n"
    "      Scrambles a PNG image or a Windows bitmap into a picture file. The\n"
    "      output's file name decides the keystream: pack under the name the\n"
    "      program loads (letter case does not matter).\n"
    "  bpf unpack <input.BPF> <output.png>\n"
    "      Unscrambles a picture file and writes its picture as a PNG image.\n"
    "  bpf check <file.BPF>...\n"
    "      Prints the kind and size of each picture file, or why it fails.\n"
    "  bpf --help | --version\n"
    "      Shows this text, or the version.\n"
    "Exit status: 0 on success, 1 when a file fails, 2 on wrong usage.\n";

const uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const QString& path, const std::string& why)
{
    std::fprintf(stderr, "bpf: %s: %s\n", qPrintable(path), why.c_str());
    return 1;
}

std::span<const uint8_t> Bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

bool ReadWhole(const QString& path, QByteArray& bytes, std::string& error)
{
    if (!QFileInfo(path).isFile()) {
        error = "no such file";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, std::string& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

std::string SizeText(const TRgbaImage& image)
{
    return std::to_string(image.Width) + " x " + std::to_string(image.Height);
}

int Pack(const QString& input, const QString& output)
{
    QByteArray body;
    std::string error;
    if (!ReadWhole(input, body, error))
        return Fail(input, error);

    TPictureKind kind;
    TRgbaImage image;
    if (body.size() >= 8 && std::memcmp(body.constData(), kPngMagic, 8) == 0) {
        kind = TPictureKind::Png;
        if (!DecodePng(Bytes(body), image, error))
            return Fail(input, "PNG does not decode: " + error);
    } else if (body.startsWith("BM")) {
        kind = TPictureKind::Bitmap;
        if (!DecodeBitmap(Bytes(body), image, error))
            return Fail(input, "bitmap does not decode: " + error);
    } else {
        return Fail(input, "neither a PNG image nor a Windows bitmap");
    }

    const std::optional<QByteArray> packed = PackPictureFile(kind, body, output, PictureFormat::PictureKey);
    if (!packed)
        return Fail(output, "the file name has characters outside Windows-1251");
    if (!WriteWhole(output, *packed, error))
        return Fail(output, error);
    return 0;
}

// Reads and decodes a picture file; false with the reason when it fails.
bool Open(const QString& path, TPictureFileContent& content, std::string& error)
{
    QByteArray bytes;
    if (!ReadWhole(path, bytes, error))
        return false;
    content = ReadPictureFile(std::move(bytes), path, PictureFormat::PictureKey);
    switch (content.Status) {
    case TPictureFileContent::TStatus::Unrecognised:
        error = "not a picture file: " + content.Error;
        return false;
    case TPictureFileContent::TStatus::Undecodable:
        error = std::string(content.Kind == TPictureKind::Png ? "PNG" : "bitmap")
              + " body does not decode (damaged, or made for another file name): " + content.Error;
        return false;
    case TPictureFileContent::TStatus::Decoded:
        break;
    }
    return true;
}

int Unpack(const QString& input, const QString& output)
{
    TPictureFileContent content;
    std::string error;
    if (!Open(input, content, error))
        return Fail(input, error);

    QByteArray png;
    if (content.Kind == TPictureKind::Png) {
        png = content.Body; // the original PNG, byte for byte
    } else if (content.Image.IsEmpty()) {
        return Fail(input, "empty bitmap, nothing to write");
    } else if (!EncodePng(content.Image, png, error)) {
        return Fail(output, error);
    }
    if (!WriteWhole(output, png, error))
        return Fail(output, error);
    return 0;
}

int Check(const QStringList& files)
{
    int status = 0;
    for (const QString& path : files) {
        TPictureFileContent content;
        std::string error;
        if (!Open(path, content, error)) {
            std::printf("%s: error: %s\n", qPrintable(path), error.c_str());
            status = 1;
            continue;
        }
        const char* kind = content.Kind == TPictureKind::Png ? "PNG" : "bitmap";
        if (content.Image.IsEmpty())
            std::printf("%s: %s, empty\n", qPrintable(path), kind);
        else
            std::printf("%s: %s %s%s\n", qPrintable(path), kind, SizeText(content.Image).c_str(),
                        content.Image.HasAlpha ? " with alpha" : "");
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);

    const TCommandLineRequest request = CommandLineRequestOf(argc, argv);
    if (request != TCommandLineRequest::None)
        return AnswerCommandLineRequest(request, ProgramName(argv[0]), kUsage);
    if (args.size() == 3 && args[0] == QStringLiteral("pack"))
        return Pack(args[1], args[2]);
    if (args.size() == 3 && args[0] == QStringLiteral("unpack"))
        return Unpack(args[1], args[2]);
    if (args.size() >= 2 && args[0] == QStringLiteral("check"))
        return Check(args.mid(1));
    return Usage();
}
