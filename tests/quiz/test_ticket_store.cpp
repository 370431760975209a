#include "quiz/TicketTextBounds.h"
#include "quiz/Tickets_DB.h"
#include "toolkit/AppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "quiz/TicketFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets an application folder and a settings store of its own.
class TicketStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appDir_.isValid());
        ASSERT_TRUE(configDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir_.path());
        savedAppFolder_ = AppFolder;
        AppFolder = appDir_.path() + QLatin1Char('/');
    }
    void TearDown() override { AppFolder = savedAppFolder_; }

    QString TicketPath() const { return AppFolder + QStringLiteral("Tickets.dbs"); }

    // Writes the settings file as a teacher would, by hand.
    static void WriteSettings(const QByteArray& ini)
    {
        QFile file(QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).fileName());
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    void MakeTickets(const QStringList& statements, const QString& password = QStringLiteral("kzrtpl"))
    {
        QString error;
        ASSERT_TRUE(MakeTicketFixture(TicketPath(), password, statements, &error)) << error.toStdString();
    }

    static QStringList TenRows()
    {
        QStringList s{TicketTableStatement()};
        for (int no = 1; no <= 10; ++no)
            s << TicketRowStatement(no);
        return s;
    }

    static QString QTextOfRow(TDataModule_DB& db, int n)
    {
        db.GoToRow(n);
        return db.ColumnText(QStringLiteral("QText"));
    }

    QTemporaryDir appDir_;
    QTemporaryDir configDir_;
    QString savedAppFolder_;
};

TEST_F(TicketStore, RowsComeInOrderOfNoAndColumnsReadByName)
{
    QStringList s{TicketTableStatement()};
    // Twelve rows, inserted out of order, with gaps in No.
    for (int no : {40, 3, 12, 7, 100, 1, 55, 9, 21, 2, 8, 30})
        s << TicketRowStatement(no);
    s << QStringLiteral("insert into Tab_Tickets values (5, '  Стой!  ', ' Q05 ', '   ', "
                        "' one ', 'two', null, '', '', 261)");
    MakeTickets(s);

    TDataModule_DB db;
    db.OpenTicketDatabase();
    ASSERT_TRUE(db.QueryOpen());
    EXPECT_EQ(db.RowCount(), 13);

    QStringList firstTen;
    for (int n = 1; n <= 10; ++n)
        firstTen << QTextOfRow(db, n);
    EXPECT_EQ(firstTen.join(' ').toStdString(), "Q1 Q2 Q3   Стой!   Q7 Q8 Q9 Q12 Q21 Q30");

    db.GoToRow(4);
    // The store gives the stored text; every reader trims it.
    EXPECT_EQ(db.ColumnText("QText").toStdString(), "  Стой!  ");
    EXPECT_EQ(TrimmedColumn(db, "QText").toStdString(), "Стой!");
    EXPECT_EQ(TrimmedColumn(db, "Graph").toStdString(), "Q05");
    EXPECT_TRUE(TrimmedColumn(db, "VarGraph").isEmpty()); // blanks only: text variants
    EXPECT_EQ(TrimmedColumn(db, "VarText_1").toStdString(), "one");
    EXPECT_TRUE(db.ColumnText("VarText_3").isNull() || db.ColumnText("VarText_3").isEmpty());
    EXPECT_EQ(db.ColumnInteger("RightAnswer"), 261);
    EXPECT_EQ(db.ColumnText("RightAnswer").toStdString(), "261");
    // Names compare without regard to case; an unknown column reads empty.
    EXPECT_EQ(db.ColumnText("qtext"), db.ColumnText("QText"));
    EXPECT_TRUE(db.ColumnText("NoSuchColumn").isEmpty());
    EXPECT_EQ(db.ColumnInteger("NoSuchColumn"), 0);
}

TEST_F(TicketStore, ReadsWithoutACurrentRowGiveEmptyTextAndZero)
{
    TDataModule_DB db; // never opened: the query is closed
    db.GoToRow(1);
    EXPECT_EQ(db.RowCount(), 0);
    EXPECT_TRUE(db.ColumnText("QText").isEmpty());
    EXPECT_EQ(db.ColumnInteger("RightAnswer"), 0);

    QStringList s{TicketTableStatement()};
    for (int no = 1; no <= 3; ++no)
        s << TicketRowStatement(no, 2);
    MakeTickets(s);
    db.OpenTicketDatabase();
    ASSERT_EQ(db.RowCount(), 3);
    EXPECT_EQ(db.ColumnText("QText").toStdString(), "Q1"); // stands on the first row
    for (int beyond : {4, 10, 0, -1}) {
        db.GoToRow(beyond);
        EXPECT_TRUE(db.ColumnText("QText").isEmpty()) << beyond;
        EXPECT_EQ(db.ColumnInteger("RightAnswer"), 0) << beyond;
    }
    db.GoToRow(3);
    EXPECT_EQ(db.ColumnInteger("RightAnswer"), 2);
}

TEST_F(TicketStore, OpeningTwiceGivesTheSameResult)
{
    MakeTickets(TenRows());
    TDataModule_DB db;
    db.OpenTicketDatabase();
    db.GoToRow(7);
    db.OpenTicketDatabase();
    ASSERT_TRUE(db.QueryOpen());
    EXPECT_EQ(db.RowCount(), 10);
    EXPECT_EQ(db.ColumnText("QText").toStdString(), "Q1"); // back on the first row
    EXPECT_EQ(QTextOfRow(db, 10).toStdString(), "Q10");
}

struct BadFile {
    const char* name;
    std::function<void(const QString& path)> make;
    TTicketFileProblem problem;
    const char* message; // what the menu shows
};

class TicketStoreFailures : public TicketStore, public ::testing::WithParamInterface<BadFile> {};

// Every failure after the file was found leaves the query closed; none of
// them crashes, and each is named for the teacher as well as it can be told.
TEST_P(TicketStoreFailures, LeaveTheQueryClosedAndSayWhy)
{
    MakeTickets(TenRows());
    TDataModule_DB db;
    db.OpenTicketDatabase();
    ASSERT_EQ(db.RowCount(), 10);
    EXPECT_EQ(db.Problem(), TTicketFileProblem::None);
    EXPECT_TRUE(db.ProblemMessage().isEmpty());

    GetParam().make(TicketPath());
    db.OpenTicketDatabase();
    EXPECT_FALSE(db.QueryOpen());
    EXPECT_EQ(db.RowCount(), 0);
    db.GoToRow(1);
    EXPECT_TRUE(db.ColumnText("QText").isEmpty());
    EXPECT_EQ(db.Problem(), GetParam().problem);
    EXPECT_EQ(db.ProblemMessage().toStdString(), GetParam().message);
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, TicketStoreFailures,
    ::testing::Values(
        BadFile{"wrongPassword",
                [](const QString& p) {
                    MakeTicketFixture(p, "another", {TicketTableStatement(), TicketRowStatement(1)});
                },
                TTicketFileProblem::WrongPasswordOrDamaged, "Файл билетов Tickets.dbs не открывается: неверный пароль или файл повреждён"},
        BadFile{"notEncrypted",
                [](const QString& p) { MakeTicketFixture(p, "", {TicketTableStatement(), TicketRowStatement(1)}); },
                TTicketFileProblem::NotEncrypted, "Файл билетов Tickets.dbs не открывается: файл не защищён паролем"},
        BadFile{"noTable", [](const QString& p) { MakeTicketFixture(p, "kzrtpl", {"create table Other (x)"}); },
                TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"empty", [](const QString& p) { Write(p, {}); }, TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"garbage", [](const QString& p) { Write(p, QByteArray(5000, '\x5a')); }, TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        // Whole pages of bytes without a database header look like an
        // encrypted file to whoever lacks its key.
        BadFile{"garbagePages", [](const QString& p) { Write(p, QByteArray(4096, '\x5a')); },
                TTicketFileProblem::WrongPasswordOrDamaged, "Файл билетов Tickets.dbs не открывается: неверный пароль или файл повреждён"},
        BadFile{"truncated", [](const QString& p) { Write(p, Read(p).left(1500)); }, TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"damagedPage",
                [](const QString& p) {
                    QByteArray bytes = Read(p);
                    for (qsizetype i = 1100; i < 1200 && i < bytes.size(); ++i)
                        bytes[i] = char(bytes[i] ^ 0x41);
                    Write(p, bytes);
                },
                TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"aFolder",
                [](const QString& p) {
                    QFile::remove(p);
                    QDir().mkdir(p);
                },
                TTicketFileProblem::Missing, "Файл билетов Tickets.dbs не найден"},
        // A hostile file whose table is a view that never ends, or that
        // makes a value of several megabytes: the query gives up.
        BadFile{"endlessView",
                [](const QString& p) {
                    MakeTicketFixture(p, "kzrtpl",
                                      {"create view Tab_Tickets as with recursive r(No) as "
                                       "(select 1 union all select No + 1 from r) select No from r"});
                },
                TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"hugeValue",
                [](const QString& p) {
                    MakeTicketFixture(p, "kzrtpl",
                                      {"create view Tab_Tickets as select 1 as No, "
                                       "hex(randomblob(1600000)) as QText"});
                },
                TTicketFileProblem::Damaged, "Файл билетов Tickets.dbs повреждён"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TicketStore, MissingFileChangesNothing)
{
    TDataModule_DB db;
    db.OpenTicketDatabase();
    EXPECT_FALSE(db.QueryOpen());
    EXPECT_EQ(db.ProblemMessage().toStdString(), "Файл билетов Tickets.dbs не найден");

    MakeTickets(TenRows());
    db.OpenTicketDatabase();
    db.GoToRow(4);
    ASSERT_TRUE(QFile::remove(TicketPath()));
    db.OpenTicketDatabase();
    // The open query, its rows, its position and what they allow are untouched.
    EXPECT_EQ(db.Problem(), TTicketFileProblem::None);
    EXPECT_TRUE(db.QueryOpen());
    EXPECT_EQ(db.RowCount(), 10);
    EXPECT_EQ(db.ColumnText("QText").toStdString(), "Q4");
}

TEST_F(TicketStore, FewerThanTenTasksGiveNoTicket)
{
    const struct { int rows; TTicketFileProblem problem; } cases[] = {
        {0, TTicketFileProblem::TooFewTasks},
        {9, TTicketFileProblem::TooFewTasks},
        {10, TTicketFileProblem::None},
        {11, TTicketFileProblem::None},
    };
    for (const auto& c : cases) {
        QStringList s{TicketTableStatement()};
        for (int no = 1; no <= c.rows; ++no)
            s << TicketRowStatement(no);
        MakeTickets(s);
        TDataModule_DB db;
        db.OpenTicketDatabase();
        EXPECT_EQ(db.RowCount(), c.rows); // the rows are read as ever
        EXPECT_EQ(db.Problem(), c.problem) << c.rows;
        EXPECT_EQ(db.ProblemMessage().toStdString(),
                  c.problem == TTicketFileProblem::None ? "" : "Файл билетов Tickets.dbs содержит меньше десяти заданий")
            << c.rows;
    }
}

TEST_F(TicketStore, MessagesNameTheChosenFileShortened)
{
    const QString longName = QString(200, QLatin1Char('T')) + QStringLiteral(".dbs");
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).setValue("TicketDatabase", longName);
    TDataModule_DB db;
    db.OpenTicketDatabase();
    EXPECT_EQ(db.ProblemMessage(), QStringLiteral("Файл билетов ") + QString(40, QLatin1Char('T'))
                                       + QChar(0x2026) + QStringLiteral(" не найден"));
}

// Hostile lengths are cut once, when the file is read: a text to what a
// screen can show, a picture name so that it stays refused.
TEST_F(TicketStore, LongValuesAreCutWhenRead)
{
    const QString atCap(MaxTicketTextLength, QLatin1Char('v'));
    // The engine reads rows of at most 1 MiB: one huge value a row.
    MakeTickets({TicketTableStatement(),
                 QStringLiteral("insert into Tab_Tickets values (1, '  ' || replace(hex(zeroblob(500000)), '0', 'q') || ' ', "
                                "'P1', '', '") + atCap + QStringLiteral("', '") + atCap
                     + QStringLiteral("w', '  Ехать  ', null, null, 1)"),
                 QStringLiteral("insert into Tab_Tickets values (2, 'Q2', replace(hex(zeroblob(500000)), '0', 'G'), "
                                "'', 'a', 'b', null, null, null, 1)")});
    TDataModule_DB db;
    db.OpenTicketDatabase();
    ASSERT_EQ(db.RowCount(), 2);
    db.GoToRow(1);
    const QString question = db.ColumnText("QText");
    EXPECT_EQ(question.size(), MaxTicketTextLength);
    EXPECT_EQ(question, QString(MaxTicketTextLength - 1, QLatin1Char('q')) + QChar(0x2026));
    EXPECT_EQ(db.ColumnText("VarText_1"), atCap); // as long as may be: untouched
    EXPECT_EQ(db.ColumnText("VarText_2"), QString(MaxTicketTextLength - 1, QLatin1Char('v')) + QChar(0x2026));
    EXPECT_EQ(db.ColumnText("VarText_3").toStdString(), "  Ехать  "); // short values keep their blanks
    db.GoToRow(2);
    const QString graph = db.ColumnText("Graph");
    EXPECT_EQ(graph.size(), MaxTicketTextLength);
    EXPECT_FALSE(IsBarePictureName(TrimBlanks(graph)));
}

// A ticket file of ten rows whose questions read "<tag>1" to "<tag>10".
void MakeTaggedTickets(const QString& path, const QString& tag)
{
    QStringList s{TicketTableStatement()};
    for (int no = 1; no <= 10; ++no)
        s << TicketRowStatement(no).replace(QStringLiteral("'Q%1'").arg(no), QStringLiteral("'%1%2'").arg(tag).arg(no));
    QString error;
    ASSERT_TRUE(MakeTicketFixture(path, QStringLiteral("kzrtpl"), s, &error)) << error.toStdString();
}

void SetSetting(const QString& name, const QVariant& value)
{
    QSettings settings(QStringLiteral("Velmora"), QStringLiteral("Dorvela"));
    settings.setValue(name, value);
}

// Each new store is a new start of the program.
QString FirstQuestionOfANewStart()
{
    TDataModule_DB db;
    db.OpenTicketDatabase();
    db.GoToRow(1);
    return db.ColumnText(QStringLiteral("QText"));
}

TEST_F(TicketStore, SettingChoosesTheTicketFile)
{
    MakeTaggedTickets(TicketPath(), "A");
    MakeTaggedTickets(AppFolder + "Tickets3.dbs", "C");
    SetSetting("TicketDatabase", "Tickets3.dbs");
    TDataModule_DB db;
    db.OpenTicketDatabase();
    EXPECT_EQ(db.TicketFileName().toStdString(), "Tickets3.dbs");
    db.GoToRow(2);
    EXPECT_EQ(db.ColumnText("QText").toStdString(), "C2");
}

TEST_F(TicketStore, RefusedSettingOpensTheDefaultAndNothingOutside)
{
    QTemporaryDir outside;
    MakeTaggedTickets(outside.path() + "/Tickets.dbs", "X");
    MakeTaggedTickets(TicketPath(), "A");
    for (const QString& value : {outside.path() + "/Tickets.dbs", QString("../Tickets.dbs"), QString("..")}) {
        SetSetting("TicketDatabase", value);
        EXPECT_EQ(FirstQuestionOfANewStart().toStdString(), "A1") << value.toStdString();
    }
}

TEST_F(TicketStore, StarTakesTheShippedFilesInTurnAcrossStarts)
{
    MakeTaggedTickets(TicketPath(), "A");
    MakeTaggedTickets(AppFolder + "Tickets2.dbs", "B");
    MakeTaggedTickets(AppFolder + "Tickets4.dbs", "D");
    SetSetting("TicketDatabase", "*");
    QStringList seen;
    for (int start = 0; start < 4; ++start)
        seen << FirstQuestionOfANewStart();
    EXPECT_EQ(seen.join(' ').toStdString(), "A1 B1 D1 A1");
    EXPECT_EQ(QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).value("TicketDatabaseTurn").toInt(), 1);

    // Reopening within one run stays on the file of that run.
    TDataModule_DB db;
    db.OpenTicketDatabase();
    db.OpenTicketDatabase();
    db.GoToRow(1);
    EXPECT_EQ(db.ColumnText("QText").toStdString(), "B1");
}

TEST_F(TicketStore, PasswordComesFromTheSetting)
{
    const QString settingsFile = QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).fileName();
    const QString password = QStringLiteral("Ключ 'с' \"кавычками\"");
    MakeTickets(TenRows(), password);
    TDataModule_DB db;
    db.OpenTicketDatabase();
    EXPECT_FALSE(db.QueryOpen()); // the default "kzrtpl" does not fit
    EXPECT_FALSE(QFile::exists(settingsFile)); // and nothing was written

    WriteSettings("[General]\nTicketDatabasePassword=\"Ключ 'с' \\\"кавычками\\\"\"\n");
    const QByteArray before = Read(settingsFile);
    db.OpenTicketDatabase();
    EXPECT_EQ(db.RowCount(), 10);
    EXPECT_EQ(Read(settingsFile), before); // only read
}

} // namespace
