// Loading a picture file (read, signature check, unscramble, decode) against
// decoding the same plain PNG straight through libpng and through QImage.
//
//   bench/bench_picture_load [--benchmark_filter=...]
//
// The pictures are those of the 1280 x 1024 folder (FORM.D) of the build, and
// generated ones of the same sizes and kind of content, so that the figures
// exist before all the art does. Each picture file is unpacked to a plain PNG
// beside it for the comparison.
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <cstdio>
#include <random>

using namespace dorvela;

namespace {

struct Sample {
    QString name;      // file name of the picture file
    QString packed;    // path of the picture file
    QString plain;     // path of the same picture as a plain PNG
};

// A background: sky and ground gradients, soft shapes with anti-aliased
// edges, and a textured strip as rendered art has.
QImage scene(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(70, 140, 220));
    sky.setColorAt(0.6, QColor(200, 230, 250));
    sky.setColorAt(1, QColor(90, 170, 80));
    p.fillRect(image.rect(), sky);
    std::mt19937 gen(42);
    for (int i = 0; i < 40; ++i) {
        const int x = int(gen() % uint32_t(width)), y = int(gen() % uint32_t(height));
        const int r = 20 + int(gen() % 120);
        QRadialGradient g(x, y, r);
        g.setColorAt(0, QColor::fromHsv(int(gen() % 360), 160, 230));
        g.setColorAt(1, QColor::fromHsv(int(gen() % 360), 200, 120));
        p.setBrush(g);
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(QPoint(x, y), r, r * 2 / 3);
    }
    p.end();
    // Texture over a quarter of the picture.
    for (int y = height * 3 / 4; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int d = int(gen() % 9) - 4;
            row[x] = qRgb(qBound(0, qRed(row[x]) + d, 255), qBound(0, qGreen(row[x]) + d, 255),
                          qBound(0, qBlue(row[x]) + d, 255));
        }
    }
    return image;
}

// A button or panel: a rounded shape on a transparent ground.
QImage button(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(255, 220, 90));
    g.setColorAt(1, QColor(230, 120, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 40, 0), 4));
    p.drawRoundedRect(QRectF(4, 4, width - 8, height - 8), height / 3.0, height / 3.0);
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(width * 0.2, height * 0.5), QPointF(width * 0.8, height * 0.5));
    return image;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Generated pictures, packed under their names.
std::vector<Sample> generated(const QDir& dir)
{
    const std::vector<std::pair<QString, QImage>> pictures = {
        {"GEN_BGRND.BPF", scene(1280, 1024)},
        {"GEN_TASK.BPF", scene(640, 480)},
        {"GEN_BUTTON.BPF", button(336, 96)},
    };
    std::vector<Sample> samples;
    for (const auto& [name, image] : pictures) {
        const Sample s{name, dir.filePath(name), dir.filePath(name + ".png")};
        if (!image.save(s.plain, "PNG"))
            continue;
        const auto packed = packPictureFile(PictureKind::Png, readFile(s.plain), name, PictureFormat::PictureKey);
        if (packed && writeFile(s.packed, *packed))
            samples.push_back(s);
    }
    return samples;
}

// The PNG picture files of the largest design resolution, unpacked beside
// copies of them.
std::vector<Sample> fromArt(const QDir& dir)
{
    std::vector<Sample> samples;
    const QDir art(QStringLiteral(DORVELA_APP_DIR "/FORM.D"));
    for (const QString& name : art.entryList({"*.BPF"}, QDir::Files, QDir::Name)) {
        const PictureFileContent content = readPictureFile(readFile(art.filePath(name)), name, PictureFormat::PictureKey);
        if (content.status != PictureFileContent::Status::Decoded || content.kind != PictureKind::Png)
            continue;
        const Sample s{name, art.filePath(name), dir.filePath(name + ".png")};
        if (writeFile(s.plain, content.body))
            samples.push_back(s);
    }
    return samples;
}

void loadPictureFile(benchmark::State& state, const Sample& s)
{
    for (auto _ : state) {
        Picture picture;
        if (!loadScrambledPicture(picture, s.packed, PictureFormat::PictureKey))
            state.SkipWithError("picture file does not load");
        benchmark::DoNotOptimize(picture.image.pixels.data());
    }
}

void decodeWithLibpng(benchmark::State& state, const Sample& s)
{
    const QByteArray path = QFile::encodeName(s.plain);
    for (auto _ : state) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&png, path.constData())) {
            state.SkipWithError("libpng cannot read the PNG");
            break;
        }
        png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
        const std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(png.width) * png.height]);
        if (!png_image_finish_read(&png, nullptr, pixels.get(), int32_t(png.width) * 4, nullptr))
            state.SkipWithError("libpng cannot decode the PNG");
        benchmark::DoNotOptimize(pixels.get());
    }
}

void decodeWithQImage(benchmark::State& state, const Sample& s)
{
    for (auto _ : state) {
        QImage image(s.plain, "PNG");
        if (image.isNull())
            state.SkipWithError("QImage cannot read the PNG");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The unscrambling alone, over a body of the picture file's size.
void unscramble(benchmark::State& state, const Sample& s)
{
    const QByteArray file = readFile(s.packed);
    for (auto _ : state) {
        QByteArray copy = file;
        unscrambleInPlace(copy, keystreamSeed(0x1234));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    std::vector<Sample> samples = generated(dir);
    for (Sample& s : fromArt(dir))
        samples.push_back(s);

    // With --benchmark_repetitions, the minimum is the figure least disturbed
    // by other work on the machine.
    const auto min = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const auto add = [&](const std::string& name, auto function, const Sample& s) {
        benchmark::RegisterBenchmark(name.c_str(), function, s)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", min);
    };
    for (const Sample& s : samples) {
        const std::string n = s.name.toStdString();
        std::printf("%s: picture file %lld bytes\n", n.c_str(), static_cast<long long>(QFileInfo(s.packed).size()));
        add("LoadScrambledPicture/" + n, loadPictureFile, s);
        add("PlainPngLibpng/" + n, decodeWithLibpng, s);
        add("PlainPngQImage/" + n, decodeWithQImage, s);
        add("UnscrambleOnly/" + n, unscramble, s);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
