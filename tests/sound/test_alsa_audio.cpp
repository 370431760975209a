#include "sound/AlsaAudio.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dorvela;

namespace {

// Points ALSA at a configuration of our own whose default device is the
// given definition, so that the tests make no sound.
class AlsaAudioTest : public ::testing::Test {
protected:
    void useDefaultDevice(const QByteArray& definition)
    {
        const QString path = dir_.path() + QStringLiteral("/asound.conf");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pcm.!default " + definition + "\n");
        f.close();
        setenv("ALSA_CONFIG_PATH", QFile::encodeName(path).constData(), 1);
    }

    static QByteArray resource(const char* name)
    {
        QFile f(QStringLiteral(":/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(AlsaAudioTest, MissingDeviceOrBadInputPlaysNothingAndSaysNothing)
{
    useDefaultDevice("{ type hw card 97 }");
    ::testing::internal::CaptureStderr();
    AudioOutput& audio = alsaAudioOutput();
    audio.beep(1000, 200);
    audio.playWave(resource("WIN_WAV"), true);
    audio.playWave(resource("BEEP_OPEN_WAV"), false);
    audio.playWave("RIFF\x10\0\0\0WAVEjunk", true);
    audio.playWave({}, true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(AlsaAudioTest, PlaysThroughTheDefaultDevice)
{
    // The file plugin behind a null device consumes the sound and leaves the
    // stream it was given in a file.
    const QString out = dir_.path() + QStringLiteral("/played.raw");
    useDefaultDevice("{ type file slave.pcm { type null } file \"" + QFile::encodeName(out) + "\" format raw }");
    AudioOutput& audio = alsaAudioOutput();

    audio.beep(1000, 200);
    QFile played(out);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    const QByteArray tone = played.readAll();
    EXPECT_EQ(tone.size(), 44100 / 5 * 2) << "200 ms of 16-bit samples at 44100 a second";
    played.close();

    const QByteArray horn = resource("HORN_WAV");
    ASSERT_FALSE(horn.isEmpty());
    audio.playWave(horn, true);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    EXPECT_EQ(played.readAll(), horn.mid(44)) << "the samples, unchanged";
    played.close();

    // Not waited for: it plays on until the next sound cuts it off.
    const QByteArray open = resource("BEEP_OPEN_WAV");
    audio.playWave(open, false);
    audio.beep(1200, 100);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    EXPECT_EQ(played.readAll().size(), 4410 * 2);
}

} // namespace
