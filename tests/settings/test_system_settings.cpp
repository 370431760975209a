// The system-wide settings files beneath the user's own.
#include "settings/SoundSettings.h"
#include "settings/Settings.h"

#include "settings/SettingsFolder.h"

#include <QByteArrayView>
#include <QFile>
#include <QScopeGuard>
#include <QLoggingCategory>
#include <QStringList>

#include "support/WarningCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace dorvela;

namespace {

// Counts the warnings of dorvela.settings while it lives.
struct SettingsLog : WarningCount {
    SettingsLog() : WarningCount("dorvela.settings") {}
};

// One arrangement of two system files and the user's file, with what a read of ResultsFolder must
// give. An empty text means the file is not created at all, not that it exists without keys.
struct LayerCase {
    const char* name;
    QByteArray first;  // the most important system file; empty: none
    QByteArray second; // the next one
    QByteArray user;   // the user's file; empty: none
    const char* value; // ResultsFolder as read; nullptr: absent
    bool locked;
};

class Layers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(Layers, TheUsersFileLiesAboveTheSystemFilesButForLockedKeys)
{
    const LayerCase& c = GetParam();
    SettingsFolder user;
    SystemFolders system;
    // The store is built before any file is written, so the expected values can only come from
    // reading the files on a later call.
    Settings store(user.filePath(), system.filePaths());
    if (!c.first.isEmpty())
        system.write(0, c.first);
    if (!c.second.isEmpty())
        system.write(1, c.second);
    if (!c.user.isEmpty())
        user.write(c.user);
    const std::optional<QString> value = store.resultsFolder();
    ASSERT_EQ(value.has_value(), c.value != nullptr);
    if (value) {
        EXPECT_EQ(value->toStdString(), c.value);
    }
    EXPECT_EQ(store.isLocked(QStringLiteral("ResultsFolder")), c.locked);
}

// GoogleTest needs each row's name to be unique and made of letters, digits or underscores, since
// the lambda at the end turns it into the test's suffix. In ALockInTheSecondFolderHolds the first
// file gives /srv/first and the user /home/own, yet the second file's locked /srv/second wins: a
// lock outranks both folder order and the user.
INSTANTIATE_TEST_SUITE_P(
    SystemSettings, Layers,
    ::testing::Values(
        LayerCase{"NoSystemFile", "", "", "[General]\nResultsFolder=/home/own\n", "/home/own", false},
        LayerCase{"NothingAnywhere", "", "", "", nullptr, false},
        LayerCase{"SystemDefault", "[General]\nResultsFolder=/srv/class\n", "", "", "/srv/class", false},
        LayerCase{"UserAboveDefault", "[General]\nResultsFolder=/srv/class\n", "", "[General]\nResultsFolder=/home/own\n",
                  "/home/own", false},
        LayerCase{"LockedKey", "[General]\nResultsFolder[$i]=/srv/class\n", "", "[General]\nResultsFolder=/home/own\n",
                  "/srv/class", true},
        LayerCase{"LockedKeyWithBlanks", "[General]\nResultsFolder [$i] = /srv/class\n", "",
                  "[General]\nResultsFolder=/home/own\n", "/srv/class", true},
        LayerCase{"LockedSection", "[General][$i]\nResultsFolder=/srv/class\n", "",
                  "[General]\nResultsFolder=/home/own\n", "/srv/class", true},
        LayerCase{"ALockOfTheUsersOwnLocksNothing", "", "", "[General]\nResultsFolder[$i]=/home/own\n", "/home/own",
                  false},
        LayerCase{"FirstFolderFirst", "[General]\nResultsFolder=/srv/first\n", "[General]\nResultsFolder=/srv/second\n",
                  "", "/srv/first", false},
        LayerCase{"ASecondFolderFillsIn", "[General]\nComputerName=pc\n", "[General]\nResultsFolder=/srv/second\n", "",
                  "/srv/second", false},
        LayerCase{"ALockInTheSecondFolderHolds", "[General]\nResultsFolder=/srv/first\n",
                  "[General]\nResultsFolder[$i]=/srv/second\n", "[General]\nResultsFolder=/home/own\n", "/srv/second",
                  true},
        LayerCase{"OtherSectionsAreNotGeneral", "[Other]\nResultsFolder[$i]=/srv/class\n", "",
                  "[General]\nResultsFolder=/home/own\n", "/home/own", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SystemSettings, FolderListFollowsTheBaseDirectoryRules)
{
    const QByteArray previous = qgetenv("XDG_CONFIG_DIRS");
    const auto restore = qScopeGuard([&previous] { qputenv("XDG_CONFIG_DIRS", previous); });
    SettingsFolder user;
    SystemFolders system(1);
    system.write(0, "[General]\nResultsFolder=/srv/class\n");
    // Relative folders are passed over; empty entries too.
    qputenv("XDG_CONFIG_DIRS", ("relative/path::" + system.folder(0)).toLocal8Bit());
    // Split at the colons, the variable gives relative/path, an empty entry and the absolute
    // folder; only the last contributes a file, so the list has exactly one entry.
    EXPECT_EQ(Settings::standardSystemFiles(), QStringList{system.filePath(0)});
    EXPECT_EQ(Settings(user.filePath(), Settings::standardSystemFiles()).resultsFolder().value_or(QString()).toStdString(),
              "/srv/class");
    // Unset or empty: /etc/xdg, which a test does not control; only no crash.
    qputenv("XDG_CONFIG_DIRS", "");
    (void)Settings(user.filePath(), Settings::standardSystemFiles()).resultsFolder();
}

TEST(SystemSettings, DefaultsOfTheSystemFileAreNotCopiedIntoTheUsersFile)
{
    SettingsFolder user;
    SystemFolders system;
    Settings store(user.filePath(), system.filePaths());
    // Both kinds of system value are here: two plain defaults that the user's file lacks, and a
    // locked 1 that must beat the user's own 0.
    system.write(0, "[General]\nBeep_From_Auduo=0\nBeep_From_SysSpeaker=1\nSound_From_WinAPI[$i]=1\n");
    user.write("[General]\nSound_From_WinAPI=0\n");
    SoundSettings settings;
    loadSoundSettings(store, settings);
    EXPECT_TRUE(settings.beepFromSysSpeaker);
    EXPECT_FALSE(settings.beepFromAuduo);
    EXPECT_TRUE(settings.soundFromWinApi);
    // Nothing came from the user's file but what it held: the defaults stay
    // the administrator's to change, the locked value stays as written.
    EXPECT_EQ(user.stored(), (Stored{{"Sound_From_WinAPI", "0"}}));

    // A program's save writes what is not locked.
    settings.beepFromAuduo = true;
    settings.soundFromWinApi = false;
    // The save writes both unlocked keys, although Beep_From_SysSpeaker still equals the system's
    // 1. From then on the user's file holds its own copies, which lie above the system defaults.
    saveSoundSettings(store, settings);
    EXPECT_EQ(user.stored(), (Stored{{"Sound_From_WinAPI", "0"}, {"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "1"}}));
}

TEST(SystemSettings, LockedValuesAreNeverWritten)
{
    SettingsFolder user;
    SystemFolders system;
    Settings store(user.filePath(), system.filePaths());
    system.write(0, "[General]\nReadAloud[$i]=2\nTicketDatabase[$i]=*\nTicketDatabaseTurn[$i]=3\n");
    EXPECT_EQ(store.readAloud(), 2);
    store.setReadAloud(0);
    store.setTicketDatabaseTurn(4);
    EXPECT_EQ(store.readAloud(), 2);
    EXPECT_EQ(store.ticketDatabaseTurn(), 3);
    EXPECT_EQ(store.ticketDatabase().value_or(QString()).toStdString(), "*");
    // Nothing in this test writes the user's file by hand, so its absence shows that the two
    // setters dropped their values instead of storing them beneath the lock.
    EXPECT_FALSE(QFile::exists(user.filePath()));
}

struct BadFileCase {
    const char* name;
    // Puts something unusual at the first system file's place; outside is the path of a
    // well-formed settings file in another folder. As this is a plain function pointer, the
    // lambdas in the table cannot capture anything.
    void (*plant)(const SystemFolders&, const QString& outside);
};

class BadSystemFile : public ::testing::TestWithParam<BadFileCase> {};

// Whatever lies at the system file's place is read at most: the user's own
// values and the defaults stand, and one line in the log says why.
TEST_P(BadSystemFile, IsPassedOverWithALineInTheLog)
{
    SettingsFolder user;
    SystemFolders system;
    Settings store(user.filePath(), system.filePaths());
    QTemporaryDir outside;
    const QString planted = outside.path() + QStringLiteral("/planted.conf");
    QFile f(planted);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both keys are locked so that following a link to this file would show: ResultsFolder would
    // be present and ReadAloud would be 0 instead of the default 1.
    f.write("[General]\nResultsFolder[$i]=/tmp/planted\nReadAloud[$i]=0\n");
    f.close();
    user.write("[General]\nComputerName=own\n");
    GetParam().plant(system, planted);

    const SettingsLog log;
    EXPECT_FALSE(store.resultsFolder().has_value());
    EXPECT_EQ(store.readAloud(), 1);
    EXPECT_EQ(store.computerName().value_or(QString()).toStdString(), "own");
    store.setReadAloud(2);
    EXPECT_EQ(store.readAloud(), 2);
    // Five calls on the store went before, yet the bad file is reported once, not once for each
    // read.
    EXPECT_EQ(log.lines(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SystemSettings, BadSystemFile,
    ::testing::Values(
        BadFileCase{"ALink",
                    [](const SystemFolders& s, const QString& outside) {
                        QDir().mkpath(s.folder(0) + "/Velmora");
                        // The first argument is the target and the second the new link, so the
                        // system path leads to a well-formed file and only the link itself is a
                        // reason to refuse it.
                        QFile::link(outside, s.filePath(0));
                    }},
        BadFileCase{"AFolder", [](const SystemFolders& s, const QString&) { QDir().mkpath(s.filePath(0)); }},
        BadFileCase{"TooLarge",
                    [](const SystemFolders& s, const QString&) {
                        // The locked key comes first and the filler sits behind a semicolon, so
                        // only the size, a little over 2 MiB, sets this file apart. Reading just
                        // its beginning would yield /tmp/planted and fail the test.
                        s.write(0, "[General]\nResultsFolder[$i]=/tmp/planted\n;" + QByteArray(2 * 1024 * 1024, 'x'));
                    }},
        BadFileCase{"AFifo",
                    [](const SystemFolders& s, const QString&) {
                        // A plain blocking open of a FIFO for reading waits for a writer, and none
                        // comes here, so such a reader would hang the test instead of failing it.
                        QDir().mkpath(s.folder(0) + "/Velmora");
                        ::mkfifo(QFile::encodeName(s.filePath(0)).constData(), 0644);
                    }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SystemSettings, DamagedLinesAreSkippedAndTheRestHolds)
{
    SettingsFolder user;
    SystemFolders system;
    Settings store(user.filePath(), system.filePaths());
    // Two lines are damaged: one of raw bytes without an equals sign, one with a value but no key.
    // The locked key between them must still count, and both together give a single warning.
    system.write(0, "[General]\n\x01\xFFgarbage\nResultsFolder[$i]=/srv/class\n=novalue\n");
    user.write("[General]\nResultsFolder=/home/own\n");
    const SettingsLog log;
    EXPECT_EQ(store.resultsFolder().value_or(QString()).toStdString(), "/srv/class");
    EXPECT_EQ(log.lines(), 1);
}

} // namespace
