#include "sound/PortDriver.h"
#include "sound/SignalPlayer.h"
#include "sound/SoundSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

using dorvela::Signal;
using dorvela::SignalPlayer;
using Log = std::vector<std::string>;

std::string Hex(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v);
    return text;
}

// A port bus that keeps the speaker control byte and logs every access.
class RecordingBus final : public TPortBus {
public:
    RecordingBus(Log& log, uint8_t control)
        : Entries(log), Control(control)
    {
    }
    uint16_t Inp32(uint16_t port) override
    {
        Entries.push_back("in " + Hex(port));
        return port == 0x61 ? Control : 0;
    }
    void Out32(uint16_t port, uint16_t data) override
    {
        Entries.push_back("out " + Hex(port) + " " + Hex(data));
        if (port == 0x61)
            Control = uint8_t(data);
    }

private:
    Log& Entries;
    uint8_t Control;
};

// The sound card and the sleeps, logged in one sequence together with the
// port accesses; each entry notes whether the player was busy. The entries
// are made on the player's thread and read once the signal has sounded.
class SignalsTest : public ::testing::Test, public TAudioOutput {
protected:
    void SetUp() override { SetSettings(true, true, false, false); }
    void TearDown() override
    {
        Player.reset(); // before the port driver goes
        FreePortDriver();
        SetPortDriverOpener(nullptr);
    }

    void Beep(uint16_t frequency, uint32_t ms) override
    {
        if (FailBeeps)
            throw std::runtime_error("no sound");
        Record("beep " + std::to_string(frequency) + " " + std::to_string(ms));
    }
    void PlayWave(const QByteArray& wave, bool wait) override
    {
        std::string name = "?";
        for (const char* n : {"BEEP_OPEN_WAV", "BEEP_CLOSE_WAV", "HORN_WAV", "WIN_WAV", "LOSE_WAV"}) {
            QFile f(QStringLiteral(":/") + QLatin1String(n));
            if (f.open(QIODevice::ReadOnly) && f.readAll() == wave)
                name = n;
        }
        Record("wave " + name + (wait ? " wait" : " nowait"));
    }

    void Record(const std::string& entry) { Entries.push_back(entry + (Player->busy() ? " busy" : "")); }

    // Plays a signal and waits until its continuation has run.
    void Play(Signal signal)
    {
        bool done = false;
        Player->play(signal, [&done] { done = true; });
        ASSERT_TRUE(WaitFor(done));
        EXPECT_FALSE(Player->busy());
    }

    // Lets queued calls reach the test's thread until flag is set.
    static bool WaitFor(const bool& flag)
    {
        QElapsedTimer clock;
        clock.start();
        while (!flag && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return flag;
    }

    static void SetSettings(bool on, bool speaker, bool audio, bool winApi)
    {
        Beep_On = on;
        Beep_From_SysSpeaker = speaker;
        Beep_From_Auduo = audio;
        Sound_From_WinAPI = winApi;
    }

    // Loads a recording bus as the port driver; what loading did goes to
    // DriverLoadLog.
    void LoadRecordingDriver(uint8_t control = 0)
    {
        SetPortDriverOpener([this, control] { return std::make_unique<RecordingBus>(Entries, control); });
        Entries.clear();
        ASSERT_TRUE(LoadPortDriver());
        DriverLoadLog = std::exchange(Entries, {});
    }

    // The kind of form a log shows: ports, beep call, wave or nothing.
    static std::string FormOf(const Log& log)
    {
        std::string form = "none";
        for (const std::string& e : log) {
            const std::string kind = e.substr(0, e.find(' '));
            if (kind == "out" || kind == "in")
                form = "ports";
            else if (kind == "beep" || kind == "wave")
                return form == "none" ? kind : "mixed";
        }
        return form;
    }

    Log Entries;
    Log DriverLoadLog;
    bool FailBeeps = false;
    std::unique_ptr<SignalPlayer> Player = std::make_unique<SignalPlayer>(
        SignalPlayer::Outputs{this, [this](uint32_t ms) { Record("sleep " + std::to_string(ms)); }});
};

const Signal AllSignals[] = {Signal::Open, Signal::Close, Signal::Start, Signal::Win, Signal::Lose};

struct RouteCase {
    const char* name;
    bool on, speaker, audio, winApi, driver;
    const char* form;
};

class SignalRoutes : public SignalsTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SignalRoutes, EverySignalTakesTheChosenForm)
{
    const RouteCase& c = GetParam();
    if (c.driver)
        LoadRecordingDriver();
    SetSettings(c.on, c.speaker, c.audio, c.winApi);
    for (const Signal signal : AllSignals) {
        Entries.clear();
        if (std::string(c.form) == "none") {
            bool done = false;
            Player->play(signal, [&done] { done = true; });
            EXPECT_TRUE(done) << "nothing to hear: the continuation runs at once";
            EXPECT_TRUE(Entries.empty());
            EXPECT_FALSE(Player->busy());
            continue;
        }
        Play(signal);
        EXPECT_EQ(FormOf(Entries), c.form);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalRoutes,
    ::testing::Values(RouteCase{"BothRoutesOff", true, false, false, false, true, "none"},
                      RouteCase{"BothOnWithDriverUsesPorts", true, true, true, false, true, "ports"},
                      RouteCase{"BothOnWithoutDriverUsesBeep", true, true, true, false, false, "beep"},
                      RouteCase{"NoDriverBeepsWhateverWinApiSays", true, true, false, false, false, "beep"},
                      RouteCase{"NoDriverBeepsWithWinApiToo", true, true, false, true, false, "beep"},
                      RouteCase{"DriverAndWinApiBeep", true, true, false, true, true, "beep"},
                      RouteCase{"AudioPlaysRecordings", true, false, true, false, true, "wave"},
                      RouteCase{"AudioIgnoresWinApi", true, false, true, true, false, "wave"},
                      RouteCase{"WinApiAloneBeeps", true, false, false, true, true, "beep"},
                      RouteCase{"SwitchedOffPlaysNothing", false, true, true, true, true, "none"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SignalsTest, WinOnTheSpeakerSwitchesOnOnceAndRetunesWithoutGaps)
{
    LoadRecordingDriver();
    Play(Signal::Win);
    const Log expected = {
        "in 61", "out 61 03", "out 43 B6", "out 42 D3", "out 42 05", "sleep 100 busy", // 800 Hz: 1491
        "in 61", "out 42 2D", "out 42 05", "sleep 100 busy",                           // 900 Hz: 1325
        "in 61", "out 42 A9", "out 42 04", "sleep 100 busy",                           // 1000 Hz: 1193
        "in 61", "out 42 3C", "out 42 04", "sleep 100 busy",                           // 1100 Hz: 1084
        "in 61", "out 42 E2", "out 42 03", "sleep 100 busy",                           // 1200 Hz: 994
        "in 61", "out 61 00", "sleep 500 busy",
    };
    EXPECT_EQ(Entries, expected);
}

TEST_F(SignalsTest, BeepSequencesAndBusyFlag)
{
    SetSettings(true, true, false, true);
    struct Case {
        Signal signal;
        Log log;
    };
    const Case cases[] = {
        {Signal::Open, {"beep 1200 100", "beep 1000 100"}},
        {Signal::Close, {"beep 1000 100", "beep 1200 100"}},
        {Signal::Start,
         {"beep 800 500 busy", "sleep 500 busy", "beep 800 500 busy", "sleep 500 busy", "beep 1200 800 busy"}},
        {Signal::Win,
         {"beep 800 100 busy", "beep 900 100 busy", "beep 1000 100 busy", "beep 1100 100 busy", "beep 1200 100 busy",
          "sleep 500 busy"}},
        {Signal::Lose,
         {"beep 1000 200 busy", "sleep 400 busy", "beep 1000 200 busy", "sleep 400 busy", "beep 1000 200 busy",
          "sleep 400 busy", "beep 1000 200 busy", "sleep 400 busy", "beep 1000 200 busy", "sleep 400 busy"}},
    };
    for (const Case& c : cases) {
        Entries.clear();
        Play(c.signal);
        EXPECT_EQ(Entries, c.log);
    }
}

TEST_F(SignalsTest, SpeakerSequencesOfStartAndLose)
{
    LoadRecordingDriver();
    const auto tonesAndWaits = [this] {
        Log summary;
        for (const std::string& e : Entries) {
            if (e.starts_with("out 43") || e.starts_with("sleep") || e.starts_with("out 61"))
                summary.push_back(e.substr(0, e.find(" busy")));
        }
        return summary;
    };
    Play(Signal::Start);
    EXPECT_EQ(tonesAndWaits(), (Log{"out 61 03", "out 43 B6", "sleep 500", "out 61 00", "sleep 500", "out 61 03",
                                    "out 43 B6", "sleep 500", "out 61 00", "sleep 500", "out 61 03", "out 43 B6",
                                    "sleep 800", "out 61 00"}));
    Entries.clear();
    Play(Signal::Lose);
    Log lose;
    for (int i = 0; i < 5; ++i)
        lose.insert(lose.end(), {"out 61 03", "out 43 B6", "sleep 200", "out 61 00", "sleep 400"});
    EXPECT_EQ(tonesAndWaits(), lose);
}

TEST_F(SignalsTest, RecordingsAndWhetherTheyAreWaitedFor)
{
    SetSettings(true, false, true, false);
    const std::pair<Signal, Log> cases[] = {
        {Signal::Open, {"wave BEEP_OPEN_WAV nowait"}},
        {Signal::Close, {"wave BEEP_CLOSE_WAV wait"}},
        {Signal::Start, {"wave HORN_WAV wait busy"}},
        {Signal::Win, {"wave WIN_WAV wait busy"}},
        {Signal::Lose, {"wave LOSE_WAV wait busy"}},
    };
    for (const auto& [signal, log] : cases) {
        Entries.clear();
        Play(signal);
        EXPECT_EQ(Entries, log);
    }
}

TEST_F(SignalsTest, FailingOutputStillEndsTheSignal)
{
    SetSettings(true, true, false, false);
    FailBeeps = true;
    Play(Signal::Lose); // its continuation runs and the player is no longer busy
    EXPECT_TRUE(Entries.empty());
}

TEST_F(SignalsTest, PortDriverLifecycle)
{
    SetPortDriverOpener([] { return nullptr; });
    EXPECT_FALSE(LoadPortDriver());
    EXPECT_FALSE(PortDriverLoaded);
    EXPECT_EQ(PortIn(0x61), 0);

    // Loading silences a speaker left sounding and keeps its other bits.
    LoadRecordingDriver(0x4F);
    EXPECT_EQ(DriverLoadLog, (Log{"in 61", "out 61 4C"}));
    EXPECT_TRUE(PortDriverLoaded);

    FreePortDriver();
    EXPECT_FALSE(PortDriverLoaded);
    PortOut(0x61, 3);
    EXPECT_TRUE(Entries.empty());
    Play(Signal::Open);
    EXPECT_EQ(FormOf(Entries), "beep");
}

TEST_F(SignalsTest, SpeakerToneEdges)
{
    struct Case {
        uint8_t control;
        uint16_t frequency;
        Log log;
    };
    const Case cases[] = {
        {0x00, 18, {}},
        {0x00, 19, {"in 61", "out 61 03", "out 43 B6", "out 42 4F", "out 42 F5"}}, // 62799
        {0x30, 1000, {"in 61", "out 61 33", "out 43 B6", "out 42 A9", "out 42 04"}},
        {0x01, 1000, {"in 61", "out 42 A9", "out 42 04"}}, // gate on: only retuned
        {0x02, 65535, {"in 61", "out 42 12", "out 42 00"}},
    };
    for (const Case& c : cases) {
        LoadRecordingDriver(c.control);
        PortOut(0x61, c.control); // as it was before loading silenced it
        Entries.clear();
        SpeakerTone(c.frequency);
        EXPECT_EQ(Entries, c.log) << c.frequency;
    }
}

// A sound card whose every sound lasts until the test lets it end; it notes
// the thread the sound was played on.
class HeldAudio final : public TAudioOutput {
public:
    void Beep(uint16_t, uint32_t) override { Hold("beep"); }
    void PlayWave(const QByteArray&, bool) override { Hold("wave"); }
    // Lets one sound end.
    void Release()
    {
        {
            const std::lock_guard lock(mutex);
            ++released;
        }
        changed.notify_all();
    }
    // Waits until n sounds have started.
    bool WaitForStarted(int n)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return started >= n; });
    }
    QThread* thread = nullptr;

private:
    void Hold(const char*)
    {
        std::unique_lock lock(mutex);
        thread = QThread::currentThread();
        ++started;
        changed.notify_all();
        changed.wait(lock, [&] { return released >= started; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0, released = 0;
};

class HeldSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        Beep_On = true;
        Beep_From_SysSpeaker = false;
        Beep_From_Auduo = true;
        Sound_From_WinAPI = false;
        QObject::connect(&player, &SignalPlayer::finished, [this] { events.push_back("finished"); });
    }
    void TearDown() override
    {
        for (int i = 0; i < 8; ++i)
            audio.Release();
    }
    // A continuation that notes its name, whether the player was busy and
    // the thread it ran on.
    std::function<void()> Note(const std::string& name)
    {
        return [this, name] {
            events.push_back(name + (player.busy() ? " busy" : ""));
            threads.push_back(QThread::currentThread());
        };
    }
    // Lets queued calls arrive until there are n events.
    bool WaitForEvents(size_t n)
    {
        QElapsedTimer clock;
        clock.start();
        while (events.size() < n && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return events.size() >= n;
    }

    HeldAudio audio;
    SignalPlayer player{{&audio, [](uint32_t) {}}};
    std::vector<std::string> events;
    std::vector<QThread*> threads;
};

TEST_F(HeldSignals, TheContinuationRunsOnTheGuiThreadOnceTheSignalHasSounded)
{
    player.play(Signal::Start, Note("start ticket"));
    ASSERT_TRUE(audio.WaitForStarted(1));
    EXPECT_NE(audio.thread, QThread::currentThread()) << "the signal sounds on a thread of its own";
    EXPECT_TRUE(player.busy());
    // The test's thread is free meanwhile; nothing follows before the end.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(player.busy());

    audio.Release();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(events, (std::vector<std::string>{"start ticket", "finished"}))
        << "the continuation runs after the signal, with keys taken again";
    EXPECT_EQ(threads, (std::vector<QThread*>{QThread::currentThread()}));
    EXPECT_FALSE(player.busy());
}

TEST_F(HeldSignals, SignalsPlayInTheOrderAskedEachFollowedByItsOwnContinuation)
{
    player.play(Signal::Open, Note("menu"));
    player.play(Signal::Win, Note("results"));
    player.play(Signal::Close, Note("close window"));
    ASSERT_TRUE(audio.WaitForStarted(1));
    audio.Release();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(events, (std::vector<std::string>{"menu busy", "finished"})) << "the win signal is still to sound";
    ASSERT_TRUE(audio.WaitForStarted(2));
    audio.Release();
    ASSERT_TRUE(WaitForEvents(4));
    EXPECT_EQ(events.back(), "finished");
    EXPECT_EQ(events[2], "results") << "the close signal does not drop keys";
    audio.Release();
    ASSERT_TRUE(WaitForEvents(6));
    EXPECT_EQ(events[4], "close window");
}

TEST_F(HeldSignals, WhenQuietWaitsForEverySignalAskedFor)
{
    bool quiet = false;
    player.whenQuiet([&quiet] { quiet = true; });
    EXPECT_TRUE(quiet) << "at once when nothing plays";

    player.play(Signal::Lose, Note("results"));
    player.whenQuiet(Note("close window"));
    ASSERT_TRUE(audio.WaitForStarted(1));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(events.empty());
    audio.Release();
    ASSERT_TRUE(WaitForEvents(3));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(events, (std::vector<std::string>{"results", "finished", "close window"}))
        << "only a signal announces its end";
}

// Beeps noted under a lock: the test reads them while the player's thread
// may still write.
struct LockedBeeps final : TAudioOutput {
    void Beep(uint16_t f, uint32_t ms) override
    {
        const std::lock_guard lock(mutex);
        log.push_back("beep " + std::to_string(f) + " " + std::to_string(ms));
    }
    void PlayWave(const QByteArray&, bool) override {}
    std::mutex mutex;
    Log log;
};

TEST(SignalPlayer, AtItsEndTheSignalsAskedForSoundButNothingFollows)
{
    Beep_On = true;
    Beep_From_SysSpeaker = false;
    Beep_From_Auduo = false;
    Sound_From_WinAPI = true;
    LockedBeeps beeps;
    bool followed = false;
    {
        SignalPlayer player{{&beeps, [](uint32_t) {}}};
        player.play(Signal::Close, [&followed] { followed = true; });
    }
    EXPECT_EQ(beeps.log, (Log{"beep 1000 100", "beep 1200 100"})) << "the close signal is heard to its end";
    QCoreApplication::processEvents();
    EXPECT_FALSE(followed);
}

} // namespace
