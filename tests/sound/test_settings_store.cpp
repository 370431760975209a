/*
 * Checks how the sound settings travel between four global flags and the stored INI file. Each
 * test makes a SettingsFolder before touching the settings, because its constructor redirects the
 * per-user path to an empty temporary folder. LoadSoundSettings then fills the globals and writes
 * the three route values back, and the tests compare both sides. The globals outlive a single
 * test, so a test loads before it looks at them.
 */
#include "sound/SoundSettings.h"
#include "sound/SoundSettingsStore.h"

#include "sound/SettingsFolder.h"

#include <gtest/gtest.h>

namespace {

// The brace lists in the tests fill these fields by position. The defaults are {false, true,
// false, true}: the Beep_From_Auduo route and the master switch are on, the other two off.
struct QuizValues {
    bool speaker, audio, winApi, on;
    bool operator==(const QuizValues&) const = default;
};

QuizValues Current()
{
    return {Beep_From_SysSpeaker, Beep_From_Auduo, Sound_From_WinAPI, Beep_On};
}

// Flips each flag, so that globals which already hold the defaults all differ from them. A load
// that left one of them unassigned would then fail the comparison.
void Scramble()
{
    Beep_From_SysSpeaker = !Beep_From_SysSpeaker;
    Beep_From_Auduo = !Beep_From_Auduo;
    Sound_From_WinAPI = !Sound_From_WinAPI;
    Beep_On = !Beep_On;
}

TEST(QuizSettingsStore, FirstStartWritesTheThreeRouteValuesOnly)
{
    SettingsFolder folder;
    Scramble();
    LoadSoundSettings();
    EXPECT_EQ(Current(), (QuizValues{false, true, false, true}));
    // The whole map is compared, so a Beep_On line in the file would fail the test too.
    EXPECT_EQ(folder.Stored(), (Stored{{"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "0"}}));
}

struct StoredCase {
    const char* name;
    QByteArray ini;
    QuizValues read;
    Stored after;
};

class QuizStoredValues : public ::testing::TestWithParam<StoredCase> {};

TEST_P(QuizStoredValues, ReadsThenWritesBackAsNumbers)
{
    const StoredCase& c = GetParam();
    SettingsFolder folder;
    folder.Write(c.ini);
    LoadSoundSettings();
    EXPECT_EQ(Current(), c.read);
    EXPECT_EQ(folder.Stored(), c.after);
}

// The route values are read in the order speaker, audio, WinAPI, and the first one that is not a
// 32-bit number ends the reading; it and the later ones keep their defaults. So 4294967296 for the
// speaker also discards the stored Beep_From_Auduo=0, and 1 is written back. A missing value does
// not end the reading: Sound_From_WinAPI=1 alone is still taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuizStoredValues,
    ::testing::Values(
        StoredCase{"SpeakerAsTextGivesAllDefaults",
                   "[General]\nBeep_From_SysSpeaker=loud\nBeep_From_Auduo=0\nSound_From_WinAPI=1\n",
                   {false, true, false, true},
                   {{"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "0"}}},
        StoredCase{"TextInTheMiddleStopsReading",
                   "[General]\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=yes\nSound_From_WinAPI=1\n",
                   {true, true, false, true},
                   {{"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "0"}}},
        StoredCase{"AnyNonZeroNumberIsTrueAndWrittenAsOne",
                   "[General]\nBeep_From_SysSpeaker=2\nBeep_From_Auduo=-7\nSound_From_WinAPI=2147483647\n",
                   {true, true, true, true},
                   {{"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "1"}}},
        StoredCase{"NumberBeyond32BitsIsNotANumber",
                   "[General]\nBeep_From_SysSpeaker=4294967296\nBeep_From_Auduo=0\n",
                   {false, true, false, true},
                   {{"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "0"}}},
        StoredCase{"MissingValuesKeepDefaults",
                   "[General]\nSound_From_WinAPI=1\n",
                   {false, true, true, true},
                   {{"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "1"}}},
        StoredCase{"MasterSwitchIsReadButNeverWritten",
                   "[General]\nBeep_On=0\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=0\nSound_From_WinAPI=0\n",
                   {true, false, false, false},
                   {{"Beep_On", "0"}, {"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "0"}}},
        StoredCase{"DamagedMasterSwitchLeavesRoutesAlone",
                   "[General]\nBeep_On=off\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=0\nSound_From_WinAPI=1\n",
                   {true, false, true, true},
                   {{"Beep_On", "off"}, {"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "1"}}},
        StoredCase{"OtherValuesSurvive",
                   "[General]\nTicketDatabasePassword=abc\nBeep_From_Auduo=0\n",
                   {false, false, false, true},
                   {{"TicketDatabasePassword", "abc"}, {"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "0"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(QuizSettingsStore, UnwritableFolderChangesNothingAndFailsSilently)
{
    SettingsFolder folder;
    folder.MakeUnwritable();
    Scramble();
    LoadSoundSettings();
    EXPECT_EQ(Current(), (QuizValues{false, true, false, true}));

    // Saving cannot reach the file here, and the value in memory must stay as it was set.
    Beep_From_SysSpeaker = true;
    SaveSoundSettings();
    EXPECT_TRUE(Beep_From_SysSpeaker);
    EXPECT_EQ(ReadTicketDatabasePassword(), "kzrtpl");
}

TEST(TicketDatabasePassword, DefaultsAndIsNeverWritten)
{
    SettingsFolder folder;
    EXPECT_EQ(ReadTicketDatabasePassword(), "kzrtpl");
    // The load writes the route values, so there is a stored file to look at.
    LoadSoundSettings();
    EXPECT_FALSE(folder.Stored().contains("TicketDatabasePassword"));

    // A fresh folder keeps Qt's file cache out of the way.
    SettingsFolder other;
    other.Write("[General]\nTicketDatabasePassword=s3cret\n");
    EXPECT_EQ(ReadTicketDatabasePassword(), "s3cret");
}

} // namespace
