/*
 * Runs SignalPlayer against fakes and checks which sounds it makes, in what order and on which
 * thread. The player sounds signals on its own thread and hands continuations back to the test's
 * thread, so a test has to process events before it can see them. SignalsTest lets each signal run
 * to its end and then compares one log of port accesses, beeps, waves and sleeps. HeldSignals
 * blocks inside a sound instead, to look at the state while a signal is still playing. The last
 * test destroys the player with a signal outstanding.
 */
#include "sound/PortDriver.h"
#include "sound/SignalPlayer.h"
#include "settings/SoundSettings.h"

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

using namespace dorvela;

namespace {

using Log = std::vector<std::string>;

// Pads to two digits, so port 0x61 gives "61" and the data byte 5 gives "05". Callers pass 16-bit
// values, at most four digits, which fit the buffer.
std::string hex(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v);
    return text;
}

// A port bus that keeps the speaker control byte and logs every access.
class RecordingBus final : public PortBus {
public:
    // Keeps a reference to the log, so the log must outlive the bus. The control byte stands for
    // the state the speaker was in before the driver was loaded.
    RecordingBus(Log& log, uint8_t control)
        : entries_(log), control_(control)
    {
    }
    uint16_t inp32(uint16_t port) override
    {
        entries_.push_back("in " + hex(port));
        return port == 0x61 ? control_ : 0;
    }
    void out32(uint16_t port, uint16_t data) override
    {
        // A write to 0x61 is remembered for the next read, because the driver reads that port to
        // decide between switching the speaker on and only retuning it.
        entries_.push_back("out " + hex(port) + " " + hex(data));
        if (port == 0x61)
            control_ = uint8_t(data);
    }

private:
    Log& entries_;
    uint8_t control_;
};

// The sound card and the sleeps, logged in one sequence together with the
// port accesses; each entry notes whether the player was busy. The entries
// are made on the player's thread and read once the signal has sounded.
class SignalsTest : public ::testing::Test, public AudioOutput {
protected:
    void SetUp() override { setSettings(true, true, false, false); }
    void TearDown() override
    {
        player_.reset(); // before the port driver goes
    }

    void beep(uint16_t frequency, uint32_t ms) override
    {
        // Throws before anything is recorded, so a failed beep leaves no log entry.
        if (failBeeps_)
            throw std::runtime_error("no sound");
        record("beep " + std::to_string(frequency) + " " + std::to_string(ms));
    }
    void playWave(const QByteArray& wave, bool wait) override
    {
        // The player passes only bytes, so the recording is recognised by comparing them with each
        // embedded resource. Bytes that match none are logged as "?".
        std::string name = "?";
        for (const char* n : {"BEEP_OPEN_WAV", "BEEP_CLOSE_WAV", "HORN_WAV", "WIN_WAV", "LOSE_WAV"}) {
            QFile f(QStringLiteral(":/") + QLatin1String(n));
            if (f.open(QIODevice::ReadOnly) && f.readAll() == wave)
                name = n;
        }
        record("wave " + name + (wait ? " wait" : " nowait"));
    }

    void record(const std::string& entry) { entries_.push_back(entry + (player_->busy() ? " busy" : "")); }

    // Plays a signal and waits until its continuation has run.
    void play(Signal signal)
    {
        // A plain bool is enough: the continuation is delivered by the event processing in
        // waitFor, on this same thread.
        bool done = false;
        player_->play(signal, [&done] { done = true; });
        ASSERT_TRUE(waitFor(done));
        EXPECT_FALSE(player_->busy());
    }

    // Lets queued calls reach the test's thread until flag is set.
    static bool waitFor(const bool& flag)
    {
        QElapsedTimer clock;
        clock.start();
        // Gives up after five seconds, so a continuation that never comes fails the test instead
        // of hanging it.
        while (!flag && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return flag;
    }

    void setSettings(bool on, bool speaker, bool audio, bool winApi)
    {
        // The player was built with a reference to these settings, so a change here applies to the
        // signals played afterwards.
        settings_.beepOn = on;
        settings_.beepFromSysSpeaker = speaker;
        settings_.beepFromAuduo = audio;
        settings_.soundFromWinApi = winApi;
    }

    // Loads a recording bus as the port driver; what loading did goes to
    // driverLoadLog_.
    void loadRecordingDriver(uint8_t control = 0)
    {
        // Loading itself reads and writes port 0x61. Those entries are moved to driverLoadLog_,
        // which leaves entries_ empty for the signal under test.
        opener_ = [this, control] { return std::make_unique<RecordingBus>(entries_, control); };
        entries_.clear();
        ASSERT_TRUE(ports_.load());
        driverLoadLog_ = std::exchange(entries_, {});
    }

    // The kind of output a log shows: ports, beep call, wave or nothing.
    static std::string outputOf(const Log& log)
    {
        // Sleeps are skipped, since each form may contain them. The first beep or wave decides the
        // result: "mixed" if port accesses came before it, otherwise its own kind.
        std::string output = "none";
        for (const std::string& e : log) {
            const std::string kind = e.substr(0, e.find(' '));
            if (kind == "out" || kind == "in")
                output = "ports";
            else if (kind == "beep" || kind == "wave")
                return output == "none" ? kind : "mixed";
        }
        return output;
    }

    // The order of these members matters. The bus refers to entries_, and the player uses
    // settings_ and ports_, so each is declared before its user and destroyed after it.
    Log entries_;
    Log driverLoadLog_;
    bool failBeeps_ = false;
    SoundSettings settings_;
    PortDriverOpener opener_;
    // Looks at opener_ on each load, so a test can change the bus after the fixture is built. With
    // no opener set the load gets a null bus, and the driver stays unloaded.
    PortDriver ports_{[this] { return opener_ ? opener_() : nullptr; }};
    // The sleep function only records its length, so the signals take no real time.
    std::unique_ptr<SignalPlayer> player_ = std::make_unique<SignalPlayer>(
        settings_, ports_, nullptr,
        SignalPlayer::Outputs{this, [this](uint32_t ms) { record("sleep " + std::to_string(ms)); }});
};

const Signal AllSignals[] = {Signal::Open, Signal::Close, Signal::Start, Signal::Win, Signal::Lose};

// The flags have the same order as the parameters of setSettings. The field driver tells whether a
// bus is loaded, and output is the word expected from outputOf.
struct RouteCase {
    const char* name;
    bool on, speaker, audio, winApi, driver;
    const char* output;
};

class SignalRoutes : public SignalsTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SignalRoutes, EverySignalTakesTheChosenForm)
{
    const RouteCase& c = GetParam();
    if (c.driver)
        loadRecordingDriver();
    setSettings(c.on, c.speaker, c.audio, c.winApi);
    for (const Signal signal : AllSignals) {
        entries_.clear();
        // The play helper would process events and hide a late continuation. Here the flag is
        // checked straight after the call, with no chance for a queued call to arrive.
        if (std::string(c.output) == "none") {
            bool done = false;
            player_->play(signal, [&done] { done = true; });
            EXPECT_TRUE(done) << "nothing to hear: the continuation runs at once";
            EXPECT_TRUE(entries_.empty());
            EXPECT_FALSE(player_->busy());
            continue;
        }
        play(signal);
        EXPECT_EQ(outputOf(entries_), c.output);
    }
}

// The speaker route wins over the audio route. It uses the ports only with a driver loaded and
// WinAPI off; otherwise it beeps. The audio route alone plays recordings whatever WinAPI says, and
// WinAPI alone beeps. With no route chosen, or the master switch off, nothing sounds.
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
    loadRecordingDriver();
    play(Signal::Win);
    // Each count is 1193181 divided by the frequency, sent low byte first: 800 Hz gives 1491, or
    // 0x05D3, so D3 and then 05. Only the first tone finds the speaker off and writes 03 and the
    // mode word. The later ones find it on and send just the new count.
    const Log expected = {
        "in 61", "out 61 03", "out 43 B6", "out 42 D3", "out 42 05", "sleep 100 busy", // 800 Hz: 1491
        "in 61", "out 42 2D", "out 42 05", "sleep 100 busy",                           // 900 Hz: 1325
        "in 61", "out 42 A9", "out 42 04", "sleep 100 busy",                           // 1000 Hz: 1193
        "in 61", "out 42 3C", "out 42 04", "sleep 100 busy",                           // 1100 Hz: 1084
        "in 61", "out 42 E2", "out 42 03", "sleep 100 busy",                           // 1200 Hz: 994
        "in 61", "out 61 00", "sleep 500 busy",
    };
    EXPECT_EQ(entries_, expected);
}

TEST_F(SignalsTest, BeepSequencesAndBusyFlag)
{
    setSettings(true, true, false, true);
    struct Case {
        Signal signal;
        Log log;
    };
    // A beep carries its own length, so only the pauses appear as sleeps. Open and Close never
    // mark the player busy; the other three keep it busy through their pauses too.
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
        entries_.clear();
        play(c.signal);
        EXPECT_EQ(entries_, c.log);
    }
}

TEST_F(SignalsTest, SpeakerSequencesOfStartAndLose)
{
    loadRecordingDriver();
    // Leaves out the reads and the count bytes, so the rhythm can be compared without the pitches.
    // Cutting at " busy" keeps an entry whole when it has no such ending.
    const auto tonesAndWaits = [this] {
        Log summary;
        for (const std::string& e : entries_) {
            if (e.starts_with("out 43") || e.starts_with("sleep") || e.starts_with("out 61"))
                summary.push_back(e.substr(0, e.find(" busy")));
        }
        return summary;
    };
    play(Signal::Start);
    EXPECT_EQ(tonesAndWaits(), (Log{"out 61 03", "out 43 B6", "sleep 500", "out 61 00", "sleep 500", "out 61 03",
                                    "out 43 B6", "sleep 500", "out 61 00", "sleep 500", "out 61 03", "out 43 B6",
                                    "sleep 800", "out 61 00"}));
    entries_.clear();
    play(Signal::Lose);
    Log lose;
    // Five tones of 200 ms, each followed by 400 ms of silence, the same rhythm as the beeps of
    // this signal.
    for (int i = 0; i < 5; ++i)
        lose.insert(lose.end(), {"out 61 03", "out 43 B6", "sleep 200", "out 61 00", "sleep 400"});
    EXPECT_EQ(tonesAndWaits(), lose);
}

TEST_F(SignalsTest, RecordingsAndWhetherTheyAreWaitedFor)
{
    setSettings(true, false, true, false);
    // Only the opening sound is not waited for, so its continuation need not wait for the
    // recording to end.
    const std::pair<Signal, Log> cases[] = {
        {Signal::Open, {"wave BEEP_OPEN_WAV nowait"}},
        {Signal::Close, {"wave BEEP_CLOSE_WAV wait"}},
        {Signal::Start, {"wave HORN_WAV wait busy"}},
        {Signal::Win, {"wave WIN_WAV wait busy"}},
        {Signal::Lose, {"wave LOSE_WAV wait busy"}},
    };
    for (const auto& [signal, log] : cases) {
        entries_.clear();
        play(signal);
        EXPECT_EQ(entries_, log);
    }
}

TEST_F(SignalsTest, FailingOutputStillEndsTheSignal)
{
    setSettings(true, true, false, false);
    failBeeps_ = true;
    play(Signal::Lose); // its continuation runs and the player is no longer busy
    // Not even the 400 ms sleep after the first beep is logged: the exception ends the whole
    // sequence, not just one tone.
    EXPECT_TRUE(entries_.empty());
}

TEST_F(SignalsTest, PortDriverLifecycle)
{
    opener_ = [] { return nullptr; };
    EXPECT_FALSE(ports_.load());
    EXPECT_FALSE(ports_.loaded());
    EXPECT_EQ(ports_.portIn(0x61), 0);

    // Loading silences a speaker left sounding and keeps its other bits.
    loadRecordingDriver(0x4F);
    // 0x4F has both low bits set; clearing them gives 0x4C and leaves the upper six as they were.
    EXPECT_EQ(driverLoadLog_, (Log{"in 61", "out 61 4C"}));
    EXPECT_TRUE(ports_.loaded());

    ports_.release();
    EXPECT_FALSE(ports_.loaded());
    // Without a bus the write is dropped, so the log stays empty. The speaker route then falls
    // back to beeps.
    ports_.portOut(0x61, 3);
    EXPECT_TRUE(entries_.empty());
    play(Signal::Open);
    EXPECT_EQ(outputOf(entries_), "beep");
}

TEST_F(SignalsTest, SpeakerToneEdges)
{
    struct Case {
        uint8_t control;
        uint16_t frequency;
        Log log;
    };
    // The count must fit 16 bits: 18 Hz would need 66287, so no port is touched, while 19 Hz gives
    // 62799, or 0xF54F. Switching on adds the two low bits to the others, 0x30 becoming 0x33. If
    // either low bit is already set, the tone is only retuned. At 65535 Hz the count is 18, or
    // 0x12, with a high byte of 0.
    const Case cases[] = {
        {0x00, 18, {}},
        {0x00, 19, {"in 61", "out 61 03", "out 43 B6", "out 42 4F", "out 42 F5"}}, // 62799
        {0x30, 1000, {"in 61", "out 61 33", "out 43 B6", "out 42 A9", "out 42 04"}},
        {0x01, 1000, {"in 61", "out 42 A9", "out 42 04"}}, // gate on: only retuned
        {0x02, 65535, {"in 61", "out 42 12", "out 42 00"}},
    };
    for (const Case& c : cases) {
        loadRecordingDriver(c.control);
        ports_.portOut(0x61, c.control); // as it was before loading silenced it
        entries_.clear();
        ports_.speakerTone(c.frequency);
        EXPECT_EQ(entries_, c.log) << c.frequency;
    }
}

// A sound card whose every sound lasts until the test lets it end; it notes
// the thread the sound was played on.
class HeldAudio final : public AudioOutput {
public:
    void beep(uint16_t, uint32_t) override { hold("beep"); }
    void playWave(const QByteArray&, bool) override { hold("wave"); }
    // Lets one sound end.
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            ++released_;
        }
        changed_.notify_all();
    }
    // Waits until n sounds have started.
    bool waitForStarted(int n)
    {
        std::unique_lock lock(mutex_);
        // The count is checked under the lock, so a sound that started before this call is noticed
        // as well.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return started_ >= n; });
    }
    QThread* thread = nullptr;

private:
    void hold(const char*)
    {
        std::unique_lock lock(mutex_);
        thread = QThread::currentThread();
        ++started_;
        changed_.notify_all();
        // Sounds come one after another, so the nth one ends once release has been called n times.
        // Since releases are counted, one given before its sound starts is not lost.
        changed_.wait(lock, [&] { return released_ >= started_; });
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0, released_ = 0;
};

class HeldSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&player_, &SignalPlayer::finished, [this] { events_.push_back("finished"); });
    }
    void TearDown() override
    {
        // The player sounds everything asked for before it goes, so a sound still held would block
        // its destruction. Eight releases are more than the sounds a test here asks for.
        for (int i = 0; i < 8; ++i)
            audio_.release();
    }
    // A continuation that notes its name, whether the player was busy and
    // the thread it ran on.
    std::function<void()> note(const std::string& name)
    {
        // The name is copied into the closure, which runs long after note has returned.
        return [this, name] {
            events_.push_back(name + (player_.busy() ? " busy" : ""));
            threads_.push_back(QThread::currentThread());
        };
    }
    // Lets queued calls arrive until there are n events.
    bool waitForEvents(size_t n)
    {
        QElapsedTimer clock;
        clock.start();
        while (events_.size() < n && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return events_.size() >= n;
    }

    HeldAudio audio_;
    SoundSettings settings_; // the recordings, on
    PortDriver ports_;
    SignalPlayer player_{settings_, ports_, nullptr, {&audio_, [](uint32_t) {}}};
    std::vector<std::string> events_;
    std::vector<QThread*> threads_;
};

TEST_F(HeldSignals, TheContinuationRunsOnTheGuiThreadOnceTheSignalHasSounded)
{
    player_.play(Signal::Start, note("start ticket"));
    // Waiting for the start makes sure that the thread has been noted before it is read.
    ASSERT_TRUE(audio_.waitForStarted(1));
    EXPECT_NE(audio_.thread, QThread::currentThread()) << "the signal sounds on a thread of its own";
    EXPECT_TRUE(player_.busy());
    // The test's thread is free meanwhile; nothing follows before the end.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(player_.busy());

    audio_.release();
    // Two events are expected: the continuation, then the finished signal.
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events_, (std::vector<std::string>{"start ticket", "finished"}))
        << "the continuation runs after the signal, with keys taken again";
    EXPECT_EQ(threads_, (std::vector<QThread*>{QThread::currentThread()}));
    EXPECT_FALSE(player_.busy());
}

TEST_F(HeldSignals, SignalsPlayInTheOrderAskedEachFollowedByItsOwnContinuation)
{
    // All three are asked for while the first is held. Win counts as busy from the moment it is
    // queued, so the continuation of Open already notes "busy". Close never does, so "results"
    // carries no such mark although Close is still to come.
    player_.play(Signal::Open, note("menu"));
    player_.play(Signal::Win, note("results"));
    player_.play(Signal::Close, note("close window"));
    ASSERT_TRUE(audio_.waitForStarted(1));
    audio_.release();
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events_, (std::vector<std::string>{"menu busy", "finished"})) << "the win signal is still to sound";
    // The count runs over the whole test, so 2 means that the win sound has begun.
    ASSERT_TRUE(audio_.waitForStarted(2));
    audio_.release();
    ASSERT_TRUE(waitForEvents(4));
    EXPECT_EQ(events_.back(), "finished");
    EXPECT_EQ(events_[2], "results") << "the close signal does not drop keys";
    audio_.release();
    ASSERT_TRUE(waitForEvents(6));
    EXPECT_EQ(events_[4], "close window");
}

TEST_F(HeldSignals, WhenQuietWaitsForEverySignalAskedFor)
{
    bool quiet = false;
    player_.whenQuiet([&quiet] { quiet = true; });
    EXPECT_TRUE(quiet) << "at once when nothing plays";

    player_.play(Signal::Lose, note("results"));
    // Queued behind the Lose signal, so it must run after that signal's continuation and its
    // finished event.
    player_.whenQuiet(note("close window"));
    ASSERT_TRUE(audio_.waitForStarted(1));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(events_.empty());
    audio_.release();
    ASSERT_TRUE(waitForEvents(3));
    // Gives a surplus finished event time to arrive, which the exact comparison would then show.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(events_, (std::vector<std::string>{"results", "finished", "close window"}))
        << "only a signal announces its end";
}

// Beeps noted under a lock: the test reads them while the player's thread
// may still write.
struct LockedBeeps final : AudioOutput {
    void beep(uint16_t f, uint32_t ms) override
    {
        const std::lock_guard lock(mutex);
        log.push_back("beep " + std::to_string(f) + " " + std::to_string(ms));
    }
    void playWave(const QByteArray&, bool) override {}
    std::mutex mutex;
    Log log;
};

TEST(SignalPlayer, AtItsEndTheSignalsAskedForSoundButNothingFollows)
{
    SoundSettings settings;
    settings.beepOn = true;
    settings.beepFromSysSpeaker = false;
    settings.beepFromAuduo = false;
    settings.soundFromWinApi = true;
    PortDriver ports;
    LockedBeeps beeps;
    bool followed = false;
    {
        // The inner block destroys the player right after play returns. Its destructor waits until
        // the queued signal has sounded, but drops the continuation.
        SignalPlayer player{settings, ports, nullptr, {&beeps, [](uint32_t) {}}};
        player.play(Signal::Close, [&followed] { followed = true; });
    }
    EXPECT_EQ(beeps.log, (Log{"beep 1000 100", "beep 1200 100"})) << "the close signal is heard to its end";
    // Delivers whatever might still be queued for this thread. The flag lives outside the block,
    // so even a late call would be seen.
    QCoreApplication::processEvents();
    EXPECT_FALSE(followed);
}

} // namespace
