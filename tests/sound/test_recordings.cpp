/*
 * Checks the sound and picture resources built into the program, and the parser that reads the
 * sounds. The recordings are measured twice, byte by byte against a 44-byte header and then
 * through parseWave, so data and parser have to agree. The parser's refusals are tested on small
 * files put together in memory: format makes the format chunk and wave sets it in front of the
 * data.
 */
#include "sound/WaveFile.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dorvela;

namespace {

QByteArray resource(const char* name)
{
    QFile f(QStringLiteral(":/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

uint32_t le32(const QByteArray& b, int at)
{
    // char may be signed, so each byte goes through uint8_t before its shift. The top one is
    // widened to uint32_t too, because 0x80 or more shifted by 24 does not fit an int.
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t le16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

struct Recording {
    const char* name;
    uint32_t samples;
};

class Recordings : public ::testing::TestWithParam<Recording> {};

TEST_P(Recordings, HaveTheExactFormatAndLength)
{
    const Recording& r = GetParam();
    const QByteArray w = resource(r.name);
    // A chunk of odd length is followed by a filler byte that counts in the RIFF size but not in
    // the data size. WIN_WAV has 15435 samples: the file is 44 + 15436 = 15480 bytes, the RIFF
    // field holds 15472 and the data field stays 15435.
    const uint32_t pad = r.samples & 1;
    // Has to end the test on failure, since the header reads below index up to byte 43 without a
    // check of their own.
    ASSERT_EQ(w.size(), 44 + qsizetype(r.samples + pad));
    EXPECT_EQ(w.left(4), "RIFF");
    EXPECT_EQ(le32(w, 4), 36 + r.samples + pad);
    EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(w, 16), 16u);
    EXPECT_EQ(le16(w, 20), 1) << "PCM";
    EXPECT_EQ(le16(w, 22), 1) << "mono";
    EXPECT_EQ(le32(w, 24), 22050u);
    EXPECT_EQ(le32(w, 28), 22050u) << "bytes a second";
    EXPECT_EQ(le16(w, 32), 1) << "block";
    EXPECT_EQ(le16(w, 34), 8) << "bits";
    EXPECT_EQ(w.mid(36, 4), "data");
    EXPECT_EQ(le32(w, 40), r.samples);

    // Starts and ends in silence, never reaches the limits of the range.
    const QByteArray samples = w.mid(44, r.samples);
    EXPECT_EQ(uint8_t(samples.front()), 128);
    EXPECT_EQ(uint8_t(samples.back()), 128);
    // 8-bit samples are unsigned around 128; compared as signed chars, 128 to 255 would sort below
    // 0.
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end(),
                                                 [](char a, char b) { return uint8_t(a) < uint8_t(b); });
    EXPECT_GT(uint8_t(*low), 16);
    EXPECT_LT(uint8_t(*high), 240);
    EXPECT_GT(uint8_t(*high), 160) << "audible";

    const std::optional<WaveSound> parsed = parseWave(w);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dataOffset, 44);
    EXPECT_EQ(parsed->dataSize, r.samples);
}

INSTANTIATE_TEST_SUITE_P(All, Recordings,
                         ::testing::Values(Recording{"BEEP_OPEN_WAV", 8820}, Recording{"BEEP_CLOSE_WAV", 8820},
                                           Recording{"HORN_WAV", 66150}, Recording{"WIN_WAV", 15435},
                                           Recording{"LOSE_WAV", 53802}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ShadowPictures, AreSmallTranslucentPngs)
{
    const std::pair<const char*, int> pictures[] = {{"LOW_L", 4}, {"LOW_M", 4}, {"LOW_R", 4},
                                                    {"HIGH_L", 6}, {"HIGH_M", 6}, {"HIGH_R", 6}};
    for (const auto& [name, size] : pictures) {
        SCOPED_TRACE(name);
        const QByteArray png = resource(name);
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(png, "PNG");
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
        // Darkest at the top, fading downwards.
        EXPECT_GT(qAlpha(image.pixel(size / 2, 0)), qAlpha(image.pixel(size / 2, size - 1)));
    }
}

// The declared length is apart from the real one so that a header can lie about it. An empty fmt
// leaves the format chunk out. The RIFF size stays four underscores, so the accepted case below
// also shows that parseWave does not insist on a right one.
QByteArray wave(const QByteArray& fmt, const QByteArray& data, uint32_t declaredData)
{
    QByteArray w = "RIFF____WAVE";
    const auto le32 = [](QByteArray& b, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    };
    if (!fmt.isEmpty()) {
        w += "fmt ";
        le32(w, fmt.size());
        w += fmt;
    }
    w += "data";
    le32(w, declaredData);
    w += data;
    return w;
}

QByteArray format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    QByteArray f;
    const auto put = [&f](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            f.append(char(v >> (8 * i)));
    };
    put(tag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    return f;
}

TEST(ParseWave, RejectsDamagedFilesAndCutsOverlongData)
{
    const QByteArray pcm16 = format(1, 2, 44100, 16);
    EXPECT_FALSE(parseWave(""));
    EXPECT_FALSE(parseWave("RIFF"));
    EXPECT_FALSE(parseWave(wave({}, "abcd", 4))) << "data before format";
    EXPECT_FALSE(parseWave(wave(format(3, 1, 22050, 32), "abcd", 4))) << "not PCM";
    EXPECT_FALSE(parseWave(wave(format(1, 0, 22050, 8), "abcd", 4))) << "no channels";
    EXPECT_FALSE(parseWave(wave(format(1, 1, 22050, 12), "abcd", 4))) << "odd sample size";
    EXPECT_FALSE(parseWave(wave(pcm16.left(10), "abcd", 4))) << "short format chunk";

    // Ten bytes are there and a frame takes 4, so two frames, 8 bytes, remain. The declared
    // 0xFFFFFFF0 plus the data offset of 44 would wrap to 28 in 32 bits and seem to fit.
    const std::optional<WaveSound> cut = parseWave(wave(pcm16, "0123456789", 0xFFFFFFF0u));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->channels, 2);
    EXPECT_EQ(cut->sampleRate, 44100u);
    EXPECT_EQ(cut->dataSize, 8) << "whole frames within the file";
}

} // namespace
