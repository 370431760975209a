// make_seeds <folder>: writes the fuzzer's seed corpus, valid picture files
// of both kinds made for the name the fuzzer loads, and their plain bodies.
#include "PictureSamples.h"
#include "toolkit/ScrambledPicture.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool Write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

std::vector<uint32_t> Values(int count, uint32_t modulo)
{
    std::vector<uint32_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back(uint32_t(i * 2654435761u) % modulo);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    const QDir dir(QFile::decodeName(argv[1]));
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 256; ++i)
        palette.push_back(i * 0x010203u & 0xFFFFFF);
    auto pal = [&](int n) { return std::vector<uint32_t>(palette.begin(), palette.begin() + n); };

    const std::vector<std::pair<const char*, QByteArray>> pngs = {
        {"rgb", MakePng(PatternImage(23, 9, false))},
        {"rgba", MakePng(PatternImage(8, 17, true))},
    };
    const std::vector<std::pair<const char*, QByteArray>> bitmaps = {
        {"bpp1", MakeBitmap({13, 5, 1, 40, 0, {}, pal(2), Values(65, 2)})},
        {"bpp4", MakeBitmap({7, 3, 4, 40, 0, {}, pal(16), Values(21, 16)})},
        {"bpp8", MakeBitmap({5, -4, 8, 40, 0, {}, pal(200), Values(20, 256)})},
        {"core8", MakeBitmap({4, 4, 8, 12, 0, {}, pal(256), Values(16, 256)})},
        {"bpp16", MakeBitmap({6, 2, 16, 40, 3, {0xF800, 0x07E0, 0x001F}, {}, Values(12, 65536)})},
        {"bpp24", MakeBitmap({5, 3, 24, 40, 0, {}, {}, Values(15, 1u << 24)})},
        {"bpp32", MakeBitmap({3, -3, 32, 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}, Values(9, ~0u)})},
    };

    bool ok = true;
    const QString name = "FUZZ.BPF";
    for (const auto& [what, body] : pngs) {
        ok &= Write(dir, QString("png-%1.BPF").arg(what), *PackPictureFile(TPictureKind::Png, body, name, PictureFormat::PictureKey));
        ok &= Write(dir, QString("png-%1.png").arg(what), body);
    }
    for (const auto& [what, body] : bitmaps) {
        ok &= Write(dir, QString("bmp-%1.BPF").arg(what), *PackPictureFile(TPictureKind::Bitmap, body, name, PictureFormat::PictureKey));
        ok &= Write(dir, QString("bmp-%1.bmp").arg(what), body);
    }
    ok &= Write(dir, "bmp-header-only.BPF", *PackPictureFile(TPictureKind::Bitmap, {}, name, PictureFormat::PictureKey));
    if (!ok) {
        std::fprintf(stderr, "make_seeds: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
