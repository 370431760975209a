/*
 * Builds scrambled picture files in memory and checks each stage that reads them: the keystream
 * generator, the hash of the file name, the signature that tells the kind, and the loader on top.
 * A file is a 7-byte signature followed by a body XORed with a keystream. The seed of that
 * keystream comes from the file's name and is not stored, so the same bytes under a name with
 * another hash do not load. Where the effect of a failed load matters, the picture already shows
 * something beforehand, so that keeping it can be told from clearing it.
 */
#include "toolkit/ScrambledPicture.h"

#include "PictureSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace dorvela;

using namespace PictureFormat;

namespace {

// The span only points into the array and owns nothing. Passing a temporary works because it lives
// until the end of the full expression, but a span kept in a variable needs a named array behind
// it.
std::span<const uint8_t> bytes(const QByteArray& a)
{
    return {reinterpret_cast<const uint8_t*>(a.constData()), size_t(a.size())};
}

// A refused packing is recorded as a failure and yields an empty array, so the calling test runs
// on instead of reading an empty optional.
QByteArray pack(PictureKind kind, const QByteArray& body, const QString& name)
{
    const std::optional<QByteArray> file = packPictureFile(kind, body, name, PictureKey);
    EXPECT_TRUE(file.has_value());
    return file.value_or(QByteArray());
}

QByteArray signatureBytes(PictureKind kind)
{
    const Signature s = kindSignature(kind);
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

// A picture that already shows something, to tell "untouched" from "emptied".
Picture showingSomething()
{
    Picture p;
    p.graphic = Picture::Graphic::Png;
    p.image = patternImage(3, 2, false);
    return p;
}

TEST(PictureRandom, DrawIsUpperWordOfStateTimes255)
{
    PictureRandom r(0);
    uint32_t state = 0;
    for (int i = 0; i < 1000; ++i) {
        // The 32-bit state wraps modulo 2^32, which is part of the sequence. From seed 0 the
        // states begin 1, 134775814.
        state = state * 134775813u + 1u;
        // The product needs 64 bits, as it can pass 2^32. State 1 gives 255 >> 32 = 0, and state
        // 134775814 gives 34367832570 >> 32 = 8. The largest state, 0xFFFFFFFF, gives 254.
        ASSERT_EQ(r.next(), uint8_t((uint64_t(state) * 255) >> 32)) << i;
    }
    EXPECT_EQ(r.state(), state);
}

TEST(PictureRandom, NoKeystreamByteIs255)
{
    // Draws over 255 stay below it: a stored 0xFF never becomes 0x00 and a
    // stored 0x00 never becomes 0xFF.
    std::vector<int> seen(256, 0);
    PictureRandom r(keystreamSeed(0x1234));
    // XOR with zero leaves the keystream itself in the buffer. About a million draws over 255
    // possible values make a missing 0 or 254 practically impossible by chance.
    std::vector<uint8_t> zeros(1 << 20, 0);
    r.apply(zeros.data(), zeros.size());
    for (uint8_t b : zeros)
        ++seen[b];
    EXPECT_EQ(seen[255], 0);
    EXPECT_GT(seen[254], 0);
    EXPECT_GT(seen[0], 0);
}

TEST(PictureRandom, BulkApplyMatchesOneDrawAtATime)
{
    // The sizes sit on and on either side of 16, 32 and 64, where a bulk routine may change from
    // wide steps to single bytes. 0 must change nothing, and the last size is a long run with an
    // odd tail.
    for (size_t size : {0, 1, 7, 15, 16, 17, 31, 32, 33, 63, 64, 1000, 32768 + 5}) {
        for (uint32_t seed : {0u, 1u, 0xFFFFu, 0xDEADBEEFu}) {
            std::vector<uint8_t> bulk(size, 0x5A), single(size, 0x5A);
            PictureRandom a(seed), b(seed);
            a.apply(bulk.data(), size);
            for (uint8_t& byte : single)
                byte ^= b.next();
            ASSERT_EQ(bulk, single) << "size " << size << " seed " << seed;
            // Equal bytes are not enough: the state must also have moved by exactly size draws, or
            // a second apply() would go on at the wrong place in the keystream.
            ASSERT_EQ(a.state(), b.state()) << "size " << size << " seed " << seed;
        }
    }
}

TEST(PictureNameHash, IsCrc16ArcFromKeyXorConstant)
{
    // With the register starting at 0 it is the CRC-16/ARC check value.
    const QByteArray check("123456789");
    // The key is XORed with the constant to give the starting register, so passing the constant as
    // the key starts it at 0.
    EXPECT_EQ(nameHashOfBytes(bytes(check), NameHashConstant), 0xBB3D);
    // With no bytes to process the register comes back as it started: 0 XOR the constant.
    EXPECT_EQ(nameHashOfBytes({}, 0x0000), NameHashConstant);
}

TEST(PictureNameHash, OnlyLastComponentUpperCasedInAscii)
{
    // The optional is read without a check, which holds for names that Windows-1251 can encode, as
    // plain ASCII ones can.
    const uint16_t logo = *pictureNameHash("LOGO.BPF", PictureKey);
    EXPECT_EQ(*pictureNameHash("logo.bpf", PictureKey), logo);
    EXPECT_EQ(*pictureNameHash("/opt/dorvela/FORM.D/Logo.Bpf", PictureKey), logo);
    EXPECT_NE(*pictureNameHash("LOGO.BPF", PictureKey ^ 1), logo);
    EXPECT_NE(*pictureNameHash("LOGO2.BPF", PictureKey), logo);

    // Cyrillic names hash by their Windows-1251 bytes and keep their case.
    const QByteArray cp1251("\xCB\xEE\xE3\xEE.BPF"); // "Лого.BPF"
    EXPECT_EQ(*pictureNameHash(QStringLiteral("FORM.A/Лого.bpf"), PictureKey), nameHashOfBytes(bytes(cp1251), PictureKey));
    EXPECT_NE(*pictureNameHash(QStringLiteral("ЛОГО.BPF"), PictureKey), *pictureNameHash(QStringLiteral("Лого.BPF"), PictureKey));

    // These characters have no Windows-1251 bytes, so there is no hash rather than one made from
    // replacement characters.
    EXPECT_FALSE(pictureNameHash(QStringLiteral("日本.BPF"), PictureKey).has_value());
}

TEST(PictureSignature, KindsDifferAndAreRecognised)
{
    EXPECT_NE(kindSignature(PictureKind::Png), kindSignature(PictureKind::Bitmap));
    EXPECT_EQ(kindOfHeader(bytes(signatureBytes(PictureKind::Png))), PictureKind::Png);
    EXPECT_EQ(kindOfHeader(bytes(signatureBytes(PictureKind::Bitmap) + "more")), PictureKind::Bitmap);
    // Six bytes are one short of the signature, so no kind is reported. In the line above, bytes
    // after a whole signature do no harm.
    EXPECT_FALSE(kindOfHeader(bytes(signatureBytes(PictureKind::Png).left(6))).has_value());
    EXPECT_FALSE(kindOfHeader(bytes(QByteArray("\x89PNG\r\n\x1a\n"))).has_value());
}

TEST(PictureUnscramble, MultiBlockBodyEqualsOnePass)
{
    std::mt19937 gen(7);
    // Three full blocks and a partial one. The keystream has to run on across the block edges;
    // restarting it at a block would spoil the data from the second block on.
    QByteArray body(3 * int(BlockSize) + 1234, '\0');
    for (char& c : body)
        c = char(gen());
    const uint32_t seed = keystreamSeed(0xBEEF);

    QByteArray file = signatureBytes(PictureKind::Png) + body;
    // This also takes the signature off the front, so the first draw belongs to the first body
    // byte and the result is as long as the body.
    unscrambleInPlace(file, seed);

    QByteArray onePass = body;
    PictureRandom r(seed);
    for (char& c : onePass)
        c = char(uint8_t(c) ^ r.next());
    EXPECT_EQ(file, onePass);
}

TEST(PicturePack, UnscramblingAPackedFileGivesTheBodyBack)
{
    const QByteArray body = makePng(patternImage(40, 30, true));
    QByteArray file = pack(PictureKind::Png, body, "x/TASK.BPF");
    ASSERT_EQ(file.size(), body.size() + 7);
    EXPECT_EQ(file.left(7), signatureBytes(PictureKind::Png));
    EXPECT_NE(file.mid(7), body);
    // Packed as "x/TASK.BPF" but unscrambled as "task.bpf": the directory and the ASCII case do
    // not enter the hash, so both give the same seed.
    unscrambleInPlace(file, keystreamSeed(*pictureNameHash("task.bpf", PictureKey)));
    EXPECT_EQ(file, body);
}

class LoadScrambledPictureTest : public ::testing::Test {
protected:
    // Stores bytes under name inside the temporary directory, creating subdirectories such as
    // FORM.A first. The file is closed when f goes out of scope, so the data is flushed before the
    // caller gets the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
    // Must stay declared before png_, which is built from it during member initialisation.
    const RgbaImage pngImage_ = patternImage(21, 13, true);
    const QByteArray png_ = makePng(pngImage_);
};

// What a load may leave behind. Untouched and Emptied both return false, but the first keeps the
// old picture and the second clears it. EmptyBitmap and Loaded return true, the former with a
// bitmap that has no pixels.
enum class Expect { Untouched, Emptied, EmptyBitmap, Loaded };

struct LoadCase {
    const char* what;
    const char* storedAs; // empty: the name is passed but nothing is written
    std::function<QByteArray()> file;
    Expect expect;
};

// The signature decides how a failure ends: without a known one the picture is kept, while after a
// known one a body that does not decode clears it. A bitmap signature with nothing behind it
// counts as a successful, empty bitmap.
TEST_F(LoadScrambledPictureTest, ResultRules)
{
    const QByteArray logo = pack(PictureKind::Png, png_, "LOGO.BPF");
    const QByteArray pngSig = signatureBytes(PictureKind::Png);
    const QByteArray bmpSig = signatureBytes(PictureKind::Bitmap);
    const std::vector<LoadCase> cases = {
        {"made for its name", "FORM.A/LOGO.BPF", [&] { return logo; }, Expect::Loaded},
        {"lower-case name", "FORM.B/logo.bpf", [&] { return logo; }, Expect::Loaded},
        {"another name decodes to garbage", "FORM.A/CAY.BPF", [&] { return logo; }, Expect::Emptied},
        {"header-only PNG kind", "HDR.BPF", [&] { return pngSig; }, Expect::Emptied},
        {"header-only bitmap kind", "HDR.BPF", [&] { return bmpSig; }, Expect::EmptyBitmap},
        {"unknown header", "LOGO.BPF", [&] { return png_; }, Expect::Untouched},
        {"shorter than the signature", "LOGO.BPF", [&] { return pngSig.left(5); }, Expect::Untouched},
        {"empty file", "LOGO.BPF", [&] { return QByteArray(); }, Expect::Untouched},
        {"truncated PNG body", "LOGO.BPF", [&] { return logo.left(logo.size() - 40); }, Expect::Emptied},
        {"PNG under the bitmap signature", "LOGO.BPF",
         [&] { return bmpSig + logo.mid(7); }, Expect::Emptied},
    };
    for (const LoadCase& c : cases) {
        QTemporaryDir caseDir;
        // Gives each case a fresh directory, since several use the same file name. The previous
        // directory ends up in caseDir and is deleted at the end of the pass.
        dir_.swap(caseDir);
        const QString path = write(c.storedAs, c.file());
        Picture picture = showingSomething();
        const Picture before = picture;
        const bool loaded = loadScrambledPicture(picture, path, PictureKey);
        SCOPED_TRACE(c.what);
        switch (c.expect) {
        case Expect::Untouched:
            EXPECT_FALSE(loaded);
            EXPECT_EQ(picture.graphic, before.graphic);
            EXPECT_EQ(picture.image.pixels, before.image.pixels);
            break;
        case Expect::Emptied:
            EXPECT_FALSE(loaded);
            EXPECT_FALSE(picture.hasGraphic());
            EXPECT_TRUE(picture.image.pixels.empty());
            break;
        case Expect::EmptyBitmap:
            EXPECT_TRUE(loaded);
            EXPECT_EQ(picture.graphic, Picture::Graphic::Bitmap);
            EXPECT_TRUE(picture.image.isEmpty());
            break;
        case Expect::Loaded:
            EXPECT_TRUE(loaded);
            EXPECT_EQ(picture.graphic, Picture::Graphic::Png);
            EXPECT_EQ(picture.image.width, 21);
            EXPECT_EQ(picture.image.height, 13);
            EXPECT_TRUE(picture.image.hasAlpha);
            EXPECT_EQ(picture.image.pixels, pngImage_.pixels);
            break;
        }
    }
}

TEST_F(LoadScrambledPictureTest, MissingEmptyOrNotAFileLeavesPictureUntouched)
{
    QDir(dir_.path()).mkdir("DIR.BPF");
    // /dev/zero opens and never ends, so a loader that read it to the end would hang here.
    for (const QString& path : {QString(), dir_.filePath("NONE.BPF"), dir_.filePath("DIR.BPF"), QString("/dev/zero")}) {
        Picture picture = showingSomething();
        EXPECT_FALSE(loadScrambledPicture(picture, path, PictureKey)) << path.toStdString();
        EXPECT_EQ(picture.image.width, 3) << path.toStdString();
    }
}

TEST(LoadScrambledPicture, FileThatCannotBeReadIsAFailedLoad)
{
    // A regular file whose every read fails with an I/O error.
    const QString path = "/proc/self/mem";
    if (!QFileInfo(path).isFile())
        GTEST_SKIP() << "no " << path.toStdString();
    Picture picture = showingSomething();
    EXPECT_FALSE(loadScrambledPicture(picture, path, PictureKey));
    EXPECT_EQ(picture.image.width, 3);
}

TEST_F(LoadScrambledPictureTest, CyrillicNameLoadsUnderItsOwnName)
{
    const QString name = QStringLiteral("Вопрос1.BPF");
    const QString path = write(name, pack(PictureKind::Png, png_, name));
    Picture picture;
    EXPECT_TRUE(loadScrambledPicture(picture, path, PictureKey));
    EXPECT_EQ(picture.image.pixels, pngImage_.pixels);

    // The name keeps its case outside ASCII: another keystream.
    const QString upper = write(QStringLiteral("ВОПРОС1.BPF"), pack(PictureKind::Png, png_, name));
    EXPECT_FALSE(loadScrambledPicture(picture, upper, PictureKey));
}

TEST_F(LoadScrambledPictureTest, BitmapKindLoadsAsBitmap)
{
    BitmapSample sample;
    sample.width = 3;
    sample.height = 2;
    sample.values = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x123456};
    const QString path = write("DIGTM.BPF", pack(PictureKind::Bitmap, makeBitmap(sample), "DIGTM.BPF"));
    Picture picture;
    ASSERT_TRUE(loadScrambledPicture(picture, path, PictureKey));
    EXPECT_EQ(picture.graphic, Picture::Graphic::Bitmap);
    EXPECT_FALSE(picture.image.hasAlpha);
    EXPECT_EQ(picture.image.pixel(0, 0), 0xFFFF0000u);
    // Values are listed row by row from the top, so column 2 of row 1 is index 1 * 3 + 2 = 5, that
    // is 0x123456, and the image adds an opaque alpha of 0xFF.
    EXPECT_EQ(picture.image.pixel(2, 1), 0xFF123456u);
}

} // namespace
