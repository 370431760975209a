// The peak memory of the teacher's program taking a picture as teachers
// have them for a question: a new ticket in the tickets tab, the picture
// imported, the preview drawn and the ticket saved, then the process's peak
// resident memory (VmHWM). Fails (status 1) when the picture is refused.
//
//   bench_picture_import make FOLDER          writes the pictures below
//   bench_picture_import import APPFOLDER FILE
//
// The pictures: a 16000x12000 drawing (PNG, a gradient with lines), a
// 4500x4500 photo-like PNG of about 60 MB (noise, which does not
// compress), the same drawing interlaced, a 16000x12000 JPEG and the
// largest progressive JPEG taken (3000x2250).
#include "teacher/TicketEditor.h"

#include "toolkit/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace dorvela;

namespace {

// VmHWM of /proc/self/status, in KiB.
long peakKib()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// An RGB PNG written row by row (row(y, pixels) fills width * 3 bytes), so
// that making it takes no more memory than a row.
bool writePng(const QString& path, int width, int height, bool interlaced,
              const std::function<void(int, png_bytep)>& row)
{
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> pixels(size_t(width) * 3);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            row(y, pixels.data());
            png_write_row(png, pixels.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

void drawing(int width, int height, int y, png_bytep pixels)
{
    for (int x = 0; x < width; ++x) {
        const bool line = x % 400 < 6 || y % 400 < 6;
        pixels[x * 3] = line ? 0 : png_byte(x * 255 / width);
        pixels[x * 3 + 1] = line ? 0 : png_byte(y * 255 / height);
        pixels[x * 3 + 2] = line ? 0 : 160;
    }
}

int make(const QString& folder)
{
    QDir().mkpath(folder);
    const int w = 16000, h = 12000;
    auto draw = [&](int y, png_bytep pixels) { drawing(w, h, y, pixels); };
    QRandomGenerator random(60);
    auto noise = [&](int, png_bytep pixels) {
        for (int x = 0; x < 4500 * 3; x += 4) {
            const quint32 r = random.generate();
            std::memcpy(pixels + x, &r, std::min(4, 4500 * 3 - x));
        }
    };
    if (!writePng(folder + "/drawing-16000x12000.png", w, h, false, draw)
        || !writePng(folder + "/drawing-16000x12000-interlaced.png", w, h, true, draw)
        || !writePng(folder + "/photo-4500x4500.png", 4500, 4500, false, noise)) {
        std::fprintf(stderr, "cannot write the PNG pictures in %s\n", qPrintable(folder));
        return 1;
    }
    // The JPEG through Qt, whose writer takes a whole picture.
    QImage photo(w, h, QImage::Format_RGB888);
    if (photo.isNull()) {
        std::fprintf(stderr, "no memory for the JPEG picture\n");
        return 1;
    }
    for (int y = 0; y < h; ++y)
        drawing(w, h, y, photo.scanLine(y));
    QImageWriter jpeg(folder + "/photo-16000x12000.jpg", "jpeg");
    jpeg.setQuality(90);
    // A progressive JPEG is held whole while it decodes: the largest taken.
    QImageWriter progressive(folder + "/photo-3000x2250-progressive.jpg", "jpeg");
    progressive.setQuality(90);
    progressive.setProgressiveScanWrite(true);
    if (!jpeg.write(photo) || !progressive.write(photo.scaled(3000, 2250))) {
        std::fprintf(stderr, "cannot write the JPEG pictures: %s\n", qPrintable(jpeg.errorString()));
        return 1;
    }
    return 0;
}

int import(const QString& appFolder, const QString& file)
{
    QTemporaryDir tickets;
    if (!tickets.isValid() || !installReadingFont(appFolder + "/")) {
        std::fprintf(stderr, "no ticket folder, or no font in %s\n", qPrintable(appFolder));
        return 1;
    }
    TicketEditor editor(appFolder + "/", tickets.path() + "/", "kzrtpl");
    editor.resize(1280, 900);
    editor.show();
    QApplication::processEvents();
    if (!editor.newTicket()) {
        std::fprintf(stderr, "no new ticket: %s\n", qPrintable(editor.status()));
        return 1;
    }
    editor.checkNow();
    const long before = peakKib();
    QElapsedTimer clock;
    clock.start();
    if (!editor.importQuestionPicture(file)) {
        std::fprintf(stderr, "%s is refused: %s\n", qPrintable(file), qPrintable(editor.status()));
        return 1;
    }
    const qint64 taken = clock.elapsed();
    editor.checkNow();
    QApplication::processEvents();
    if (!editor.save()) {
        std::fprintf(stderr, "the ticket is not saved: %s\n", qPrintable(editor.status()));
        return 1;
    }
    std::printf("%s (%lld MB): taken in %lld ms, peak memory %ld MiB (%ld MiB before)\n",
                qPrintable(QFileInfo(file).fileName()), static_cast<long long>(QFileInfo(file).size() / 1000000),
                static_cast<long long>(taken), peakKib() / 1024, before / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == "make")
        return make(args.at(2));
    if (args.size() == 4 && args.at(1) == "import")
        return import(args.at(2), args.at(3));
    std::fprintf(stderr, "usage: %s make FOLDER | import APPFOLDER FILE\n", argv[0]);
    return 2;
}
