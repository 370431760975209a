// make_teacher_picture_seeds <folder>: writes the teacher picture fuzzer's
// seed corpus, small pictures of every kind a teacher may choose: PNG in
// RGB, RGBA, a palette, grey with 16 bits, 16 bits a channel, 1 bit, interlaced, and JPEG plain, progressive and turned by its
// orientation.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <png.h>

#include <cstdio>

namespace {

QImage sample(QImage::Format format)
{
    QImage image(23, 17, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(2, 2, 12, 9, QColor(200, 40, 30));
    painter.fillRect(9, 6, 12, 9, QColor(30, 90, 200, 128));
    painter.end();
    return image.convertToFormat(format);
}

bool write(const QString& path, const QImage& image, const char* format, bool progressive = false,
           QImageIOHandler::Transformations turned = QImageIOHandler::TransformationNone)
{
    QImageWriter writer(path, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setTransformation(turned);
    return writer.write(image);
}

// Qt writes no interlaced PNG: libpng does, all seven passes.
bool writeInterlaced(const QString& path, const QImage& rgba)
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
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < rgba.height(); ++y)
            png_write_row(png, rgba.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_teacher_picture_seeds <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = write(dir.filePath("rgb.png"), sample(QImage::Format_RGB32), "png")
              && write(dir.filePath("rgba.png"), sample(QImage::Format_ARGB32), "png")
              && write(dir.filePath("palette.png"), sample(QImage::Format_Indexed8), "png")
              && write(dir.filePath("grey16.png"), sample(QImage::Format_Grayscale16), "png")
              && write(dir.filePath("rgba64.png"), sample(QImage::Format_RGBA64), "png")
              && write(dir.filePath("mono.png"), sample(QImage::Format_Mono), "png")
              && write(dir.filePath("plain.jpg"), sample(QImage::Format_RGB32), "jpeg")
              && write(dir.filePath("progressive.jpg"), sample(QImage::Format_RGB32), "jpeg", true)
              && write(dir.filePath("turned.jpg"), sample(QImage::Format_RGB32), "jpeg", false,
                       QImageIOHandler::TransformationRotate90);
    ok = ok && writeInterlaced(dir.filePath("interlaced.png"), sample(QImage::Format_RGBA8888));
    if (!ok) {
        std::fprintf(stderr, "cannot write the seeds in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
