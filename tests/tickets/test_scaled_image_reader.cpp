// Pictures as teachers have them read scaled while they decode: every kind
// of PNG (palettes, grey, 16 bits, transparency, interlaced), JPEG with its
// orientation, and the pictures refused, with their reasons in the user's
// language.
#include "tickets/ScaledImageReader.h"

#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include <png.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

using Pixel = std::function<QRgb(int x, int y)>; // unpremultiplied

// One way of storing a picture, read by writePng to choose the PNG header and by the suite below
// as its parameter. The tests that need one fixed kind build it in place and leave the name empty.
struct PngKind {
    const char* name;
    int colourType;
    // 8 or 16. Rows are filled with one byte a sample for anything but 16, so a depth below 8
    // would need packing that writePng does not do.
    int bitDepth;
    bool interlaced;
};

// Writes a PNG of this kind with libpng, row by row, from pixel. Grey kinds
// take the red channel, palette kinds the colours the picture uses.
bool writePng(const QString& path, QSize size, const PngKind& kind, const Pixel& pixel)
{
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    // With no handlers given, libpng reports an error by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Returns zero now and non-zero when a later libpng call fails. png, info and out are set
    // before this point and not changed after it, so the cleanup can still use them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<QRgb> palette;
    // Colours are listed in the order they first appear, alpha included, so the same red at two
    // opacities takes two entries. An index must fit a byte, so a palette picture may use at most
    // 256 colours. The pixel function is asked again when the rows are written and must give the
    // same answers.
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (std::find(palette.begin(), palette.end(), pixel(x, y)) == palette.end())
                    palette.push_back(pixel(x, y));
        std::vector<png_color> colours;
        std::vector<png_byte> alphas;
        for (QRgb c : palette) {
            colours.push_back(png_color{png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
            alphas.push_back(png_byte(qAlpha(c)));
        }
        // The palette and its alphas have to be set before png_write_info, which writes them out
        // ahead of the pixel data.
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    // PNG stores 16-bit samples high byte first, while the rows are filled as native uint16_t.
    if (kind.bitDepth == 16)
        png_set_swap(png); // rows below are in the machine's order
    // Seven passes for Adam7, otherwise one. Every pass is given the full rows and libpng picks
    // out the pixels belonging to it, which is why the loop below repeats the whole picture.
    const int passes = png_set_interlace_handling(png);
    const int channels = kind.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : kind.colourType == PNG_COLOR_TYPE_RGB    ? 3
                         : kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    // Two bytes a sample, enough for 16 bits; an 8-bit row fills just the first half. At 37 pixels
    // of RGBA that is 296 bytes, of which 148 are used.
    std::vector<png_byte> row(size_t(size.width()) * size_t(channels) * 2);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = pixel(x, y);
                // In the order RGBA rows need. RGB stops after three, and plain grey takes the
                // first, red. Grey with alpha and palette rows replace one entry below.
                int values[4] = {qRed(c), qGreen(c), qBlue(c), qAlpha(c)};
                if (kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
                    values[1] = qAlpha(c);
                // The colour is sure to be found as long as the pixel function repeats itself,
                // since the palette was gathered from the same pixels.
                if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
                    values[0] = int(std::find(palette.begin(), palette.end(), c) - palette.begin());
                for (int ch = 0; ch < channels; ++ch) {
                    // Multiplying by 257 spreads 0..255 over the full 16 bits: 255 becomes 65535
                    // and 128 becomes 32896, so reducing to 8 bits gives the original value back.
                    if (kind.bitDepth == 16)
                        reinterpret_cast<uint16_t*>(row.data())[x * channels + ch] = uint16_t(values[ch] * 257);
                    else
                        row[size_t(x * channels + ch)] = png_byte(values[ch]);
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only at closing, so a failure here also means the file was
    // not written.
    return std::fclose(out) == 0;
}

// An opaque colour comes back unchanged; a fully transparent one becomes all zeros.
QRgb premultiplied(QRgb c)
{
    return qPremultiply(c);
}

// Two colour channels equal within one step of rounding.
bool near(QRgb a, QRgb b)
{
    // Alpha is held to the same tolerance. Half of 255 is 127.5, so both 127 and 128 must pass as
    // the average of 255 and 0.
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
           && std::abs(qBlue(a) - qBlue(b)) <= 1 && std::abs(qAlpha(a) - qAlpha(b)) <= 1;
}

// Eight digits as AARRGGBB. The padding keeps a zero alpha visible: transparent green prints as
// 0000ff00, not ff00.
std::string hex(QRgb c)
{
    return QString::number(c, 16).rightJustified(8, u'0').toStdString();
}

// Gives each test a temporary directory of its own, deleted with the fixture, so file names may
// repeat between tests.
class ScaledImageReaderTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a directory
    // that was not created.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

class PngKinds : public ScaledImageReaderTest, public ::testing::WithParamInterface<PngKind> {};

// A 40x20 picture: on the left opaque red (black for grey), on the right
// columns alternating white and a colour; at a quarter of its size each
// pixel is the average of its four by four.
TEST_P(PngKinds, AreAveragedIntoTheSmallerPicture)
{
    const PngKind kind = GetParam();
    const bool grey = kind.colourType == PNG_COLOR_TYPE_GRAY || kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
    const bool alpha = kind.colourType == PNG_COLOR_TYPE_RGB_ALPHA || kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA
                       || kind.colourType == PNG_COLOR_TYPE_PALETTE;
    const QRgb left = grey ? qRgb(0, 0, 0) : qRgb(255, 0, 0);
    // With transparency, the other colour is transparent: the average is
    // half-transparent white, not a colour that was never seen.
    const QRgb other = alpha ? qRgba(0, 255, 0, 0) : grey ? qRgb(0, 0, 0) : qRgb(0, 0, 255);
    // The border at column 20 is a multiple of four, so no averaged block mixes the two halves. A
    // block on the right, such as columns 20 to 23, holds two white columns and two of the other
    // colour.
    const Pixel pixel = [&](int x, int) { return x < 20 ? left : (x % 2 == 0 ? qRgb(255, 255, 255) : other); };
    ASSERT_TRUE(writePng(path("p.png"), QSize(40, 20), kind, pixel));

    ScaledImageReader reader(path("p.png"));
    QString error;
    ASSERT_TRUE(reader.open(error)) << error.toStdString();
    EXPECT_EQ(reader.size(), QSize(40, 20));
    // The size is a box to fit in, not the result: 40x20 keeps its shape in 10x10 and comes out as
    // 10x5.
    const std::optional<QImage> image = reader.read(QSize(10, 10), error);
    ASSERT_TRUE(image) << error.toStdString();
    ASSERT_EQ(image->size(), QSize(10, 5));
    EXPECT_EQ(image->format(), QImage::Format_ARGB32_Premultiplied);
    // Premultiplied, as the picture is.
    const QRgb right = alpha ? qRgba(128, 128, 128, 128)
                             : qRgb((255 + qRed(other) + 1) / 2, (255 + qGreen(other) + 1) / 2,
                                    (255 + qBlue(other) + 1) / 2);
    // Rounding up at the half gives 128 from 255 and 0. So the right side is (128, 128, 255) for
    // white with blue, 128 throughout for grey, and with transparency 128 in all four channels,
    // the hidden green adding nothing.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 10; ++x) {
            const QRgb expected = x < 5 ? premultiplied(left) : right;
            // For this format QImage::pixel returns the stored value without undoing the
            // premultiplication, hence the premultiplied expectation.
            const QRgb got = image->pixel(x, y);
            EXPECT_TRUE(near(got, expected)) << kind.name << " at " << x << "," << y << ": " << hex(got) << " not "
                                              << hex(expected);
        }
    }
}

// The lambda at the end turns each kind's name into the test's suffix, so a new kind needs a
// unique name of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PngKinds,
    ::testing::Values(PngKind{"rgb8", PNG_COLOR_TYPE_RGB, 8, false}, PngKind{"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
                      PngKind{"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
                      PngKind{"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
                      PngKind{"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
                      PngKind{"greyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                      PngKind{"interlacedRgb", PNG_COLOR_TYPE_RGB, 8, true},
                      PngKind{"interlacedPalette", PNG_COLOR_TYPE_PALETTE, 8, true}),
    [](const ::testing::TestParamInfo<PngKind>& p) { return std::string(p.param.name); });

// An interlaced picture's seven passes land where they belong: of an odd
// size, scaled or not, it reads as the same picture written plainly, and at
// its own size as Qt decodes it.
TEST_F(ScaledImageReaderTest, AnInterlacedPictureReadsAsThePlainOne)
{
    // A fixed seed gives the same noise on every run, so a failure can be repeated. The noise is
    // drawn once and shared, so both files hold the same pixels.
    QRandomGenerator random(7);
    std::vector<QRgb> noise(37 * 23);
    for (QRgb& c : noise)
        c = qRgba(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)));
    const Pixel pixel = [&](int x, int y) { return noise[size_t(y * 37 + x)]; };
    ASSERT_TRUE(writePng(path("plain.png"), QSize(37, 23), {"", PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, pixel));
    ASSERT_TRUE(writePng(path("adam7.png"), QSize(37, 23), {"", PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, pixel));
    // The picture's own size, a box larger than it, which must not enlarge it, and two reductions.
    // 37x23 in 9x9 becomes 9x5, the height 5.59 being cut down, and in 1x1 a single pixel.
    for (const QSize size : {QSize(37, 23), QSize(100, 100), QSize(9, 9), QSize(1, 1)}) {
        QString error;
        ScaledImageReader plain(path("plain.png"));
        ScaledImageReader adam7(path("adam7.png"));
        // Evaluation stops at the first failure, so the shared error text belongs to the reader
        // that failed.
        ASSERT_TRUE(plain.open(error) && adam7.open(error)) << error.toStdString();
        const std::optional<QImage> a = plain.read(size, error);
        const std::optional<QImage> b = adam7.read(size, error);
        ASSERT_TRUE(a && b) << error.toStdString();
        EXPECT_EQ(a->size(), QSize(37, 23).scaled(size.boundedTo(QSize(37, 23)), Qt::KeepAspectRatio));
        // Exact equality, unlike the comparison with Qt below: both files must go through the same
        // arithmetic whatever order their pixels arrive in.
        EXPECT_EQ(*a, *b) << size.width();
    }
    QString error;
    ScaledImageReader adam7(path("adam7.png"));
    ASSERT_TRUE(adam7.open(error));
    const QImage own = *adam7.read(QSize(37, 23), error);
    // Brought to the reader's own format so that stored values can be compared; the two may still
    // round the premultiplication differently, hence near.
    const QImage qt = QImage(path("plain.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(own.size(), qt.size());
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_TRUE(near(own.pixel(x, y), qt.pixel(x, y))) << x << "," << y << ": " << hex(own.pixel(x, y))
                                                              << " not " << hex(qt.pixel(x, y));
}

// A JPEG is read at about the size asked, its orientation applied: a photo
// taken upright on a phone held sideways stands upright.
TEST_F(ScaledImageReaderTest, AJpegIsScaledAndTurned)
{
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(Qt::white);
    photo.fill(QColor(0, 0, 200)); // blue, the left quarter red
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            photo.setPixel(x, y, qRgb(220, 0, 0));
    QImageWriter writer(path("photo.jpg"), "jpeg");
    // The writer records the turn as the JPEG's orientation and leaves the pixels stored as
    // 400x200. The sizes expected below, 200x400 and then 25x50, are those after turning.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(photo)) << writer.errorString().toStdString();

    ScaledImageReader reader(path("photo.jpg"));
    QString error;
    ASSERT_TRUE(reader.open(error)) << error.toStdString();
    EXPECT_EQ(reader.size(), QSize(200, 400));
    const std::optional<QImage> image = reader.read(QSize(50, 50), error);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_EQ(image->size(), QSize(25, 50));
    // Turned clockwise: the red quarter on top.
    EXPECT_GT(qRed(image->pixel(12, 4)), 150);
    // Red should fill about the top 12 of the 50 rows, so rows 4 and 45 lie well clear of the
    // edge. The threshold of 150 leaves room for JPEG loss from 220 and 200. A turn the other way
    // would put red at the bottom and fail both checks.
    EXPECT_GT(qBlue(image->pixel(12, 45)), 150);
}

// One picture to refuse: how to make it, and the text expected after the file's name in each
// language.
struct Refused {
    const char* name;
    // Writes the bad file at the path given; it runs once, and both readings use the same file.
    std::function<void(const QString& file)> make;
    const char* reason;       // the English reason
    const char* russian;      // and the Russian one
};

class RefusedPictures : public ScaledImageReaderTest, public ::testing::WithParamInterface<Refused> {};

// A picture that cannot be read says why, in the user's language, and names
// the file: never a decoder's own English words.
TEST_P(RefusedPictures, SayWhyInTheUsersLanguage)
{
    const Refused& refused = GetParam();
    // The name ends in .png for every case, the JPEG included, so that case gets its own reason
    // only if the format is judged by content. The Cyrillic letters check that the name survives
    // into the message.
    const QString file = path(QStringLiteral("картинка.png"));
    refused.make(file);
    // Opens a new reader at each call, so the message is produced under whichever translator is
    // installed then. Either open or read may refuse. A picture that reads after all yields no
    // text and fails the comparison.
    auto reason = [&] {
        ScaledImageReader reader(file);
        QString error;
        if (reader.open(error) && reader.read(QSize(100, 100), error))
            return QString();
        return error;
    };
    // Must come before the translator is installed, while messages still appear in the English of
    // the source.
    EXPECT_EQ(reason(), file + QStringLiteral(": ") + QString::fromUtf8(refused.reason));

    QTranslator russian;
    // Checked before installing, so a missing catalogue ends the test with no translator left in
    // the application.
    ASSERT_FALSE(loadTranslation(russian, QLocale(QLocale::Russian, QLocale::Russia), "dorvela-tickets", ":/i18n")
                     .isEmpty());
    // Installed for the second reading alone and removed before the result is compared, because it
    // applies to the whole application and later cases expect English first.
    QCoreApplication::installTranslator(&russian);
    const QString translated = reason();
    QCoreApplication::removeTranslator(&russian);
    EXPECT_EQ(translated, file + QStringLiteral(": ") + QString::fromUtf8(refused.russian));
}

// The file is closed when out goes out of scope, so its bytes are in place before a reader opens
// it.
void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// Both texts are compared in full, so rewording a reason in the reader or its translation means
// changing it here too.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedPictures,
    ::testing::Values(
        Refused{"overTheSide",
                [](const QString& file) {
                    // 20000 exceeds the limit in width alone; two rows keep the file small.
                    ASSERT_TRUE(writePng(file, QSize(20000, 2), {"", PNG_COLOR_TYPE_GRAY, 8, false},
                                         [](int, int) { return qRgb(0, 0, 0); }));
                },
                "larger than 16384 pixels a side", "сторона больше 16384 точек"},
        Refused{"cutShort",
                [](const QString& file) {
                    // Noise hardly compresses, so about 270000 bytes of pixels stay that large and
                    // half the file ends in the middle of them, with the header whole. Drawing a
                    // new colour at each call works because this kind asks for each pixel once.
                    QRandomGenerator random(3);
                    ASSERT_TRUE(writePng(file, QSize(300, 300), {"", PNG_COLOR_TYPE_RGB, 8, false},
                                         [&](int, int) { return QRgb(random.generate()); }));
                    QFile f(file);
                    ASSERT_TRUE(f.resize(f.size() / 2));
                },
                "does not decode: the file is damaged or not a picture",
                "не читается: файл повреждён или это не рисунок"},
        Refused{"damagedData",
                [](const QString& file) {
                    // qRgb keeps the low eight bits, so coordinates past 255 wrap round: 299 gives
                    // 43.
                    ASSERT_TRUE(writePng(file, QSize(300, 300), {"", PNG_COLOR_TYPE_RGB, 8, false},
                                         [](int x, int y) { return qRgb(x, y, 0); }));
                    QFile f(file);
                    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                    QByteArray bytes = f.readAll();
                    // The signature and header take the first 33 bytes and the end chunk the last
                    // 12, so both stay intact and the damage falls on the compressed pixels. The
                    // length does not change.
                    for (qsizetype i = 100; i < bytes.size() - 20; i += 7)
                        bytes[i] = char(bytes[i] ^ 0x5A);
                    // readAll left the position at the end, where writing would append a second
                    // copy instead of replacing the first.
                    f.seek(0);
                    f.write(bytes);
                },
                "does not decode: the file is damaged or not a picture",
                "не читается: файл повреждён или это не рисунок"},
        // libjpeg holds a progressive JPEG whole while it decodes.
        Refused{"largeProgressiveJpeg",
                [](const QString& file) {
                    // Both sides are below 16384, so the side limit is not what refuses it. At two
                    // bytes a coefficient, 12 million pixels need 24 MB for brightness alone. The
                    // flat colour keeps the file itself small.
                    QImage photo(4000, 3000, QImage::Format_RGB32);
                    photo.fill(QColor(90, 140, 60));
                    QImageWriter writer(file, "jpeg");
                    writer.setProgressiveScanWrite(true);
                    ASSERT_TRUE(writer.write(photo));
                },
                "a progressive JPEG this large cannot be read; save it as an ordinary (baseline) JPEG or as PNG",
                "такой большой прогрессивный JPEG не читается; сохраните его как обычный JPEG или как PNG"},
        Refused{"text", [](const QString& file) { writeBytes(file, "Это не картинка, а письмо.\n"); },
                "not a PNG or JPEG picture", "не рисунок PNG или JPEG"}),
    [](const ::testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

} // namespace
