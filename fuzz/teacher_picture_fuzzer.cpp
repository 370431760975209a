// One input is one picture file a teacher chooses for a task, read as the
// ticket maker reads it (ScaledImageReader): the header, then the picture
// scaled into a few sizes while it decodes, a PNG through its own row
// reader, a JPEG through Qt's. Whatever the bytes, it is refused with a
// reason or read at no more than the size asked.
#include "tickets/ScaledImageReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace dorvela;

namespace {

QString inputFile()
{
    static int argc = 1;
    static char name[] = "teacher_picture_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("picture"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = inputFile();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ScaledImageReader reader(path);
    QString error;
    if (!reader.open(error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (reader.size().isEmpty() || reader.size().width() > 16384 || reader.size().height() > 16384)
        std::abort();
    for (const QSize asked : {QSize(64, 64), QSize(7, 300), QSize(1, 1)}) {
        error.clear();
        const std::optional<QImage> image = reader.read(asked, error);
        if (!image) {
            if (error.isEmpty())
                std::abort();
            continue;
        }
        // Never larger than the picture, nor than asked but for the one
        // pixel a side and the 200 pixels into one it keeps at least.
        const QSize got = image->size();
        if (got.isEmpty() || got.width() > reader.size().width() || got.height() > reader.size().height())
            std::abort();
        if (got.width() > std::max({asked.width(), (reader.size().width() + 199) / 200, 1}) + 1
            && got.height() > std::max({asked.height(), (reader.size().height() + 199) / 200, 1}) + 1)
            std::abort();
    }
    return 0;
}
