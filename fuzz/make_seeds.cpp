// make_seeds <folder>: writes the fuzzer's seed corpus, valid picture files
// of both kinds made for the name the fuzzer loads, and their plain bodies.
#include "PictureSamples.h"
#include "toolkit/ScrambledPicture.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace dorvela;

namespace {

bool write(const QDir& dir_, const QString& name, const QByteArray& bytes)
{
    // WriteOnly alone truncates, so a second run replaces the old seeds. The folder is not created
    // here: if it is missing, open fails and the run ends with exit code 1.
    QFile f(dir_.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Spreads sample values by multiplying the index in 32-bit unsigned arithmetic, which wraps, so
// each run gives the same seeds. With modulo 256 the list begins 0, 177, 98. The modulo must not
// be 0.
std::vector<uint32_t> values(int count, uint32_t modulo)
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
    const QDir dir_(QFile::decodeName(argv[1]));
    std::vector<uint32_t> palette;
    // The mask matters for the last entry: 255 * 0x010203 is 0x10100FD, cut to 0x0100FD.
    for (uint32_t i = 0; i < 256; ++i)
        palette.push_back(i * 0x010203u & 0xFFFFFF);
    // n may be at most 256, the size of the full palette.
    auto pal = [&](int n) { return std::vector<uint32_t>(palette.begin(), palette.begin() + n); };

    const std::vector<std::pair<const char*, QByteArray>> pngs = {
        {"rgb", makePng(patternImage(23, 9, false))},
        {"rgba", makePng(patternImage(8, 17, true))},
    };
    // Each value count is width times absolute height, so keep them in step: 5 x -4 takes 20. In
    // bpp8 the values outrun the 200 palette entries; the eighth is 215.
    const std::vector<std::pair<const char*, QByteArray>> bitmaps = {
        {"bpp1", makeBitmap({13, 5, 1, 40, 0, {}, pal(2), values(65, 2)})},
        {"bpp4", makeBitmap({7, 3, 4, 40, 0, {}, pal(16), values(21, 16)})},
        {"bpp8", makeBitmap({5, -4, 8, 40, 0, {}, pal(200), values(20, 256)})},
        {"core8", makeBitmap({4, 4, 8, 12, 0, {}, pal(256), values(16, 256)})},
        {"bpp16", makeBitmap({6, 2, 16, 40, 3, {0xF800, 0x07E0, 0x001F}, {}, values(12, 65536)})},
        {"bpp24", makeBitmap({5, 3, 24, 40, 0, {}, {}, values(15, 1u << 24)})},
        {"bpp32", makeBitmap({3, -3, 32, 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}, values(9, ~0u)})},
    };

    // Later seeds are still written after one fails; the failure shows only in the exit code.
    bool ok = true;
    const QString name = "FUZZ.BPF";
    for (const auto& [what, body] : pngs) {
        ok &= write(dir_, QString("png-%1.BPF").arg(what), *packPictureFile(PictureKind::Png, body, name, PictureFormat::PictureKey));
        ok &= write(dir_, QString("png-%1.png").arg(what), body);
    }
    for (const auto& [what, body] : bitmaps) {
        ok &= write(dir_, QString("bmp-%1.BPF").arg(what), *packPictureFile(PictureKind::Bitmap, body, name, PictureFormat::PictureKey));
        ok &= write(dir_, QString("bmp-%1.bmp").arg(what), body);
    }
    // An empty body, packed with no plain counterpart beside it.
    ok &= write(dir_, "bmp-header-only.BPF", *packPictureFile(PictureKind::Bitmap, {}, name, PictureFormat::PictureKey));
    if (!ok) {
        std::fprintf(stderr, "make_seeds: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
