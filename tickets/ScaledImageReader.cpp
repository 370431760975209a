#include "tickets/ScaledImageReader.h"

#include "tickets/TicketsText.h"

#include "toolkit/PictureFormat.h"

#include <QFile>
#include <QImageReader>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

namespace dorvela {

namespace {

// A picture's pixels averaged into a smaller one: each pixel of the source
// adds its premultiplied colour to the sums of the pixel of the target it
// falls in, whatever order the pixels come in (an interlaced PNG's passes).
class BoxAverage {
public:
    BoxAverage(QSize source, QSize target)
        : target_(target)
        , columnOf_(size_t(source.width()))
        , rowOf_(size_t(source.height()))
        , columnCount_(size_t(target.width()))
        , rowCount_(size_t(target.height()))
        , sums_(size_t(target.width()) * size_t(target.height()) * 4)
    {
        for (size_t x = 0; x < columnOf_.size(); ++x) {
            columnOf_[x] = uint32_t(uint64_t(x) * uint64_t(target.width()) / uint64_t(source.width()));
            ++columnCount_[columnOf_[x]];
        }
        for (size_t y = 0; y < rowOf_.size(); ++y) {
            rowOf_[y] = uint32_t(uint64_t(y) * uint64_t(target.height()) / uint64_t(source.height()));
            ++rowCount_[rowOf_[y]];
        }
    }

    // columns RGBA pixels of source row y, the first at column first and
    // each 1 << shift columns after the one before.
    void addRow(const uint8_t* rgba, uint32_t columns, uint32_t y, uint32_t first, uint32_t shift)
    {
        uint32_t* line = sums_.data() + size_t(rowOf_[y]) * size_t(target_.width()) * 4;
        for (uint32_t c = 0; c < columns; ++c, rgba += 4) {
            uint32_t* sum = line + size_t(columnOf_[first + (c << shift)]) * 4;
            const uint32_t alpha = rgba[3];
            sum[0] += rgba[0] * alpha;
            sum[1] += rgba[1] * alpha;
            sum[2] += rgba[2] * alpha;
            sum[3] += alpha;
        }
    }

    QImage image() const
    {
        QImage image(target_, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return image;
        const uint32_t* sum = sums_.data();
        for (int y = 0; y < target_.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < target_.width(); ++x, sum += 4) {
                const uint64_t count = uint64_t(columnCount_[size_t(x)]) * rowCount_[size_t(y)];
                const uint64_t alpha = (sum[3] + count / 2) / count;
                auto colour = [&](uint32_t s) { return int(std::min<uint64_t>((s + 255 * count / 2) / (255 * count), alpha)); };
                out[x] = qRgba(colour(sum[0]), colour(sum[1]), colour(sum[2]), int(alpha));
            }
        }
        return image;
    }

private:
    QSize target_;
    std::vector<uint32_t> columnOf_, rowOf_;       // a source column's or row's in the target
    std::vector<uint32_t> columnCount_, rowCount_; // how many source ones a target column or row takes
    std::vector<uint32_t> sums_;                   // per target pixel: red, green, blue times alpha; alpha
};

// What libpng reads from and says: the file, and its last error.
struct PngInput {
    QFile* file = nullptr;
    char message[160] = {};
};

void pngError(png_structp png, png_const_charp text)
{
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::strncpy(input->message, text, sizeof input->message - 1);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep data, size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

// The steps libpng may jump out of on an error. Each runs under its own
// setjmp and holds nothing that needs destroying.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
};

bool readPngHeader(png_structp png, png_infop info, PngHeader* header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    return true;
}

// Every pixel as 8-bit RGBA: palettes, grey and fewer bits expanded, 16 bits
// cut to 8, an opaque alpha added where there is none.
bool setPngRgba(png_structp png, png_infop info, PngHeader* header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Each pass of an interlaced picture is read as it comes, its pixels
    // put where they belong, rather than gathered into the whole picture.
    header->passes = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7 ? PNG_INTERLACE_ADAM7_PASSES : 1;
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(header->width) * 4;
}

bool readPngRow(png_structp png, png_bytep row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool readPngEnd(png_structp png)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_end(png, nullptr);
    return true;
}

struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard() { png_destroy_read_struct(&png, &info, nullptr); }
};

// What libjpeg holds of a progressive JPEG while it decodes: every DCT
// coefficient of the whole picture, two bytes each, however small the
// picture is read. Zero for a baseline JPEG, decoded a few rows at a time,
// and for a file whose frame header is not found (Qt's reader judges it).
qint64 progressiveCoefficientBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(qint64(1) << 20); // the frame header comes before the picture's data
    auto byte = [&](qsizetype i) { return i < head.size() ? uint8_t(head.at(i)) : uint8_t(0); };
    qsizetype at = 2; // after SOI
    while (at + 4 <= head.size() && byte(at) == 0xFF) {
        const uint8_t marker = byte(at + 1);
        const int length = byte(at + 2) << 8 | byte(at + 3);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            at += 2 + length;
            continue;
        }
        const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        if (!progressive)
            return 0;
        const qint64 height = byte(at + 5) << 8 | byte(at + 6);
        const qint64 width = byte(at + 7) << 8 | byte(at + 8);
        const int components = byte(at + 9);
        int maxH = 1, maxV = 1;
        for (int c = 0; c < components; ++c) {
            maxH = std::max(maxH, byte(at + 11 + 3 * c) >> 4);
            maxV = std::max(maxV, byte(at + 11 + 3 * c) & 15);
        }
        qint64 bytes = 0;
        for (int c = 0; c < components; ++c) {
            const int h = std::max(1, byte(at + 11 + 3 * c) >> 4), v = std::max(1, byte(at + 11 + 3 * c) & 15);
            const qint64 blocksWide = (width * h / maxH + 7) / 8, blocksHigh = (height * v / maxV + 7) / 8;
            bytes += blocksWide * blocksHigh * 64 * 2;
        }
        return bytes;
    }
    return 0;
}

// The most a progressive JPEG may take while it decodes.
constexpr qint64 MaxProgressiveBytes = qint64(20) << 20;

QString notDecoding(const QString& file)
{
    return TicketsText::tr("%1: does not decode: the file is damaged or not a picture").arg(file);
}

QString tooLarge(const QString& file)
{
    return TicketsText::tr("%1: larger than %2 pixels a side").arg(file).arg(PictureFormat::MaxSide);
}

bool withinMaxSide(QSize size)
{
    return size.width() <= PictureFormat::MaxSide && size.height() <= PictureFormat::MaxSide;
}

} // namespace

ScaledImageReader::ScaledImageReader(QString file)
    : file_(std::move(file))
{
}

bool ScaledImageReader::open(QString& error)
{
    QImageReader reader(file_);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg") {
        error = TicketsText::tr("%1: not a PNG or JPEG picture").arg(file_);
        return false;
    }
    png_ = format == "png";
    stored_ = reader.size();
    if (stored_.isEmpty()) {
        error = notDecoding(file_);
        return false;
    }
    if (!withinMaxSide(stored_)) {
        error = tooLarge(file_);
        return false;
    }
    if (!png_ && progressiveCoefficientBytes(file_) > MaxProgressiveBytes) {
        error = TicketsText::tr("%1: a progressive JPEG this large cannot be read; save it as an ordinary "
                                "(baseline) JPEG or as PNG")
                    .arg(file_);
        return false;
    }
    swapped_ = !png_ && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    shown_ = swapped_ ? stored_.transposed() : stored_;
    return true;
}

std::optional<QImage> ScaledImageReader::read(QSize size, QString& error)
{
    // The target keeps the picture's proportions, one pixel at least a side,
    // and takes no more than 200 pixels of it a side into one.
    QSize target = shown_.scaled(size.boundedTo(shown_), Qt::KeepAspectRatio);
    target = target.expandedTo(QSize((shown_.width() + 199) / 200, (shown_.height() + 199) / 200))
                 .expandedTo(QSize(1, 1))
                 .boundedTo(shown_);
    return png_ ? readPng(target, error) : readJpeg(swapped_ ? target.transposed() : target, error);
}

std::optional<QImage> ScaledImageReader::readPng(QSize target, QString& error)
{
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly)) {
        error = TicketsText::tr("%1: cannot read: %2").arg(file_, file.errorString());
        return std::nullopt;
    }
    PngInput input{&file, {}};
    PngReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, pngError, pngWarning);
    guard.info = guard.png ? png_create_info_struct(guard.png) : nullptr;
    if (!guard.info) {
        error = notDecoding(file_);
        return std::nullopt;
    }
    png_set_read_fn(guard.png, &input, pngRead);
    PngHeader header;
    if (!readPngHeader(guard.png, guard.info, &header)) {
        error = notDecoding(file_);
        return std::nullopt;
    }
    const QSize size(int(std::min<png_uint_32>(header.width, INT_MAX)), int(std::min<png_uint_32>(header.height, INT_MAX)));
    if (!withinMaxSide(size)) {
        error = tooLarge(file_);
        return std::nullopt;
    }
    if (size != stored_ || !setPngRgba(guard.png, guard.info, &header)) {
        error = notDecoding(file_);
        return std::nullopt;
    }
    BoxAverage average(size, target);
    std::vector<png_byte> row(size_t(header.width) * 4);
    for (int pass = 0; pass < header.passes; ++pass) {
        const bool interlaced = header.passes > 1;
        const png_uint_32 columns = interlaced ? PNG_PASS_COLS(header.width, pass) : header.width;
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(header.height, pass) : header.height;
        if (columns == 0 || rows == 0)
            continue; // libpng skips an empty pass
        const png_uint_32 first = interlaced ? PNG_PASS_START_COL(pass) : 0;
        const png_uint_32 shift = interlaced ? PNG_PASS_COL_SHIFT(pass) : 0;
        for (png_uint_32 r = 0; r < rows; ++r) {
            if (!readPngRow(guard.png, row.data())) {
                error = notDecoding(file_);
                return std::nullopt;
            }
            average.addRow(row.data(), columns, interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r, first, shift);
        }
    }
    if (!readPngEnd(guard.png)) {
        error = notDecoding(file_);
        return std::nullopt;
    }
    QImage image = average.image();
    if (image.isNull()) {
        error = notDecoding(file_);
        return std::nullopt;
    }
    return image;
}

std::optional<QImage> ScaledImageReader::readJpeg(QSize target, QString& error)
{
    QImageReader reader(file_);
    reader.setAutoTransform(true);
    // libjpeg decodes at a half, a quarter or an eighth of the size where
    // that is still at least the target, and Qt scales the rest.
    reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        error = notDecoding(file_);
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace dorvela
