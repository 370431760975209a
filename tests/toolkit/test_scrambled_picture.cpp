#include "toolkit/ScrambledPicture.h"

#include "PictureSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace PictureFormat;

namespace {

std::span<const uint8_t> Bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

QByteArray Pack(TPictureKind kind, const QByteArray& body, const QString& name)
{
    const std::optional<QByteArray> file = PackPictureFile(kind, body, name, PictureKey);
    EXPECT_TRUE(file.has_value());
    return file.value_or(QByteArray());
}

QByteArray SignatureBytes(TPictureKind kind)
{
    const Signature s = KindSignature(kind);
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

// A picture that already shows something, to tell "untouched" from "emptied".
TPicture ShowingSomething()
{
    TPicture p;
    p.Graphic = TPicture::TGraphic::Png;
    p.Image = PatternImage(3, 2, false);
    return p;
}

TEST(PictureRandom, DrawIsUpperWordOfStateTimes255)
{
    TPictureRandom r(0);
    uint32_t state = 0;
    for (int i = 0; i < 1000; ++i) {
        state = state * 134775813u + 1u;
        ASSERT_EQ(r.Next(), uint8_t((uint64_t(state) * 255) >> 32)) << i;
    }
    EXPECT_EQ(r.State(), state);
}

TEST(PictureRandom, NoKeystreamByteIs255)
{
    // Draws over 255 stay below it: a stored 0xFF never becomes 0x00 and a
    // stored 0x00 never becomes 0xFF.
    std::vector<int> seen(256, 0);
    TPictureRandom r(KeystreamSeed(0x1234));
    std::vector<uint8_t> zeros(1 << 20, 0);
    r.Apply(zeros.data(), zeros.size());
    for (uint8_t b : zeros)
        ++seen[b];
    EXPECT_EQ(seen[255], 0);
    EXPECT_GT(seen[254], 0);
    EXPECT_GT(seen[0], 0);
}

TEST(PictureRandom, BulkApplyMatchesOneDrawAtATime)
{
    for (size_t size : {0, 1, 7, 15, 16, 17, 31, 32, 33, 63, 64, 1000, 32768 + 5}) {
        for (uint32_t seed : {0u, 1u, 0xFFFFu, 0xDEADBEEFu}) {
            std::vector<uint8_t> bulk(size, 0x5A), single(size, 0x5A);
            TPictureRandom a(seed), b(seed);
            a.Apply(bulk.data(), size);
            for (uint8_t& byte : single)
                byte ^= b.Next();
            ASSERT_EQ(bulk, single) << "size " << size << " seed " << seed;
            ASSERT_EQ(a.State(), b.State()) << "size " << size << " seed " << seed;
        }
    }
}

TEST(PictureNameHash, IsCrc16ArcFromKeyXorConstant)
{
    // With the register starting at 0 it is the CRC-16/ARC check value.
    const QByteArray check("123456789");
    EXPECT_EQ(NameHashOfBytes(Bytes(check), NameHashConstant), 0xBB3D);
    EXPECT_EQ(NameHashOfBytes({}, 0x0000), NameHashConstant);
}

TEST(PictureNameHash, OnlyLastComponentUpperCasedInAscii)
{
    const uint16_t logo = *PictureNameHash("LOGO.BPF", PictureKey);
    EXPECT_EQ(*PictureNameHash("logo.bpf", PictureKey), logo);
    EXPECT_EQ(*PictureNameHash("/opt/dorvela/FORM.D/Logo.Bpf", PictureKey), logo);
    EXPECT_NE(*PictureNameHash("LOGO.BPF", PictureKey ^ 1), logo);
    EXPECT_NE(*PictureNameHash("LOGO2.BPF", PictureKey), logo);

    // Cyrillic names hash by their Windows-1251 bytes and keep their case.
    const QByteArray cp1251("\xCB\xEE\xE3\xEE.BPF"); // "Лого.BPF"
    EXPECT_EQ(*PictureNameHash(QStringLiteral("FORM.A/Лого.bpf"), PictureKey), NameHashOfBytes(Bytes(cp1251), PictureKey));
    EXPECT_NE(*PictureNameHash(QStringLiteral("ЛОГО.BPF"), PictureKey), *PictureNameHash(QStringLiteral("Лого.BPF"), PictureKey));

    EXPECT_FALSE(PictureNameHash(QStringLiteral("日本.BPF"), PictureKey).has_value());
}

TEST(PictureSignature, KindsDifferAndAreRecognised)
{
    EXPECT_NE(KindSignature(TPictureKind::Png), KindSignature(TPictureKind::Bitmap));
    EXPECT_EQ(KindOfHeader(Bytes(SignatureBytes(TPictureKind::Png))), TPictureKind::Png);
    EXPECT_EQ(KindOfHeader(Bytes(SignatureBytes(TPictureKind::Bitmap) + "more")), TPictureKind::Bitmap);
    EXPECT_FALSE(KindOfHeader(Bytes(SignatureBytes(TPictureKind::Png).left(6))).has_value());
    EXPECT_FALSE(KindOfHeader(Bytes(QByteArray("\x89PNG\r\n\x1a\n"))).has_value());
}

TEST(PictureUnscramble, MultiBlockBodyEqualsOnePass)
{
    std::mt19937 gen(7);
    QByteArray body(3 * int(BlockSize) + 1234, '\0');
    for (char& c : body)
        c = char(gen());
    const uint32_t seed = KeystreamSeed(0xBEEF);

    QByteArray file = SignatureBytes(TPictureKind::Png) + body;
    UnscrambleInPlace(file, seed);

    QByteArray onePass = body;
    TPictureRandom r(seed);
    for (char& c : onePass)
        c = char(uint8_t(c) ^ r.Next());
    EXPECT_EQ(file, onePass);
}

TEST(PicturePack, UnscramblingAPackedFileGivesTheBodyBack)
{
    const QByteArray body = MakePng(PatternImage(40, 30, true));
    QByteArray file = Pack(TPictureKind::Png, body, "x/TASK.BPF");
    ASSERT_EQ(file.size(), body.size() + 7);
    EXPECT_EQ(file.left(7), SignatureBytes(TPictureKind::Png));
    EXPECT_NE(file.mid(7), body);
    UnscrambleInPlace(file, KeystreamSeed(*PictureNameHash("task.bpf", PictureKey)));
    EXPECT_EQ(file, body);
}

class LoadScrambledPictureTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    const TRgbaImage pngImage = PatternImage(21, 13, true);
    const QByteArray png = MakePng(pngImage);
};

enum class Expect { Untouched, Emptied, EmptyBitmap, Loaded };

struct LoadCase {
    const char* what;
    const char* storedAs; // empty: the name is passed but nothing is written
    std::function<QByteArray()> file;
    Expect expect;
};

TEST_F(LoadScrambledPictureTest, ResultRules)
{
    const QByteArray logo = Pack(TPictureKind::Png, png, "LOGO.BPF");
    const QByteArray pngSig = SignatureBytes(TPictureKind::Png);
    const QByteArray bmpSig = SignatureBytes(TPictureKind::Bitmap);
    const std::vector<LoadCase> cases = {
        {"made for its name", "FORM.A/LOGO.BPF", [&] { return logo; }, Expect::Loaded},
        {"lower-case name", "FORM.B/logo.bpf", [&] { return logo; }, Expect::Loaded},
        {"another name decodes to garbage", "FORM.A/CAY.BPF", [&] { return logo; }, Expect::Emptied},
        {"header-only PNG kind", "HDR.BPF", [&] { return pngSig; }, Expect::Emptied},
        {"header-only bitmap kind", "HDR.BPF", [&] { return bmpSig; }, Expect::EmptyBitmap},
        {"unknown header", "LOGO.BPF", [&] { return png; }, Expect::Untouched},
        {"shorter than the signature", "LOGO.BPF", [&] { return pngSig.left(5); }, Expect::Untouched},
        {"empty file", "LOGO.BPF", [&] { return QByteArray(); }, Expect::Untouched},
        {"truncated PNG body", "LOGO.BPF", [&] { return logo.left(logo.size() - 40); }, Expect::Emptied},
        {"PNG under the bitmap signature", "LOGO.BPF",
         [&] { return bmpSig + logo.mid(7); }, Expect::Emptied},
    };
    for (const LoadCase& c : cases) {
        QTemporaryDir caseDir;
        dir.swap(caseDir);
        const QString path = Write(c.storedAs, c.file());
        TPicture picture = ShowingSomething();
        const TPicture before = picture;
        const bool loaded = LoadScrambledPicture(picture, path, PictureKey);
        SCOPED_TRACE(c.what);
        switch (c.expect) {
        case Expect::Untouched:
            EXPECT_FALSE(loaded);
            EXPECT_EQ(picture.Graphic, before.Graphic);
            EXPECT_EQ(picture.Image.Pixels, before.Image.Pixels);
            break;
        case Expect::Emptied:
            EXPECT_FALSE(loaded);
            EXPECT_FALSE(picture.HasGraphic());
            EXPECT_TRUE(picture.Image.Pixels.empty());
            break;
        case Expect::EmptyBitmap:
            EXPECT_TRUE(loaded);
            EXPECT_EQ(picture.Graphic, TPicture::TGraphic::Bitmap);
            EXPECT_TRUE(picture.Image.IsEmpty());
            break;
        case Expect::Loaded:
            EXPECT_TRUE(loaded);
            EXPECT_EQ(picture.Graphic, TPicture::TGraphic::Png);
            EXPECT_EQ(picture.Image.Width, 21);
            EXPECT_EQ(picture.Image.Height, 13);
            EXPECT_TRUE(picture.Image.HasAlpha);
            EXPECT_EQ(picture.Image.Pixels, pngImage.Pixels);
            break;
        }
    }
}

TEST_F(LoadScrambledPictureTest, MissingEmptyOrNotAFileLeavesPictureUntouched)
{
    QDir(dir.path()).mkdir("DIR.BPF");
    for (const QString& path : {QString(), dir.filePath("NONE.BPF"), dir.filePath("DIR.BPF"), QString("/dev/zero")}) {
        TPicture picture = ShowingSomething();
        EXPECT_FALSE(LoadScrambledPicture(picture, path, PictureKey)) << path.toStdString();
        EXPECT_EQ(picture.Image.Width, 3) << path.toStdString();
    }
}

TEST(LoadScrambledPicture, FileThatCannotBeReadIsAFailedLoad)
{
    // A regular file whose every read fails with an I/O error.
    const QString path = "/proc/self/mem";
    if (!QFileInfo(path).isFile())
        GTEST_SKIP() << "no " << path.toStdString();
    TPicture picture = ShowingSomething();
    EXPECT_FALSE(LoadScrambledPicture(picture, path, PictureKey));
    EXPECT_EQ(picture.Image.Width, 3);
}

TEST_F(LoadScrambledPictureTest, CyrillicNameLoadsUnderItsOwnName)
{
    const QString name = QStringLiteral("Вопрос1.BPF");
    const QString path = Write(name, Pack(TPictureKind::Png, png, name));
    TPicture picture;
    EXPECT_TRUE(LoadScrambledPicture(picture, path, PictureKey));
    EXPECT_EQ(picture.Image.Pixels, pngImage.Pixels);

    // The name keeps its case outside ASCII: another keystream.
    const QString upper = Write(QStringLiteral("ВОПРОС1.BPF"), Pack(TPictureKind::Png, png, name));
    EXPECT_FALSE(LoadScrambledPicture(picture, upper, PictureKey));
}

TEST_F(LoadScrambledPictureTest, BitmapKindLoadsAsBitmap)
{
    BitmapSample sample;
    sample.width = 3;
    sample.height = 2;
    sample.values = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x123456};
    const QString path = Write("DIGTM.BPF", Pack(TPictureKind::Bitmap, MakeBitmap(sample), "DIGTM.BPF"));
    TPicture picture;
    ASSERT_TRUE(LoadScrambledPicture(picture, path, PictureKey));
    EXPECT_EQ(picture.Graphic, TPicture::TGraphic::Bitmap);
    EXPECT_FALSE(picture.Image.HasAlpha);
    EXPECT_EQ(picture.Image.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.Image.Pixel(2, 1), 0xFF123456u);
}

} // namespace
