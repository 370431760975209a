#include "quiz/TicketStore.h"
#include "sound/AlsaAudio.h"
#include "sound/SoundSettings.h"
#include "sound/SoundSettingsStore.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Logging.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"

#include "quiz/TicketFixture.h"
#include "sound/SettingsFolder.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct LogLine {
    std::string Category;
    QtMsgType Type;
    QString Text;
};

std::vector<LogLine> Captured;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Captured.push_back({context.category ? context.category : "", type, text});
}

// Every message handed to Qt's logging is captured instead of printed. The
// program's categories stay as quiet as they ship until TurnOn.
class LogLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        Captured.clear();
        Previous = qInstallMessageHandler(Capture);
    }
    void TearDown() override
    {
        qInstallMessageHandler(Previous);
        QLoggingCategory::setFilterRules({});
    }

    static void TurnOn() { QLoggingCategory::setFilterRules(QStringLiteral("dorvela.*=true")); }

    // The lines of one category.
    static std::vector<LogLine> In(const std::string& category)
    {
        std::vector<LogLine> lines;
        for (const LogLine& line : Captured) {
            if (line.Category == category)
                lines.push_back(line);
        }
        return lines;
    }

    QtMessageHandler Previous = nullptr;
};

TEST_F(LogLines, MissingPictureFileLeavesOneLineOnlyWhenTurnedOn)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/FORM.A/Q11.BPF");
    TPicture picture;

    EXPECT_FALSE(LoadScrambledPicture(picture, path, PictureFormat::PictureKey));
    EXPECT_TRUE(Captured.empty()) << "quiet as shipped";

    TurnOn();
    EXPECT_FALSE(LoadScrambledPicture(picture, path, PictureFormat::PictureKey));
    ASSERT_EQ(Captured.size(), 1u);
    EXPECT_EQ(Captured[0].Category, "dorvela.picture");
    EXPECT_EQ(Captured[0].Type, QtWarningMsg);
    EXPECT_TRUE(Captured[0].Text.contains(path)) << Captured[0].Text.toStdString();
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
    f.close();
    setenv("ALSA_CONFIG_PATH", QFile::encodeName(conf).constData(), 1);

    TurnOn();
    TAudioOutput& audio = AlsaAudioOutput();
    audio.Beep(1000, 50);
    audio.Beep(1200, 50);
    QFile horn(QStringLiteral(":/HORN_WAV"));
    ASSERT_TRUE(horn.open(QIODevice::ReadOnly));
    audio.PlayWave(horn.readAll(), true);

    const std::vector<LogLine> lines = In("dorvela.sound");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Type, QtWarningMsg);
    EXPECT_TRUE(lines[0].Text.contains(QLatin1String("\"default\""))) << lines[0].Text.toStdString();
    EXPECT_EQ(Captured.size(), 1u) << "nothing in any other category";
}

TEST_F(LogLines, FailedTicketFileLeavesOneLineWithoutThePassword)
{
    QTemporaryDir appDir;
    SettingsFolder settings;
    struct RestoreAppFolder {
        QString Saved = AppFolder;
        ~RestoreAppFolder() { AppFolder = Saved; }
    } restore;
    AppFolder = appDir.path() + QLatin1Char('/');
    const QString path = AppFolder + QStringLiteral("Tickets.dbs");
    const QString password = QStringLiteral("Sekret-Пароль");
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela"))
        .setValue(QStringLiteral("TicketDatabasePassword"), password);

    struct Case {
        const char* name;
        QStringList statements; // the file made with the password; none: no file
        QString filePassword;
        const char* reason;     // a word of the line
    };
    const Case cases[] = {
        {"missing", {}, {}, "the file is missing"},
        {"wrong password", {TicketTableStatement()}, QStringLiteral("other"), "wrong password"},
        {"no ticket table", {QStringLiteral("create table T(x)")}, password, "no such table"},
    };
    TurnOn();
    for (const Case& c : cases) {
        Captured.clear();
        QFile::remove(path);
        if (!c.statements.isEmpty()) {
            ASSERT_TRUE(MakeTicketFixture(path, c.filePassword, c.statements)) << c.name;
        }
        dorvela::TicketStore db;
        db.open();
        EXPECT_TRUE(db.ticket().tasks.isEmpty()) << c.name;
        ASSERT_EQ(Captured.size(), 1u) << c.name;
        EXPECT_EQ(Captured[0].Category, "dorvela.tickets") << c.name;
        EXPECT_EQ(Captured[0].Type, QtWarningMsg) << c.name;
        EXPECT_TRUE(Captured[0].Text.contains(QLatin1String(c.reason))) << Captured[0].Text.toStdString();
        EXPECT_FALSE(Captured[0].Text.contains(QLatin1String("Sekret"))) << Captured[0].Text.toStdString();
    }
}

TEST_F(LogLines, SettingThatIsNoNumberIsNamedWhenItIsReplaced)
{
    SettingsFolder folder;
    folder.Write("[General]\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=loud\n");
    TurnOn();
    LoadSoundSettings();
    ASSERT_EQ(Captured.size(), 1u);
    EXPECT_EQ(Captured[0].Category, "dorvela.settings");
    EXPECT_EQ(Captured[0].Type, QtWarningMsg);
    EXPECT_TRUE(Captured[0].Text.contains(QLatin1String("Beep_From_Auduo \"loud\"")))
        << Captured[0].Text.toStdString();
    EXPECT_EQ(folder.Stored().value(QStringLiteral("Beep_From_Auduo")), QStringLiteral("1")) << "replaced";
}

TEST_F(LogLines, DamagedSettingsFileIsNamedOnceWithoutItsText)
{
    SettingsFolder folder;
    const QByteArray ini = "[General]\nTicketDatabasePassword Sekret\nBeep_From_Auduo=0\n";
    folder.Write(ini);
    TurnOn();
    LoadSoundSettings();
    SaveSoundSettings();
    EXPECT_EQ(ReadTicketDatabasePassword(), QStringLiteral("kzrtpl"));
    ASSERT_EQ(Captured.size(), 1u);
    EXPECT_EQ(Captured[0].Category, "dorvela.settings");
    EXPECT_EQ(Captured[0].Type, QtWarningMsg);
    EXPECT_TRUE(Captured[0].Text.contains(QLatin1String("line 2"))) << Captured[0].Text.toStdString();
    EXPECT_FALSE(Captured[0].Text.contains(QLatin1String("Sekret"))) << Captured[0].Text.toStdString();
    EXPECT_EQ(folder.Bytes(), ini) << "never rewritten";
}

TEST_F(LogLines, UnwritableSettingsFolderIsNamedOnce)
{
    SettingsFolder folder;
    folder.MakeUnwritable();
    TurnOn();
    LoadSoundSettings();
    SaveSoundSettings();
    WriteTicketDatabaseTurn(2);
    ASSERT_EQ(Captured.size(), 1u);
    EXPECT_EQ(Captured[0].Category, "dorvela.settings");
    EXPECT_TRUE(Captured[0].Text.contains(QLatin1String("cannot be written"))) << Captured[0].Text.toStdString();
}

} // namespace
