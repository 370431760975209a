/*
 * Checks the log lines that the picture, sound, ticket and settings code leaves when something
 * fails. The LogLines fixture installs capture as Qt's message handler, so messages that pass the
 * category filters are gathered in the shared list captured. SetUp empties that list, turnOn opens
 * the program's categories, and TearDown restores the handler and the filters. Each test provokes
 * a failure with files of its own, then checks how many lines came, their category and type, and
 * words that must or must not appear in them.
 */
#include "quiz/TicketStore.h"
#include "sound/AlsaAudio.h"
#include "settings/SoundSettings.h"
#include "settings/Settings.h"
#include "toolkit/Logging.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"

#include "quiz/TicketFixture.h"
#include "settings/SettingsFolder.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace dorvela;

namespace {

// Owns copies of its texts, because the context Qt passes to a handler is not to be relied on
// after the call.
struct LogLine {
    std::string category;
    QtMsgType type;
    QString text;
};

// Global because Qt's message handler is a plain function pointer and cannot carry an object
// along.
std::vector<LogLine> captured;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The category may be null, and a std::string must not be built from a null pointer.
    captured.push_back({context.category ? context.category : "", type, text});
}

// Every message handed to Qt's logging is captured instead of printed. The
// program's categories stay as quiet as they ship until turnOn.
class LogLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied first, so that lines of an earlier test are not counted in this one.
        captured.clear();
        previous_ = qInstallMessageHandler(capture);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous_);
        // Drops the rules set by turnOn; otherwise the next test would not start with the
        // categories as shipped.
        QLoggingCategory::setFilterRules({});
    }

    // Matches every category whose name begins with "dorvela.", for all message types.
    static void turnOn() { QLoggingCategory::setFilterRules(QStringLiteral("dorvela.*=true")); }

    // The lines of one category.
    static std::vector<LogLine> in(const std::string& category)
    {
        std::vector<LogLine> lines;
        for (const LogLine& line : captured) {
            if (line.category == category)
                lines.push_back(line);
        }
        return lines;
    }

    QtMessageHandler previous_ = nullptr;
};

TEST_F(LogLines, MissingPictureFileLeavesOneLineOnlyWhenTurnedOn)
{
    QTemporaryDir dir;
    // The folder FORM.A is never created, so opening the file must fail.
    const QString path = dir.path() + QStringLiteral("/FORM.A/Q11.BPF");
    Picture picture;

    EXPECT_FALSE(loadScrambledPicture(picture, path, PictureFormat::PictureKey));
    EXPECT_TRUE(captured.empty()) << "quiet as shipped";

    turnOn();
    EXPECT_FALSE(loadScrambledPicture(picture, path, PictureFormat::PictureKey));
    // Exactly one: the failure before turnOn is not made up for later. ASSERT, because the lines
    // below read captured[0].
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].category, "dorvela.picture");
    EXPECT_EQ(captured[0].type, QtWarningMsg);
    EXPECT_TRUE(captured[0].text.contains(path)) << captured[0].text.toStdString();
}

TEST_F(LogLines, MissingSoundDeviceIsNotedOnceHoweverOftenItIsUsed)
{
    // A configuration of our own whose default device is a card that does
    // not exist.
    QTemporaryDir dir;
    const QString conf = dir.path() + QStringLiteral("/asound.conf");
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pcm.!default { type hw card 97 }\n");
    // Closed here so that the text is on disk before ALSA reads it.
    f.close();
    // Has to be set before ALSA loads its configuration, thus before the first use of the output.
    // The 1 replaces a value already in the environment.
    setenv("ALSA_CONFIG_PATH", QFile::encodeName(conf).constData(), 1);

    turnOn();
    AudioOutput& audio = alsaAudioOutput();
    // Two beeps and a wave each need the device, yet the three failures together may leave just
    // one line.
    audio.beep(1000, 50);
    audio.beep(1200, 50);
    QFile horn(QStringLiteral(":/HORN_WAV"));
    ASSERT_TRUE(horn.open(QIODevice::ReadOnly));
    audio.playWave(horn.readAll(), true);

    const std::vector<LogLine> lines = in("dorvela.sound");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, QtWarningMsg);
    EXPECT_TRUE(lines[0].text.contains(QLatin1String("\"default\""))) << lines[0].text.toStdString();
    EXPECT_EQ(captured.size(), 1u) << "nothing in any other category";
}

TEST_F(LogLines, FailedTicketFileLeavesOneLineWithoutThePassword)
{
    QTemporaryDir appDir;
    SettingsFolder settings;
    const QString testAppFolder = appDir.path() + QLatin1Char('/');
    const QString path = testAppFolder + QStringLiteral("Tickets.dbs");
    const QString password = QStringLiteral("Sekret-Пароль");
    // Stored before the ticket store opens, so that there is a password which could slip into a
    // line.
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela"))
        .setValue(QStringLiteral("TicketDatabasePassword"), password);

    struct Case {
        const char* name;
        QStringList statements; // the file made with the password; none: no file
        QString filePassword;
        const char* reason;     // a word of the line
    };
    // Three ways to fail: no file, a file made with another password, and a file that opens with
    // the right one but lacks the ticket table.
    const Case cases[] = {
        {"missing", {}, {}, "the file is missing"},
        {"wrong password", {ticketTableStatement()}, QStringLiteral("other"), "wrong password"},
        {"no ticket table", {QStringLiteral("create table T(x)")}, password, "no such table"},
    };
    turnOn();
    for (const Case& c : cases) {
        captured.clear();
        // The cases share one path, so a file left from the case before would hide a missing one.
        QFile::remove(path);
        if (!c.statements.isEmpty()) {
            ASSERT_TRUE(makeTicketFixture(path, c.filePassword, c.statements)) << c.name;
        }
        TicketStore db;
        db.open(testAppFolder, settings.settings());
        // A failed open shows up as a ticket without tasks.
        EXPECT_TRUE(db.ticket().tasks.isEmpty()) << c.name;
        ASSERT_EQ(captured.size(), 1u) << c.name;
        EXPECT_EQ(captured[0].category, "dorvela.tickets") << c.name;
        EXPECT_EQ(captured[0].type, QtWarningMsg) << c.name;
        EXPECT_TRUE(captured[0].text.contains(QLatin1String(c.reason))) << captured[0].text.toStdString();
        EXPECT_FALSE(captured[0].text.contains(QLatin1String("Sekret"))) << captured[0].text.toStdString();
    }
}

TEST_F(LogLines, SettingThatIsNoNumberIsNamedWhenItIsReplaced)
{
    SettingsFolder folder;
    // The first key holds a valid number and must not cause a line; only "loud" does.
    folder.write("[General]\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=loud\n");
    turnOn();
    SoundSettings settings;
    loadSoundSettings(folder.settings(), settings);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].category, "dorvela.settings");
    EXPECT_EQ(captured[0].type, QtWarningMsg);
    EXPECT_TRUE(captured[0].text.contains(QLatin1String("Beep_From_Auduo \"loud\"")))
        << captured[0].text.toStdString();
    // Loading also writes the replacement back, so the unusable text does not stay under the key.
    EXPECT_EQ(folder.stored().value(QStringLiteral("Beep_From_Auduo")), QStringLiteral("1")) << "replaced";
}

TEST_F(LogLines, DamagedSettingsFileIsNamedOnceWithoutItsText)
{
    SettingsFolder folder;
    // The second line has no equals sign and so cannot be read as a setting. It holds a password,
    // which is why the log may give the line's number but not its text.
    const QByteArray ini = "[General]\nTicketDatabasePassword Sekret\nBeep_From_Auduo=0\n";
    folder.write(ini);
    turnOn();
    SoundSettings settings;
    loadSoundSettings(folder.settings(), settings);
    // The load, this save and the password query below all meet the same damaged file, but one
    // line must stand for all of them.
    saveSoundSettings(folder.settings(), settings);
    // The text on the broken line is not taken for the password.
    EXPECT_EQ(folder.settings().ticketDatabasePassword(), QStringLiteral("kzrtpl"));
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].category, "dorvela.settings");
    EXPECT_EQ(captured[0].type, QtWarningMsg);
    EXPECT_TRUE(captured[0].text.contains(QLatin1String("line 2"))) << captured[0].text.toStdString();
    EXPECT_FALSE(captured[0].text.contains(QLatin1String("Sekret"))) << captured[0].text.toStdString();
    // Compared byte for byte, so even the save above must leave the damaged file alone.
    EXPECT_EQ(folder.bytes(), ini) << "never rewritten";
}

TEST_F(LogLines, UnwritableSettingsFolderIsNamedOnce)
{
    SettingsFolder folder;
    folder.makeUnwritable();
    turnOn();
    SoundSettings settings;
    loadSoundSettings(folder.settings(), settings);
    saveSoundSettings(folder.settings(), settings);
    // A third operation on the same folder, after the load and the save; the count below stays at
    // one.
    folder.settings().setTicketDatabaseTurn(2);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].category, "dorvela.settings");
    EXPECT_TRUE(captured[0].text.contains(QLatin1String("cannot be written"))) << captured[0].text.toStdString();
}

} // namespace
