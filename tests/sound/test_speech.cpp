#include "sound/PortDriver.h"
#include "settings/SoundSettings.h"
#include "sound/SignalPlayer.h"
#include "sound/Speech.h"
#include "sound/SpeechOutput.h"
#include "sound/SpeechSynthesiser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using namespace dorvela;

namespace {

using namespace std::chrono_literals;

std::vector<int16_t> synthesised(SpeechSynthesiser& synthesiser, const QString& text)
{
    std::vector<int16_t> samples;
    synthesiser.synthesise(text, [&](std::span<const int16_t> piece) {
        samples.insert(samples.end(), piece.begin(), piece.end());
        return true;
    });
    return samples;
}

TEST(EspeakSynthesiser, ARussianSentenceBecomesSpeech)
{
    const std::unique_ptr<SpeechSynthesiser> synthesiser = newEspeakSynthesiser();
    const int rate = synthesiser->sampleRate();
    ASSERT_GE(rate, 8000) << "the Russian voice is installed";

    const std::vector<int16_t> sentence =
        synthesised(*synthesiser, "Регулировщик поднял руку вверх: всем участникам движения нужно остановиться.");
    const double seconds = double(sentence.size()) / rate;
    // Ten words at a child's pace: a few seconds, not a click and not a drone.
    EXPECT_GT(seconds, 2.5);
    EXPECT_LT(seconds, 10.0);

    // Speech is syllables and pauses: most 20 ms frames are loud, some are
    // quiet, and the loud ones are well above a whisper.
    const size_t frame = size_t(rate / 50);
    int loud = 0, quiet = 0;
    double peak = 0;
    for (size_t at = 0; at + frame <= sentence.size(); at += frame) {
        double energy = 0;
        for (size_t i = at; i < at + frame; ++i)
            energy += double(sentence[i]) * sentence[i];
        const double rms = std::sqrt(energy / frame);
        peak = std::max(peak, rms);
        (rms > 500 ? loud : quiet) += 1;
    }
    EXPECT_GT(peak, 2000);
    EXPECT_GT(loud, quiet) << "mostly voiced";
    EXPECT_GT(quiet, 3) << "with pauses between words";

    // The same voice keeps speaking, and a shorter text is shorter.
    const std::vector<int16_t> word = synthesised(*synthesiser, "Один.");
    EXPECT_GT(word.size(), size_t(rate) / 5);
    EXPECT_LT(word.size() * 3, sentence.size());
}

TEST(EspeakSynthesiser, TheSinkCanStopTheSynthesis)
{
    const std::unique_ptr<SpeechSynthesiser> synthesiser = newEspeakSynthesiser();
    int pieces = 0;
    synthesiser->synthesise("Красный свет запрещает движение, жёлтый предупреждает, зелёный разрешает.",
                            [&](std::span<const int16_t>) { return ++pieces < 2; });
    EXPECT_EQ(pieces, 2);
}

// A synthesiser that says each text as samples of the text's first letter,
// ten for each letter of it, at 1000 samples a second, in pieces of 25.
class FakeSynthesiser final : public SpeechSynthesiser {
public:
    explicit FakeSynthesiser(bool withVoice)
        : voice(withVoice)
    {
    }
    bool synthesise(const QString& text, const Sink& sink) override
    {
        if (!voice)
            return false;
        std::vector<int16_t> samples(size_t(text.size()) * 10, int16_t(text.at(0).unicode()));
        for (size_t at = 0; at < samples.size(); at += 25) {
            if (!sink(std::span<const int16_t>(samples).subspan(at, std::min<size_t>(25, samples.size() - at))))
                break;
        }
        return true;
    }
    int sampleRate() const override { return 1000; }
    bool voice;
};

// An output that keeps what it is given. While Hold is set, Write waits for
// it to be cleared.
class FakeOutput final : public SpeechOutput {
public:
    bool open(int rate) override
    {
        const std::lock_guard lock(mutex);
        events.push_back("open " + std::to_string(rate));
        changed.notify_all();
        return device;
    }
    bool write(std::span<const int16_t> block) override
    {
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !hold; });
        waiting = false;
        samples.insert(samples.end(), block.begin(), block.end());
        return true;
    }
    int pendingMs() override { return 0; }
    void close() override
    {
        const std::lock_guard lock(mutex);
        events.push_back("close");
        changed.notify_all();
    }

    // Waits (at most 10 s) until the condition holds under the lock.
    template <class F>
    bool waitFor(F condition)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return condition(); });
    }
    void release()
    {
        const std::lock_guard lock(mutex);
        hold = false;
        changed.notify_all();
    }
    std::string said()
    {
        const std::lock_guard lock(mutex);
        return std::string(samples.begin(), samples.end());
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::vector<int16_t> samples;
    bool device = true;
    bool hold = false;
    bool waiting = false;
};

TEST(Speech, SaysThePartsInOrderWithAPauseBetweenAndEndsTheStream)
{
    FakeOutput output;
    {
        Speech speech([] { return std::make_unique<FakeSynthesiser>(true); }, output);
        speech.say({"ab", "xyz", "k"});
        ASSERT_TRUE(output.waitFor([&] { return output.events.size() == 2; }));
        EXPECT_EQ(output.events, (std::vector<std::string>{"open 1000", "close"}));
        const std::string pause(Speech::kPauseMs, '\0'); // 1000 samples a second
        EXPECT_EQ(output.said(), std::string(20, 'a') + pause + std::string(30, 'x') + pause + std::string(10, 'k'));
    }
    EXPECT_EQ(output.events.size(), 2u) << "nothing more when the speech goes";
}

TEST(Speech, StopReturnsAtOnceAndCutsTheSpeechOff)
{
    FakeOutput output;
    Speech speech([] { return std::make_unique<FakeSynthesiser>(true); }, output);
    output.hold = true;
    speech.say({QString(100, 'a'), "bbb"});
    ASSERT_TRUE(output.waitFor([&] { return output.waiting; }));
    // The device is stuck in a write; Stop must not wait for it.
    speech.stop();
    output.release();
    ASSERT_TRUE(output.waitFor([&] { return output.events.size() == 2; }));
    EXPECT_EQ(output.events.back(), "close");
    EXPECT_EQ(output.said(), std::string(20, 'a')) << "the piece being written, then nothing";
}

TEST(Speech, SayCutsOffWhatIsBeingSaid)
{
    FakeOutput output;
    Speech speech([] { return std::make_unique<FakeSynthesiser>(true); }, output);
    output.hold = true;
    speech.say({QString(100, 'a')});
    ASSERT_TRUE(output.waitFor([&] { return output.waiting; }));
    speech.say({"bb"});
    output.release();
    ASSERT_TRUE(output.waitFor([&] { return output.events.size() == 4; }));
    EXPECT_EQ(output.events, (std::vector<std::string>{"open 1000", "close", "open 1000", "close"}));
    EXPECT_EQ(output.said(), std::string(20, 'a') + std::string(20, 'b'));
}

TEST(Speech, WithoutVoiceOrDeviceNothingIsPlayed)
{
    FakeOutput output;
    {
        Speech mute([] { return std::make_unique<FakeSynthesiser>(false); }, output);
        mute.say({"abc"});
        mute.say({"def"});
    }
    EXPECT_TRUE(output.events.empty()) << "no voice: the device is never opened";

    output.device = false;
    {
        Speech speech([] { return std::make_unique<FakeSynthesiser>(true); }, output);
        speech.say({"abc", "def"});
        ASSERT_TRUE(output.waitFor([&] { return !output.events.empty(); }));
    }
    EXPECT_EQ(output.events, (std::vector<std::string>{"open 1000"}));
    EXPECT_TRUE(output.samples.empty());
}

// Speech that writes faster than it is heard is held to its pace, so that
// a device without a clock of its own still hears a cut when it comes.
TEST(Speech, WritingKeepsToThePaceOfSpeech)
{
    FakeOutput output;
    Speech speech([] { return std::make_unique<FakeSynthesiser>(true); }, output);
    speech.say({QString(100, 'a')}); // one second of sound
    std::this_thread::sleep_for(300ms);
    const size_t early = output.said().size();
    EXPECT_LT(early, 900u) << "not all at once";
    EXPECT_GT(early, 150u);
    speech.stop();
    ASSERT_TRUE(output.waitFor([&] { return output.events.size() == 2; }));
    EXPECT_LT(output.said().size(), 1000u);
}

class RecordingSpeaker final : public Speaker {
public:
    void say(const QStringList&) override {}
    void stop() override { ++stops; }
    int stops = 0;
};

TEST(Speech, EverySignalSilencesTheSpeakerFirst)
{
    RecordingSpeaker speaker;
    SoundSettings settings;
    settings.beepOn = false; // no sound at all, and still the speech is stopped
    PortDriver ports;
    SignalPlayer player(settings, ports, &speaker);
    for (const Signal signal : {Signal::Open, Signal::Close, Signal::Start, Signal::Win, Signal::Lose})
        player.play(signal);
    EXPECT_EQ(speaker.stops, 5);
}

// The real voice through ALSA's default device, here the file plugin over a
// null device: the stream is left in a file.
TEST(Speech, ThePlayedSpeechReachesTheDefaultDevice)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("asound.conf"), out = dir.filePath("speech.raw");
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pcm.!default { type file slave.pcm { type null } file \"" + QFile::encodeName(out) + "\" format raw }\n");
    f.close();
    setenv("ALSA_CONFIG_PATH", QFile::encodeName(config).constData(), 1);

    int rate = 0;
    {
        Speech speech(
            [&rate] {
                auto s = newEspeakSynthesiser();
                rate = s->sampleRate();
                return s;
            },
            alsaSpeechOutput());
        speech.say({"Один.", "Два."});
        // The speech paces itself: wait until the file stops growing.
        qint64 size = -1;
        for (int i = 0; i < 100 && (size <= 0 || QFileInfo(out).size() != size); ++i) {
            size = QFileInfo(out).size();
            std::this_thread::sleep_for(200ms);
        }
    }
    ASSERT_GT(rate, 0);
    const double seconds = double(QFileInfo(out).size()) / 2 / rate;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 5.0);
}

} // namespace
