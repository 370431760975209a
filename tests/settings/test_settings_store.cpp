/*
 * Checks what the sound settings, the ticket settings and the switches read from a stored file,
 * and what the file looks like afterwards. Loading the sounds also writes: loadSoundSettings fills
 * the struct, then puts the three route values back as 0 or 1, so a test writes its file before
 * that call and compares both the struct and the file after it. Values the programs only read, and
 * lines they do not know, have to come through unchanged. Each test makes its own folder, so no
 * stored file passes from one to another.
 */
#include "settings/SoundSettings.h"
#include "settings/Settings.h"

#include "settings/SettingsFolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <thread>

#include <unistd.h>

using namespace dorvela;

namespace {

// The tables below give these four by position, so {true, false, false, false} is the speaker
// route with the master switch off. All are bool: a change of order here would still compile and
// silently change the meaning of the tables. The defaults are {false, true, false, true}.
struct QuizValues {
    bool speaker, audio, winApi, on;
    bool operator==(const QuizValues&) const = default;
};

// The order must match the fields of QuizValues, as the compiler cannot tell one bool from
// another.
QuizValues current(const SoundSettings& s)
{
    return {s.beepFromSysSpeaker, s.beepFromAuduo, s.soundFromWinApi, s.beepOn};
}

// Turns each value into its opposite before a load. A struct that began with the defaults then
// holds none of them, so defaults found afterwards were set by the load and not left over.
void scramble(SoundSettings& s)
{
    s.beepFromSysSpeaker = !s.beepFromSysSpeaker;
    s.beepFromAuduo = !s.beepFromAuduo;
    s.soundFromWinApi = !s.soundFromWinApi;
    s.beepOn = !s.beepOn;
}

TEST(QuizSettingsStore, FirstStartWritesTheThreeRouteValuesOnly)
{
    SettingsFolder folder;
    SoundSettings settings;
    scramble(settings);
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(current(settings), (QuizValues{false, true, false, true}));
    // The whole map is compared, so a Beep_On line written by the load would fail here too.
    EXPECT_EQ(folder.stored(), (Stored{{"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "1"}, {"Sound_From_WinAPI", "0"}}));
}

// The after values are the text behind "=", with any comment, and are compared by key: the order
// of the lines is not checked here.
struct StoredCase {
    const char* name;
    QByteArray ini;
    QuizValues read;
    Stored after;
};

class QuizStoredValues : public ::testing::TestWithParam<StoredCase> {};

// No save is called: the values written back come from the load alone.
TEST_P(QuizStoredValues, ReadsThenWritesBackAsNumbers)
{
    const StoredCase& c = GetParam();
    SettingsFolder folder;
    SoundSettings settings;
    folder.write(c.ini);
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(current(settings), c.read);
    EXPECT_EQ(folder.stored(), c.after);
}

// The routes are read in the order speaker, audio, WinAPI, and the first one that is not a number
// or true/false stops the reading. It and those after it take their defaults: with 1, yes, 1 the
// speaker stays on, the audio route falls back to on, and the last 1 is dropped for 0. A missing
// value takes only its own default and the reading goes on. 4294967296 is 2 to the power 32, too
// big for 32 bits, and stops it like text. Beep_On is judged apart from the routes.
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
                   {{"TicketDatabasePassword", "abc"}, {"Beep_From_SysSpeaker", "0"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "0"}}},
        StoredCase{"TrueAndFalseInAnyCase",
                   "[General]\nBeep_From_SysSpeaker=TRUE\nBeep_From_Auduo=false\nSound_From_WinAPI=True\nBeep_On=FALSE\n",
                   {true, false, true, false},
                   {{"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "1"}, {"Beep_On", "FALSE"}}},
        StoredCase{"SpacesAndACommentAroundANumber",
                   "[General]\nBeep_From_SysSpeaker = 1 ; the teacher's choice\nBeep_From_Auduo=\t0\n",
                   {true, false, false, true},
                   {{"Beep_From_SysSpeaker", "1 ; the teacher's choice"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "0"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(QuizSettingsStore, UnwritableFolderChangesNothingAndFailsSilently)
{
    SettingsFolder folder;
    SoundSettings settings;
    // This puts a new store in place of the folder's first one, so it has to come before the load.
    folder.makeUnwritable();
    scramble(settings);
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(current(settings), (QuizValues{false, true, false, true}));

    settings.beepFromSysSpeaker = true;
    saveSoundSettings(folder.settings(), settings);
    // The choice holds for the running program though it could not be stored: a failed save does
    // not put the old value back.
    EXPECT_TRUE(settings.beepFromSysSpeaker);
    EXPECT_EQ(folder.settings().ticketDatabasePassword(), "kzrtpl");
}

TEST(TicketDatabasePassword, DefaultsAndIsNeverWritten)
{
    SettingsFolder folder;
    SoundSettings settings;
    EXPECT_EQ(folder.settings().ticketDatabasePassword(), "kzrtpl");
    loadSoundSettings(folder.settings(), settings);
    // The load has made the file by now, so the key is missing from a file that exists, not just
    // from an empty map.
    EXPECT_FALSE(folder.stored().contains("TicketDatabasePassword"));

    // The store of another folder reads that folder's file.
    SettingsFolder other;
    other.write("[General]\nTicketDatabasePassword=s3cret\n");
    EXPECT_EQ(other.settings().ticketDatabasePassword(), "s3cret");
}

// A file with a line the store does not understand is read as far as it
// goes and never written, whatever the programs do with their settings.
struct DamagedCase {
    const char* name;
    QByteArray ini;
    QuizValues read;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// Three writes are tried on the damaged file: the one inside the load, the save of the sounds and
// the ticket turn. The bytes must be the same after all of them.
TEST_P(DamagedFile, IsReadAroundTheDamageAndNeverRewritten)
{
    const DamagedCase& c = GetParam();
    SettingsFolder folder;
    SoundSettings settings;
    folder.write(c.ini);
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(current(settings), c.read);
    // The flip gives the save a value that differs from the one read; saving equal values could
    // leave the file alone for that reason only.
    settings.beepFromSysSpeaker = !settings.beepFromSysSpeaker;
    saveSoundSettings(folder.settings(), settings);
    folder.settings().setTicketDatabaseTurn(3);
    EXPECT_EQ(folder.bytes(), c.ini);
}

// A line that cannot be read counts as missing, not as text, so it does not stop the reading:
// "Beep_From_Auduo 0" leaves the audio route at its default, and the WinAPI value after it is
// still taken. "[Journal" without its bracket ends [General], so the 0 below it is not the audio
// route's. Damage outside [General] blocks writing just the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamagedCase{"HeaderWithoutBracket",
                    "; sounds of room 12\n[General\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=0\n",
                    {true, false, false, true}},
        DamagedCase{"LineWithoutEquals",
                    "[General]\nBeep_From_SysSpeaker=1\nBeep_From_Auduo 0\nSound_From_WinAPI=1\n",
                    {true, true, true, true}},
        DamagedCase{"LineWithoutKey", "[General]\n=1\nSound_From_WinAPI=1\n", {false, true, true, true}},
        DamagedCase{"DamageInAnotherSection",
                    "[General]\nBeep_On=0\n[Journal\nBeep_From_Auduo=0\n",
                    {false, true, false, false}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(QuizSettingsStore, WritesChangeOnlyTheLinesOfTheirValues)
{
    SettingsFolder folder;
    SoundSettings settings;
    // The speaker value in [Journal] is a trap: were it taken for the one in [General], 7 would
    // read as true.
    folder.write("; Dorvela, room 12\n"
                 "[General]\n"
                 "# chosen by the teacher\n"
                 "Beep_From_Auduo = 0 ; a quiet room\n"
                 "TicketDatabasePassword=a,b\n"
                 "ResultsFolder=/srv/results\n"
                 "\n"
                 "[Journal]\n"
                 "Beep_From_SysSpeaker=7\n");
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(current(settings), (QuizValues{false, false, false, true}));
    settings.beepFromAuduo = true;
    saveSoundSettings(folder.settings(), settings);
    folder.settings().setTicketDatabaseTurn(2);
    // The load adds the two missing routes after ResultsFolder, the last value of [General], and
    // the turn follows as it is set later. The audio line changes its digit only; its spaces and
    // its comment stay.
    EXPECT_EQ(folder.bytes(), "; Dorvela, room 12\n"
                              "[General]\n"
                              "# chosen by the teacher\n"
                              "Beep_From_Auduo = 1 ; a quiet room\n"
                              "TicketDatabasePassword=a,b\n"
                              "ResultsFolder=/srv/results\n"
                              "Beep_From_SysSpeaker=0\n"
                              "Sound_From_WinAPI=0\n"
                              "TicketDatabaseTurn=2\n"
                              "\n"
                              "[Journal]\n"
                              "Beep_From_SysSpeaker=7\n");
    EXPECT_EQ(folder.settings().ticketDatabaseTurn(), 2);
}

// The test folder starts without the Velmora folder, so the store has to make that too. Comparing
// bytes also checks the section header and the order of the lines, which stored() does not show.
TEST(QuizSettingsStore, FirstStartMakesFolderAndFile)
{
    SettingsFolder folder;
    SoundSettings settings;
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(folder.bytes(), "[General]\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\nSound_From_WinAPI=0\n");
}

// The new file is renamed over the old one: a second name of the old file
// keeps the old content, whole.
TEST(QuizSettingsStore, WriteReplacesTheFileInsteadOfWritingIntoIt)
{
    SettingsFolder folder;
    SoundSettings settings;
    const QByteArray before = "[General]\nBeep_From_SysSpeaker=1\n";
    folder.write(before);
    const QString link = folder.dir.path() + QStringLiteral("/before.conf");
    // A hard link makes both names lead to one and the same file, so bytes written into it in
    // place would show through the link. The local variable hides the system call's name, hence
    // the "::".
    ASSERT_EQ(::link(QFile::encodeName(folder.filePath()).constData(), QFile::encodeName(link).constData()), 0);
    loadSoundSettings(folder.settings(), settings);
    // Shows that the load did write; without a write the old content would be unchanged for no
    // good reason.
    EXPECT_EQ(folder.stored().value("Beep_From_Auduo"), "1");
    QFile old(link);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
}

struct PasswordCase {
    const char* name;
    QByteArray line; // the password's line in [General]; empty: none
    QString password;
};

class TicketPassword : public ::testing::TestWithParam<PasswordCase> {};

// The password is read as the teacher wrote it, and its line stays as it is
// through the writes of both programs.
TEST_P(TicketPassword, IsReadExactlyAndNeverWritten)
{
    const PasswordCase& c = GetParam();
    SettingsFolder folder;
    SoundSettings settings;
    // The password in [Other] must never be taken, not even where [General] has none and the
    // default is due. A case without a line leaves a blank one, which is no damage, so the file
    // can still be written.
    const QByteArray ini = "[General]\n" + c.line + "\nBeep_From_SysSpeaker=0\n[Other]\nTicketDatabasePassword=other\n";
    folder.write(ini);
    loadSoundSettings(folder.settings(), settings);
    folder.settings().setTicketDatabaseTurn(1);
    EXPECT_EQ(folder.settings().ticketDatabasePassword(), c.password);
    // Only the start is compared, since the load and the turn add lines further down, after
    // Beep_From_SysSpeaker.
    EXPECT_TRUE(folder.bytes().startsWith("[General]\n" + c.line + "\n")) << folder.bytes().toStdString();
}

// Quotes come off only when the closing one ends the value; otherwise they are part of the
// password, as in "half or "a" b. Inside quotes a backslash is dropped before a quote or another
// backslash and kept before anything else, so \n stays two characters. The raw string literals
// hand these backslashes to the file as they stand. The first "=" ends the key, and the key must
// match whole: one more letter makes it another key.
INSTANTIATE_TEST_SUITE_P(
    Cases, TicketPassword,
    ::testing::Values(PasswordCase{"Comma", "TicketDatabasePassword=a,b", "a,b"},
                      PasswordCase{"Semicolon", "TicketDatabasePassword=x;y", "x;y"},
                      PasswordCase{"SemicolonAndWords", "TicketDatabasePassword=kzrtpl;comment", "kzrtpl;comment"},
                      PasswordCase{"QuotedKeepsEdgeSpaces", "TicketDatabasePassword=\"  sp  \"", "  sp  "},
                      PasswordCase{"UnquotedLosesEdgeSpaces", "TicketDatabasePassword =  edge  spaces \t", "edge  spaces"},
                      PasswordCase{"QuotedWithEscapes", R"(TicketDatabasePassword="say \"hi\" \\o/ \n")",
                                   R"(say "hi" \o/ \n)"},
                      PasswordCase{"QuoteNotClosedIsText", R"(TicketDatabasePassword="half)", R"("half)"},
                      PasswordCase{"TextAfterTheQuoteIsText", R"(TicketDatabasePassword="a" b)", R"("a" b)"},
                      PasswordCase{"Cyrillic", "TicketDatabasePassword=Пароль 1", "Пароль 1"},
                      PasswordCase{"EqualsSignInside", "TicketDatabasePassword=a=b", "a=b"},
                      PasswordCase{"Empty", "TicketDatabasePassword=", ""},
                      PasswordCase{"AbsentGivesTheDefault", "", "kzrtpl"},
                      PasswordCase{"OtherKeyGivesTheDefault", "TicketDatabasePasswords=x", "kzrtpl"}),
    [](const auto& test) { return std::string(test.param.name); });

// LargeText and LearnPage are on only for 1: absent, 0 and anything else
// leave the texts as they are and the menu with its two buttons.
TEST(SwitchSettings, OnlyOneTurnsThemOn)
{
    // Unlike the sound routes, where any number but 0 is on, 2 is off here. The word true counts
    // as 1, and spaces around the value do not matter.
    const struct {
        const char* value;
        bool on;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"2", false}, {"да", false}, {" 1 ", true},
                 {"true", true}};
    for (const auto& c : cases) {
        for (const char* key : {"LargeText", "LearnPage"}) {
            // A folder for each pair of key and value, so that no line of an earlier pair is still
            // there.
            SettingsFolder folder;
            const QString line = c.value ? QStringLiteral("%1=%2").arg(QLatin1String(key), QString::fromUtf8(c.value))
                                         : QString();
            folder.write(QStringLiteral("[General]\n%1\n").arg(line).toUtf8());
            // Wrapped in QLatin1String to compare the text; "==" on two char pointers would
            // compare addresses.
            const bool on = QLatin1String(key) == QLatin1String("LargeText") ? folder.settings().largeText()
                                                                             : folder.settings().learnPage();
            EXPECT_EQ(on, c.on) << key << "=" << (c.value ? c.value : "(absent)");
        }
    }
    // One setting does not turn on the other.
    SettingsFolder folder;
    folder.write("[General]\nLargeText=1\n");
    EXPECT_FALSE(folder.settings().learnPage());
}

// The INI format of QSettings splits an unquoted value at its commas into a list; here the name
// has to come back in one piece.
TEST(TicketDatabaseSetting, CommasArePartOfTheName)
{
    SettingsFolder folder;
    folder.write("[General]\nTicketDatabase=a,b.dbs\n");
    EXPECT_EQ(folder.settings().ticketDatabase(), QString("a,b.dbs"));
}

} // namespace

namespace {

// The ticket file's turn is written by the thread that opens the ticket
// file while the main thread writes the sounds back; on a first start
// there is no folder yet for the lock file, so only the program itself can
// keep the two from undoing each other.
TEST(QuizSettingsStore, WritesOfTwoThreadsAtFirstStartBothLand)
{
    // Whether the two writes meet depends on timing, so one round could pass by luck. Each round
    // takes a new folder, as only a first start lacks the store's own folder.
    for (int round = 0; round < 30; ++round) {
        SettingsFolder folder;
        SoundSettings settings;
        std::thread turn([&folder] { folder.settings().setTicketDatabaseTurn(5); });
        loadSoundSettings(folder.settings(), settings);
        // The join comes before the checks: the file is final only then, and a failed ASSERT
        // returns from the test, where destroying a thread not yet joined would end the whole
        // program.
        turn.join();
        const Stored stored = folder.stored();
        // A write made from content read before the other thread's write would drop that thread's
        // lines: the turn is lost one way, the routes the other.
        ASSERT_EQ(stored.value("TicketDatabaseTurn"), "5") << "round " << round;
        ASSERT_EQ(stored.value("Beep_From_Auduo"), "1") << "round " << round;
    }
}

// A settings file far over any real size is neither read into memory nor
// written: the defaults stand.
TEST(QuizSettingsStore, AnOversizedFileIsNotReadNorWritten)
{
    SettingsFolder folder;
    SoundSettings settings;
    // The values stand at the very start of the file, so a load that read only a first part would
    // find Beep_On=0 and the stored password.
    folder.write("[General]\nBeep_On=0\nTicketDatabasePassword=s3cret\n;");
    {
        QFile f(folder.filePath());
        // The file grows to 2 MiB, 2097152 bytes, and the added zero bytes fall into the comment
        // that the last semicolon opens.
        ASSERT_TRUE(f.resize(qint64(2) << 20));
    }
    scramble(settings);
    loadSoundSettings(folder.settings(), settings);
    EXPECT_EQ(current(settings), (QuizValues{false, true, false, true}));
    EXPECT_EQ(folder.settings().ticketDatabasePassword(), "kzrtpl");
    folder.settings().setTicketDatabaseTurn(2);
    // A file written anew from the defaults would be under a hundred bytes long, so the size shows
    // that neither the load nor the turn replaced it.
    EXPECT_EQ(QFileInfo(folder.filePath()).size(), qint64(2) << 20);
    EXPECT_TRUE(folder.bytes().startsWith("[General]\nBeep_On=0\n"));
}

} // namespace
