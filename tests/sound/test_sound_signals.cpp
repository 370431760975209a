/*
 * Checks signal functions that sound before they return, so the log is complete as soon as the
 * call is over. Settings, SoundBusy, port driver and outputs are global state: SignalsTest puts
 * itself in as the outputs in SetUp() and takes itself out in TearDown(). Beeps, recordings,
 * sleeps, message pumps and the port accesses of RecordingBus go into one log in the order they
 * happen. A test chooses the settings, loads a driver if it needs one, calls a signal and compares
 * the log, or the form that FormOf() finds in it.
 */
#include "sound/PortDriver.h"
#include "sound/SoundBusy.h"
#include "sound/SoundSettings.h"
#include "sound/SoundSignals.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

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
    // Feeding the control byte back is what lets a second tone find the speaker on and skip the
    // switching.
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

// The sound card, the sleeps and the message pump, logged in one sequence
// together with the port accesses; each entry notes whether SoundBusy was set.
class SignalsTest : public ::testing::Test, public TAudioOutput {
protected:
    void SetUp() override
    {
        // The outputs outlive the fixture and the new ones hold a pointer to it, so the former set
        // is kept for TearDown() to put back.
        Saved = SignalOutputs();
        SignalOutputs() = {this, [this](uint32_t ms) { Record("sleep " + std::to_string(ms)); },
                           [this] { Record("pump"); }};
        SetSettings(true, true, false, false);
        // A value left over from another test would mark entries as busy.
        SoundBusy = 0;
    }
    void TearDown() override
    {
        // The loaded bus refers to Entries and the opener captures the fixture, so both have to go
        // before the fixture does.
        FreePortDriver();
        SetPortDriverOpener(nullptr);
        SignalOutputs() = Saved;
    }

    void Beep(uint16_t frequency, uint32_t ms) override
    {
        if (FailBeeps)
            throw std::runtime_error("no sound");
        Record("beep " + std::to_string(frequency) + " " + std::to_string(ms));
    }
    void PlayWave(const QByteArray& wave, bool wait) override
    {
        // Stays "?" when the bytes equal none of the five resources.
        std::string name = "?";
        for (const char* n : {"BEEP_OPEN_WAV", "BEEP_CLOSE_WAV", "HORN_WAV", "WIN_WAV", "LOSE_WAV"}) {
            QFile f(QStringLiteral(":/") + QLatin1String(n));
            if (f.open(QIODevice::ReadOnly) && f.readAll() == wave)
                name = n;
        }
        Record("wave " + name + (wait ? " wait" : " nowait"));
    }

    // Reads the global at the time of the call, so the log shows where the flag is up in relation
    // to the pumps. The bus logs its accesses without this mark.
    void Record(const std::string& entry) { Entries.push_back(entry + (SoundBusy ? " busy" : "")); }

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
        // Signals called after this start with an empty log, while the accesses made by loading
        // can still be checked.
        DriverLoadLog = std::exchange(Entries, {});
    }

    // The kind of form a log shows: ports, beep call, wave or nothing.
    static std::string FormOf(const Log& log)
    {
        std::string form = "none";
        for (const std::string& e : log) {
            // Pumps and sleeps fall through both branches, so they do not affect the form. Port
            // entries alone give "ports"; a beep or wave after them gives "mixed".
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
    TSignalOutputs Saved;
};

using SignalFn = void (*)();
// The signals take no arguments and get their settings from the globals, so one loop can call them
// all under the same row.
const SignalFn AllSignals[] = {PlayOpenSignal, PlayCloseSignal, PlayStartSignal, PlayWinSignal, PlayLoseSignal};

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
    for (const SignalFn play : AllSignals) {
        Entries.clear();
        play();
        EXPECT_EQ(FormOf(Entries), c.form);
        EXPECT_EQ(SoundBusy, 0);
        if (std::string(c.form) == "none") {
            // A log of nothing but pumps would also have the form "none", so emptiness needs its
            // own check.
            EXPECT_TRUE(Entries.empty()) << "no pump, no busy flag";
        }
    }
}

// After the name, a row reads on, speaker, audio, WinApi, driver. DriverAndWinApiBeep shows that
// the WinApi flag turns the ports of a loaded driver into beeps, while AudioIgnoresWinApi shows
// that it does not displace recordings. The last row has every other flag set and still expects
// silence.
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
    PlayWinSignal();
    // The pumps enclose the whole signal, the closing pause included, and both see the flag
    // raised. After the first tone 61 reads back as 03, so the next ones send a divisor alone:
    // 1325 is 0x052D, hence 2D before 05.
    const Log expected = {
        "pump busy",
        "in 61", "out 61 03", "out 43 B6", "out 42 D3", "out 42 05", "sleep 100 busy", // 800 Hz: 1491
        "in 61", "out 42 2D", "out 42 05", "sleep 100 busy",                           // 900 Hz: 1325
        "in 61", "out 42 A9", "out 42 04", "sleep 100 busy",                           // 1000 Hz: 1193
        "in 61", "out 42 3C", "out 42 04", "sleep 100 busy",                           // 1100 Hz: 1084
        "in 61", "out 42 E2", "out 42 03", "sleep 100 busy",                           // 1200 Hz: 994
        "in 61", "out 61 00", "sleep 500 busy",
        "pump busy",
    };
    EXPECT_EQ(Entries, expected);
}

TEST_F(SignalsTest, BeepSequencesAndBusyFlag)
{
    SetSettings(true, true, false, true);
    struct Case {
        SignalFn play;
        Log log;
    };
    // Open and Close pump once, before they sound, and leave the flag down. The other three pump
    // at both ends with it raised, so it must go up before the first pump and come down after the
    // last.
    const Case cases[] = {
        {PlayOpenSignal, {"pump", "beep 1200 100", "beep 1000 100"}},
        {PlayCloseSignal, {"pump", "beep 1000 100", "beep 1200 100"}},
        {PlayStartSignal,
         {"pump busy", "beep 800 500 busy", "sleep 500 busy", "beep 800 500 busy", "sleep 500 busy",
          "beep 1200 800 busy", "pump busy"}},
        {PlayWinSignal,
         {"pump busy", "beep 800 100 busy", "beep 900 100 busy", "beep 1000 100 busy", "beep 1100 100 busy",
          "beep 1200 100 busy", "sleep 500 busy", "pump busy"}},
        {PlayLoseSignal,
         {"pump busy", "beep 1000 200 busy", "sleep 400 busy", "beep 1000 200 busy", "sleep 400 busy",
          "beep 1000 200 busy", "sleep 400 busy", "beep 1000 200 busy", "sleep 400 busy", "beep 1000 200 busy",
          "sleep 400 busy", "pump busy"}},
    };
    for (const Case& c : cases) {
        Entries.clear();
        c.play();
        EXPECT_EQ(Entries, c.log);
        EXPECT_EQ(SoundBusy, 0);
    }
}

TEST_F(SignalsTest, SpeakerSequencesOfStartAndLose)
{
    LoadRecordingDriver();
    // Pumps, reads of 61 and divisor bytes are dropped and the busy mark is cut off, which leaves
    // when the speaker goes on and off and for how long.
    const auto tonesAndWaits = [this] {
        Log summary;
        for (const std::string& e : Entries) {
            if (e.starts_with("out 43") || e.starts_with("sleep") || e.starts_with("out 61"))
                summary.push_back(e.substr(0, e.find(" busy")));
        }
        return summary;
    };
    PlayStartSignal();
    EXPECT_EQ(tonesAndWaits(), (Log{"out 61 03", "out 43 B6", "sleep 500", "out 61 00", "sleep 500", "out 61 03",
                                    "out 43 B6", "sleep 500", "out 61 00", "sleep 500", "out 61 03", "out 43 B6",
                                    "sleep 800", "out 61 00"}));
    Entries.clear();
    PlayLoseSignal();
    Log lose;
    for (int i = 0; i < 5; ++i)
        lose.insert(lose.end(), {"out 61 03", "out 43 B6", "sleep 200", "out 61 00", "sleep 400"});
    EXPECT_EQ(tonesAndWaits(), lose);
}

TEST_F(SignalsTest, RecordingsAndWhetherTheyAreWaitedFor)
{
    SetSettings(true, false, true, false);
    // One recording replaces the whole run of tones and pauses, but the pumps and the busy marks
    // stay as they are with beeps.
    const std::pair<SignalFn, Log> cases[] = {
        {PlayOpenSignal, {"pump", "wave BEEP_OPEN_WAV nowait"}},
        {PlayCloseSignal, {"pump", "wave BEEP_CLOSE_WAV wait"}},
        {PlayStartSignal, {"pump busy", "wave HORN_WAV wait busy", "pump busy"}},
        {PlayWinSignal, {"pump busy", "wave WIN_WAV wait busy", "pump busy"}},
        {PlayLoseSignal, {"pump busy", "wave LOSE_WAV wait busy", "pump busy"}},
    };
    for (const auto& [play, log] : cases) {
        Entries.clear();
        play();
        EXPECT_EQ(Entries, log);
    }
}

TEST_F(SignalsTest, FailingOutputStillLowersTheBusyFlag)
{
    SetSettings(true, true, false, false);
    FailBeeps = true;
    PlayLoseSignal();
    // The first beep throws, which skips the remaining tones and pauses. The closing pump still
    // runs, with the flag still up, and the exception does not reach the test.
    EXPECT_EQ(Entries, (Log{"pump busy", "pump busy"}));
    EXPECT_EQ(SoundBusy, 0);
}

TEST_F(SignalsTest, PortDriverLifecycle)
{
    SetPortDriverOpener([] { return nullptr; });
    EXPECT_FALSE(LoadPortDriver());
    EXPECT_FALSE(PortDriverLoaded);
    // Reading without a driver gives 0.
    EXPECT_EQ(PortIn(0x61), 0);

    // Loading silences a speaker left sounding and keeps its other bits.
    LoadRecordingDriver(0x4F);
    EXPECT_EQ(DriverLoadLog, (Log{"in 61", "out 61 4C"}));
    EXPECT_TRUE(PortDriverLoaded);

    FreePortDriver();
    EXPECT_FALSE(PortDriverLoaded);
    // With the driver freed the write reaches no bus. The log also shows that FreePortDriver()
    // itself touched no port.
    PortOut(0x61, 3);
    EXPECT_TRUE(Entries.empty());
    // The settings are those that give ports while a driver is loaded; without one the same signal
    // falls back to beeps.
    PlayOpenSignal();
    EXPECT_EQ(FormOf(Entries), "beep");
}

TEST_F(SignalsTest, SpeakerToneEdges)
{
    struct Case {
        uint8_t control;
        uint16_t frequency;
        Log log;
    };
    // The lowest tone is set by the 16-bit divisor: 19 Hz needs 62799, sent as 4F and F5, while 18
    // Hz would need more than 65535 and causes no access. With either of the low control bits set
    // beforehand, neither 61 nor 43 is written.
    const Case cases[] = {
        {0x00, 18, {}},
        {0x00, 19, {"in 61", "out 61 03", "out 43 B6", "out 42 4F", "out 42 F5"}}, // 62799
        {0x30, 1000, {"in 61", "out 61 33", "out 43 B6", "out 42 A9", "out 42 04"}},
        {0x01, 1000, {"in 61", "out 42 A9", "out 42 04"}}, // gate on: only retuned
        {0x02, 65535, {"in 61", "out 42 12", "out 42 00"}},
    };
    for (const Case& c : cases) {
        LoadRecordingDriver(c.control);
        // Loading clears the low two bits, so without this write the 0x01 and 0x02 rows would
        // start with the speaker off.
        PortOut(0x61, c.control); // as it was before loading silenced it
        Entries.clear();
        SpeakerTone(c.frequency);
        EXPECT_EQ(Entries, c.log) << c.frequency;
    }
}

} // namespace
