// dorvela-bpf (bpf in the build): the picture maker's tool for picture files (*.BPF).
//
//   bpf pack <input.png|input.bmp> <output.BPF>
//   bpf unpack <input.BPF> <output.png>
//   bpf check <file.BPF>...
//
// The keystream of a picture file comes from its own file name, so a file
// must be packed under the name the program will load it by (case aside).
#include "toolkit/CommandLine.h"
#include "toolkit/Translations.h"

#include "toolkit/BitmapDecoder.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/PngEncoder.h"
#include "toolkit/ScrambledPicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

using namespace dorvela;

namespace {

// The tool's texts in the user's language (context "bpf").
class BpfText {
    Q_DECLARE_TR_FUNCTIONS(bpf)
};

// What --help says beside the options (the commands, named as installed).
QString description()
{
    // Translated at the moment of the call, so the translators must be installed before main asks
    // for this text.
    return BpfText::tr(
        "Makes, unpacks and checks the quiz's picture files (*.BPF).\n"
        "Commands:\n"
        "  dorvela-bpf pack <input.png|input.bmp> <output.BPF>\n"
        "      Scrambles a PNG image or a Windows bitmap into a picture file. The\n"
        "      output's file name decides the keystream: pack under the name the\n"
        "      program loads (letter case does not matter).\n"
        "  dorvela-bpf unpack <input.BPF> <output.png>\n"
        "      Unscrambles a picture file and writes its picture as a PNG image.\n"
        "  dorvela-bpf check <file.BPF>...\n"
        "      Prints the kind and size of each picture file, or why it fails.\n"
        "Exit status: 0 on success, 1 when a file fails, 2 on wrong usage.");
}

// The signature that opens a PNG file; pack compares all eight bytes before it hands the body to
// the PNG decoder.
const uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The tool's command line, made once the translators are installed.
CommandLine* gCommandLine = nullptr;

// Reports through gCommandLine, so it may be called only after main has set that pointer. It
// returns the exit status for a failed file, which lets callers write "return fail(...)".
int fail(const QString& path, const QString& why)
{
    gCommandLine->warn(QStringLiteral("%1: %2").arg(path, why));
    return 1;
}

// Takes the reasons that the decoders and file helpers give as std::string, read here as UTF-8.
int fail(const QString& path, const std::string& why)
{
    return fail(path, QString::fromStdString(why));
}

// A view, not a copy: the array must outlive the span and stay unchanged while the span is in use.
std::span<const uint8_t> bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

// On failure error holds the reason and the caller adds the path. A folder is refused by the
// isFile test and gets the same message as a missing file.
bool readWhole(const QString& path, QByteArray& bytes, std::string& error)
{
    if (!QFileInfo(path).isFile()) {
        error = BpfText::tr("no such file").toStdString();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    bytes = file.readAll();
    // readAll has no failure result of its own: after a read error it returns what it got so far,
    // so the error state must be asked for separately.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

// QSaveFile writes to a temporary file and puts it in place at commit, so a failed write leaves an
// earlier output file as it was.
bool writeWhole(const QString& path, const QByteArray& bytes, std::string& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

std::string sizeText(const RgbaImage& image)
{
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}

// The kind is told from the first bytes, not from the file's extension. The decoded image is
// dropped again: decoding just proves that the body is readable before the unchanged body is
// packed.
int pack(const QString& input, const QString& output)
{
    QByteArray body;
    std::string error;
    if (!readWhole(input, body, error))
        return fail(input, error);

    PictureKind kind;
    RgbaImage image;
    // The size test comes first because memcmp would otherwise read past the end of a body shorter
    // than eight bytes.
    if (body.size() >= 8 && std::memcmp(body.constData(), kPngMagic, 8) == 0) {
        kind = PictureKind::Png;
        if (!decodePng(bytes(body), image, error))
            return fail(input, BpfText::tr("PNG does not decode: %1").arg(QString::fromStdString(error)));
    } else if (body.startsWith("BM")) {
        kind = PictureKind::Bitmap;
        if (!decodeBitmap(bytes(body), image, error))
            return fail(input, BpfText::tr("bitmap does not decode: %1").arg(QString::fromStdString(error)));
    } else {
        return fail(input, BpfText::tr("neither a PNG image nor a Windows bitmap"));
    }

    // The output path is passed along because the keystream depends on its file name. No value
    // comes back for a name that cannot be encoded, and nothing has been written by then.
    const std::optional<QByteArray> packed = packPictureFile(kind, body, output, PictureFormat::PictureKey);
    if (!packed)
        return fail(output, BpfText::tr("the file name has characters outside Windows-1251"));
    if (!writeWhole(output, *packed, error))
        return fail(output, error);
    return 0;
}

// Reads and decodes a picture file; false with the reason when it fails.
bool open(const QString& path, PictureFileContent& content, std::string& error)
{
    QByteArray bytes;
    if (!readWhole(path, bytes, error))
        return false;
    // The path takes part in reading too: a renamed file is unscrambled with another keystream,
    // which is why the messages for an undecodable body mention the name.
    content = readPictureFile(std::move(bytes), path, PictureFormat::PictureKey);
    switch (content.status) {
    case PictureFileContent::Status::Unrecognised:
        error = BpfText::tr("not a picture file: %1").arg(QString::fromStdString(content.error)).toStdString();
        return false;
    case PictureFileContent::Status::Undecodable:
        error = (content.kind == PictureKind::Png
                     ? BpfText::tr("PNG body does not decode (damaged, or made for another file name): %1")
                     : BpfText::tr("bitmap body does not decode (damaged, or made for another file name): %1"))
                    .arg(QString::fromStdString(content.error))
                    .toStdString();
        return false;
    case PictureFileContent::Status::Decoded:
        break;
    }
    return true;
}

// A PNG body is written out as it was packed, while a bitmap is encoded anew from its decoded
// pixels. An empty bitmap has no pixels to encode and counts as a failure here, though check
// accepts it.
int unpack(const QString& input, const QString& output)
{
    PictureFileContent content;
    std::string error;
    if (!open(input, content, error))
        return fail(input, error);

    QByteArray png;
    if (content.kind == PictureKind::Png) {
        png = content.body; // the original PNG, byte for byte
    } else if (content.image.isEmpty()) {
        return fail(input, BpfText::tr("empty bitmap, nothing to write"));
    } else if (!encodePng(content.image, png, error)) {
        return fail(output, error);
    }
    if (!writeWhole(output, png, error))
        return fail(output, error);
    return 0;
}

// Goes through the whole list even after a failure; one bad file is enough to make the final
// status 1. Errors are printed to standard output in line with the good results, so the report
// keeps the order of the arguments.
int check(const QStringList& files)
{
    int status = 0;
    for (const QString& path : files) {
        PictureFileContent content;
        std::string error;
        if (!open(path, content, error)) {
            std::printf("%s: error: %s\n", qPrintable(path), error.c_str());
            status = 1;
            continue;
        }
        const char* kind = content.kind == PictureKind::Png ? "PNG" : "bitmap";
        if (content.image.isEmpty())
            std::printf("%s: %s, empty\n", qPrintable(path), kind);
        else
            std::printf("%s: %s %s%s\n", qPrintable(path), kind, sizeText(content.image).c_str(),
                        content.image.hasAlpha ? " with alpha" : "");
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the command line and its descriptions are made, since their texts are
    // translated as they are built.
    installProgramTranslations(QStringLiteral("dorvela-bpf"), QLocale());
    CommandLine commandLine(QStringLiteral("dorvela-bpf"));
    // Points at a local of main, which outlives each call to pack, unpack and check below.
    gCommandLine = &commandLine;
    QCommandLineParser& parser = commandLine.parser();
    parser.setApplicationDescription(description());
    parser.addPositionalArgument(QStringLiteral("command"), BpfText::tr("pack, unpack or check"), BpfText::tr("command"));
    parser.addPositionalArgument(QStringLiteral("files"), BpfText::tr("the picture files"),
                                 BpfText::tr("files..."));
    // A value means the command line has been dealt with already, and it is the exit status to end
    // with.
    if (const std::optional<int> answered = commandLine.process(QCoreApplication::arguments()))
        return *answered;

    const QStringList args = parser.positionalArguments();
    // The counts include the command word, so pack with two files gives 3. A known command with
    // another count matches none of these tests and falls through to the last message below.
    if (args.size() == 3 && args[0] == QStringLiteral("pack"))
        return pack(args[1], args[2]);
    if (args.size() == 3 && args[0] == QStringLiteral("unpack"))
        return unpack(args[1], args[2]);
    if (args.size() >= 2 && args[0] == QStringLiteral("check"))
        return check(args.mid(1));
    // Tested before args[0] is looked at again, which does not exist in an empty list.
    if (args.isEmpty())
        return commandLine.wrongUsage(BpfText::tr("give a command"));
    if (args[0] != QStringLiteral("pack") && args[0] != QStringLiteral("unpack") && args[0] != QStringLiteral("check"))
        return commandLine.wrongUsage(BpfText::tr("unknown command %1").arg(args[0]));
    return commandLine.wrongUsage(BpfText::tr("%1: wrong number of files").arg(args[0]));
}
