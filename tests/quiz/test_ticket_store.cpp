#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketStore.h"
#include "quiz/TicketText.h"
#include "toolkit/ScreenLayout.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

#include "quiz/TicketFixture.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

using Store = TicketStore;
using Problem = Store::Problem;

// Each test gets an application folder and a settings store of its own.
class TicketStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appDir_.isValid());
        ASSERT_TRUE(configDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir_.path());
        appFolder_ = appDir_.path() + QLatin1Char('/');
    }

    QString ticketPath() const { return appFolder_ + QStringLiteral("Tickets.dbs"); }

    // Writes the settings file as a teacher would, by hand.
    static void writeSettings(const QByteArray& ini)
    {
        QFile file(QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).fileName());
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    void makeTickets(const QStringList& statements, const QString& password = QStringLiteral("kzrtpl"))
    {
        QString error;
        ASSERT_TRUE(makeTicketFixture(ticketPath(), password, statements, &error)) << error.toStdString();
    }

    static QStringList tenRows()
    {
        QStringList s{ticketTableStatement()};
        for (int no = 1; no <= 10; ++no)
            s << ticketRowStatement(no);
        return s;
    }

    // Ten rows whose first tasks name these question pictures, the others P<no>.
    static QStringList tenRowsNaming(const QStringList& pictures)
    {
        QStringList s = tenRows();
        for (int no = 1; no <= int(pictures.size()); ++no)
            s << QStringLiteral("update Tab_Tickets set Graph = '%1' where No = %2").arg(pictures.at(no - 1)).arg(no);
        return s;
    }

    // Picture files of these names in the application folder's FORM.* of every tier.
    void placePictureFiles(const QStringList& names)
    {
        for (const LayoutTier& tier : layoutTiers()) {
            const QString folder = appFolder_ + QString::fromLatin1(tier.pictureFolder);
            ASSERT_TRUE(QDir().mkpath(folder));
            for (const QString& name : names) {
                QFile file(folder + name + QStringLiteral(".BPF"));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
    }
    static QStringList rowPictures()
    {
        QStringList names;
        for (int no = 1; no <= 10; ++no)
            names << QStringLiteral("P%1").arg(no);
        return names;
    }

    QTemporaryDir appDir_;
    QTemporaryDir configDir_;
    QString appFolder_;
    // The store of the settings file in configDir_, where QSettings writes too.
    Settings settings_{configDir_.path() + QStringLiteral("/Velmora/Dorvela.conf"), {}};
};

TEST_F(TicketStore, TasksComeInOrderOfNoWithTheirValuesTrimmed)
{
    QStringList s{ticketTableStatement()};
    // Twelve rows, inserted out of order, with gaps in No.
    for (int no : {40, 3, 12, 7, 100, 1, 55, 9, 21, 2, 8, 30})
        s << ticketRowStatement(no);
    s << QStringLiteral("insert into Tab_Tickets values (5, '  Стой!  ', ' Q05 ', '   ', "
                        "' one ', 'two', null, '', '', 261)");
    makeTickets(s);

    Store db;
    db.open(appFolder_, settings_);
    const Ticket& ticket = db.ticket();
    EXPECT_EQ(ticket.file.toStdString(), "Tickets.dbs");
    ASSERT_EQ(ticket.tasks.size(), 10); // the rows after the tenth are never asked

    QStringList firstTen;
    for (int n = 1; n <= 10; ++n)
        firstTen << ticket.task(n).question;
    EXPECT_EQ(firstTen.join(' ').toStdString(), "Q1 Q2 Q3 Стой! Q7 Q8 Q9 Q12 Q21 Q30");

    // Every value is trimmed of its blanks as it is read.
    const Task& task = ticket.task(4);
    EXPECT_EQ(task.question.toStdString(), "Стой!");
    EXPECT_EQ(task.picture.toStdString(), "Q05");
    EXPECT_TRUE(task.variantPicture.isEmpty()); // blanks only: text variants
    EXPECT_FALSE(task.hasPictureVariants());
    EXPECT_EQ(task.variants[0].toStdString(), "one");
    EXPECT_EQ(task.variants[1].toStdString(), "two");
    EXPECT_TRUE(task.variants[2].isEmpty()); // null
    EXPECT_TRUE(task.variants[3].isEmpty());
    EXPECT_EQ(task.rightAnswer, 261);
    EXPECT_TRUE(task.explanation.isEmpty()); // the table has no such column
}

// Ticket files made by other tools may spell the columns in another case or
// store the right answer as text.
TEST_F(TicketStore, ColumnsAreFoundWithoutRegardToCaseAndMissingOnesReadEmpty)
{
    QStringList s{QStringLiteral("create table Tab_Tickets (no integer, qtext text, GRAPH text, "
                                 "vargraph text, Vartext_5 text, rightanswer text, EXPLANATION text)")};
    for (int no = 1; no <= 10; ++no)
        s << QStringLiteral("insert into Tab_Tickets values (%1, 'q%1', 'g%1', ' GV ', ' M%1 ', "
                            "'%2', ' \t ')")
                 .arg(no)
                 .arg(no == 1 ? QStringLiteral(" 3 ") : QStringLiteral("three"));
    makeTickets(s);
    Store db;
    db.open(appFolder_, settings_);
    // Read, but no number is no right answer: the ticket does not start.
    ASSERT_EQ(db.problem(), Problem::NotPlayable);
    EXPECT_EQ(db.problemMessage().toStdString(),
              "Файл билетов Tickets.dbs не готов: в заданиях 2–10 верный ответ — не один из вариантов");
    const Task& task = db.ticket().task(1);
    EXPECT_EQ(task.question.toStdString(), "q1");
    EXPECT_EQ(task.picture.toStdString(), "g1");
    EXPECT_EQ(task.variantPicture.toStdString(), "GV");
    EXPECT_TRUE(task.hasPictureVariants());
    EXPECT_EQ(task.variant(5).toStdString(), "M1");
    for (int v = 1; v <= 4; ++v)
        EXPECT_TRUE(task.variant(v).isEmpty()) << v; // no such column
    EXPECT_EQ(task.rightAnswer, 3);
    EXPECT_EQ(db.ticket().task(2).rightAnswer, 0); // no number
    EXPECT_TRUE(task.explanation.isEmpty()); // blanks only: no plate
}

TEST_F(TicketStore, TasksOutsideTheTicketReadEmptyTextAndZero)
{
    Store db; // never opened: no tasks
    EXPECT_TRUE(db.ticket().tasks.isEmpty());
    EXPECT_TRUE(db.ticket().task(1).question.isEmpty());
    EXPECT_EQ(db.ticket().task(1).rightAnswer, 0);

    QStringList s{ticketTableStatement()};
    for (int no = 1; no <= 3; ++no)
        s << ticketRowStatement(no, 2);
    makeTickets(s);
    db.open(appFolder_, settings_);
    ASSERT_EQ(db.ticket().tasks.size(), 3);
    EXPECT_EQ(db.ticket().task(1).question.toStdString(), "Q1");
    for (int beyond : {4, 10, 0, -1}) {
        EXPECT_TRUE(db.ticket().task(beyond).question.isEmpty()) << beyond;
        EXPECT_EQ(db.ticket().task(beyond).rightAnswer, 0) << beyond;
    }
    EXPECT_EQ(db.ticket().task(3).rightAnswer, 2);
}

TEST_F(TicketStore, OpeningTwiceGivesTheSameResult)
{
    makeTickets(tenRows());
    Store db;
    db.open(appFolder_, settings_);
    db.open(appFolder_, settings_);
    ASSERT_EQ(db.ticket().tasks.size(), 10);
    EXPECT_EQ(db.ticket().task(1).question.toStdString(), "Q1");
    EXPECT_EQ(db.ticket().task(10).question.toStdString(), "Q10");
}

struct BadFile {
    const char* name;
    std::function<void(const QString& path)> make;
    Problem problem;
    const char* message; // what the menu shows
};

class TicketStoreFailures : public TicketStore, public ::testing::WithParamInterface<BadFile> {};

// Every failure after the file was found leaves no tasks; none of them
// crashes, and each is named for the teacher as well as it can be told.
TEST_P(TicketStoreFailures, LeaveNoTasksAndSayWhy)
{
    makeTickets(tenRows());
    Store db;
    db.open(appFolder_, settings_);
    ASSERT_EQ(db.ticket().tasks.size(), 10);
    EXPECT_EQ(db.problem(), Problem::None);
    EXPECT_TRUE(db.problemMessage().isEmpty());

    GetParam().make(ticketPath());
    db.open(appFolder_, settings_);
    EXPECT_TRUE(db.ticket().tasks.isEmpty());
    EXPECT_TRUE(db.ticket().task(1).question.isEmpty());
    EXPECT_EQ(db.problem(), GetParam().problem);
    EXPECT_EQ(db.problemMessage().toStdString(), GetParam().message);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, TicketStoreFailures,
    ::testing::Values(
        BadFile{"wrongPassword",
                [](const QString& p) {
                    makeTicketFixture(p, "another", {ticketTableStatement(), ticketRowStatement(1)});
                },
                Problem::WrongPasswordOrDamaged, "Файл билетов Tickets.dbs не открывается: неверный пароль или файл повреждён"},
        BadFile{"notEncrypted",
                [](const QString& p) { makeTicketFixture(p, "", {ticketTableStatement(), ticketRowStatement(1)}); },
                Problem::NotEncrypted, "Файл билетов Tickets.dbs не открывается: файл не защищён паролем"},
        BadFile{"noTable", [](const QString& p) { makeTicketFixture(p, "kzrtpl", {"create table Other (x)"}); },
                Problem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"empty", [](const QString& p) { write(p, {}); }, Problem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"garbage", [](const QString& p) { write(p, QByteArray(5000, '\x5a')); }, Problem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        // Whole pages of bytes without a database header look like an
        // encrypted file to whoever lacks its key.
        BadFile{"garbagePages", [](const QString& p) { write(p, QByteArray(4096, '\x5a')); },
                Problem::WrongPasswordOrDamaged, "Файл билетов Tickets.dbs не открывается: неверный пароль или файл повреждён"},
        BadFile{"truncated", [](const QString& p) { write(p, read(p).left(1500)); }, Problem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"damagedPage",
                [](const QString& p) {
                    QByteArray bytes = read(p);
                    for (qsizetype i = 1100; i < 1200 && i < bytes.size(); ++i)
                        bytes[i] = char(bytes[i] ^ 0x41);
                    write(p, bytes);
                },
                Problem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"aFolder",
                [](const QString& p) {
                    QFile::remove(p);
                    QDir().mkdir(p);
                },
                Problem::Missing, "Файл билетов Tickets.dbs не найден"},
        // A hostile file whose table is a view that never ends, or that
        // makes a value of several megabytes: the query gives up.
        BadFile{"endlessView",
                [](const QString& p) {
                    makeTicketFixture(p, "kzrtpl",
                                      {"create view Tab_Tickets as with recursive r(No) as "
                                       "(select 1 union all select No + 1 from r) select No from r"});
                },
                Problem::Damaged, "Файл билетов Tickets.dbs повреждён"},
        BadFile{"hugeValue",
                [](const QString& p) {
                    makeTicketFixture(p, "kzrtpl",
                                      {"create view Tab_Tickets as select 1 as No, "
                                       "hex(randomblob(1600000)) as QText"});
                },
                Problem::Damaged, "Файл билетов Tickets.dbs повреждён"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TicketStore, MissingFileChangesNothing)
{
    Store db;
    db.open(appFolder_, settings_);
    EXPECT_TRUE(db.ticket().tasks.isEmpty());
    EXPECT_EQ(db.problemMessage().toStdString(), "Файл билетов Tickets.dbs не найден");

    makeTickets(tenRows());
    db.open(appFolder_, settings_);
    ASSERT_TRUE(QFile::remove(ticketPath()));
    db.open(appFolder_, settings_);
    // The tasks read and what they allow are untouched.
    EXPECT_EQ(db.problem(), Problem::None);
    EXPECT_EQ(db.ticket().tasks.size(), 10);
    EXPECT_EQ(db.ticket().task(4).question.toStdString(), "Q4");
}

TEST_F(TicketStore, FewerThanTenTasksGiveNoTicket)
{
    const struct { int rows; Problem problem; } cases[] = {
        {0, Problem::TooFewTasks},
        {9, Problem::TooFewTasks},
        {10, Problem::None},
        {11, Problem::None},
    };
    for (const auto& c : cases) {
        QStringList s{ticketTableStatement()};
        for (int no = 1; no <= c.rows; ++no)
            s << ticketRowStatement(no);
        makeTickets(s);
        Store db;
        db.open(appFolder_, settings_);
        EXPECT_EQ(db.ticket().tasks.size(), std::min(c.rows, 10)); // the rows are read as ever
        EXPECT_EQ(db.problem(), c.problem) << c.rows;
        EXPECT_EQ(db.problemMessage().toStdString(),
                  c.problem == Problem::None ? "" : "Файл билетов Tickets.dbs содержит меньше десяти заданий")
            << c.rows;
    }
}

TEST_F(TicketStore, MessagesNameTheChosenFileShortened)
{
    const QString longName = QString(200, QLatin1Char('T')) + QStringLiteral(".dbs");
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).setValue("TicketDatabase", longName);
    Store db;
    db.open(appFolder_, settings_);
    EXPECT_EQ(db.problemMessage(), QStringLiteral("Файл билетов ") + QString(40, QLatin1Char('T'))
                                       + QChar(0x2026) + QStringLiteral(" не найден"));
}

// Hostile lengths are cut once, when the file is read: a text to what a
// screen can show, a picture name so that it stays refused.
TEST_F(TicketStore, LongValuesAreCutWhenRead)
{
    const QString atCap(MaxTicketTextLength, QLatin1Char('v'));
    // The engine reads rows of at most 1 MiB: one huge value a row.
    makeTickets({ticketTableStatement(),
                 QStringLiteral("insert into Tab_Tickets values (1, '  ' || replace(hex(zeroblob(500000)), '0', 'q') || ' ', "
                                "'P1', '', '") + atCap + QStringLiteral("', '") + atCap
                     + QStringLiteral("w', '  Ехать  ', null, null, 1)"),
                 QStringLiteral("insert into Tab_Tickets values (2, 'Q2', replace(hex(zeroblob(500000)), '0', 'G'), "
                                "'', 'a', 'b', null, null, null, 1)")});
    Store db;
    db.open(appFolder_, settings_);
    ASSERT_EQ(db.ticket().tasks.size(), 2);
    const Task& first = db.ticket().task(1);
    EXPECT_EQ(first.question.size(), MaxTicketTextLength);
    EXPECT_EQ(first.question, QString(MaxTicketTextLength - 1, QLatin1Char('q')) + QChar(0x2026));
    EXPECT_EQ(first.variants[0], atCap); // as long as may be: untouched
    EXPECT_EQ(first.variants[1], QString(MaxTicketTextLength - 1, QLatin1Char('v')) + QChar(0x2026));
    EXPECT_EQ(first.variants[2].toStdString(), "Ехать"); // short values are only trimmed
    const QString& graph = db.ticket().task(2).picture;
    EXPECT_EQ(graph.size(), MaxTicketTextLength);
    EXPECT_FALSE(isBarePictureName(graph));
}

// A mark that turns the direction of text, planted in a question or a
// variant, would reverse what the child reads: the quiz reads the words
// without it, and markup as the letters it is.
TEST_F(TicketStore, DirectionMarksAreLeftOutAndMarkupIsText)
{
    makeTickets({ticketTableStatement(),
                 QStringLiteral("insert into Tab_Tickets values (1, 'Кто \u202Eвеч\u202C <b>стоит</b>?', 'P1', '', "
                                "'\u2067Да\u2069', 'Нет', null, null, null, 1)")});
    Store db;
    db.open(appFolder_, settings_);
    ASSERT_EQ(db.ticket().tasks.size(), 1);
    const Task& task = db.ticket().task(1);
    EXPECT_EQ(task.question, QStringLiteral("Кто веч <b>стоит</b>?"));
    EXPECT_EQ(task.variants[0], QStringLiteral("Да"));
}

// A ticket file of ten rows whose questions read "<tag>1" to "<tag>10".
void makeTaggedTickets(const QString& path, const QString& tag)
{
    QStringList s{ticketTableStatement()};
    for (int no = 1; no <= 10; ++no)
        s << ticketRowStatement(no).replace(QStringLiteral("'Q%1'").arg(no), QStringLiteral("'%1%2'").arg(tag).arg(no));
    QString error;
    ASSERT_TRUE(makeTicketFixture(path, QStringLiteral("kzrtpl"), s, &error)) << error.toStdString();
}

// A setting as the settings file holds it now. Read from the file itself:
// QSettings keeps a cache of the file that it renews only when the file's
// size or modification time changed, so a turn rewritten with as many digits
// within one tick of the file system's clock would read as the old value.
std::string storedSetting(const char* name)
{
    const QString file = QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).fileName();
    return SettingsFile::load(file).text(QString::fromLatin1(name)).value_or(QString()).toStdString();
}

void setSetting(const QString& name, const QVariant& value)
{
    QSettings settings(QStringLiteral("Velmora"), QStringLiteral("Dorvela"));
    settings.setValue(name, value);
}

// Each new store is a new start of the program.
QString firstQuestionOfANewStart(const QString& testAppFolder, const QString& settingsFile)
{
    Settings settings(settingsFile, {});
    Store db;
    db.open(testAppFolder, settings);
    return db.ticket().task(1).question;
}

TEST_F(TicketStore, SettingChoosesTheTicketFile)
{
    makeTaggedTickets(ticketPath(), "A");
    makeTaggedTickets(appFolder_ + "Tickets3.dbs", "C");
    setSetting("TicketDatabase", "Tickets3.dbs");
    Store db;
    db.open(appFolder_, settings_);
    EXPECT_EQ(db.fileName().toStdString(), "Tickets3.dbs");
    EXPECT_EQ(db.ticket().file.toStdString(), "Tickets3.dbs");
    EXPECT_EQ(db.ticket().task(2).question.toStdString(), "C2");
}

TEST_F(TicketStore, RefusedSettingOpensTheDefaultAndNothingOutside)
{
    QTemporaryDir outside;
    makeTaggedTickets(outside.path() + "/Tickets.dbs", "X");
    makeTaggedTickets(ticketPath(), "A");
    for (const QString& value : {outside.path() + "/Tickets.dbs", QString("../Tickets.dbs"), QString("..")}) {
        setSetting("TicketDatabase", value);
        EXPECT_EQ(firstQuestionOfANewStart(appFolder_, settings_.userFile()).toStdString(), "A1") << value.toStdString();
    }
}

TEST_F(TicketStore, StarTakesTheShippedFilesInTurnAcrossStarts)
{
    makeTaggedTickets(ticketPath(), "A");
    makeTaggedTickets(appFolder_ + "Tickets2.dbs", "B");
    makeTaggedTickets(appFolder_ + "Tickets4.dbs", "D");
    setSetting("TicketDatabase", "*");
    QStringList seen;
    for (int start = 0; start < 4; ++start)
        seen << firstQuestionOfANewStart(appFolder_, settings_.userFile());
    EXPECT_EQ(seen.join(' ').toStdString(), "A1 B1 D1 A1");
    EXPECT_EQ(storedSetting("TicketDatabaseTurn"), "1");

    // Reopening within one run stays on the file of that run.
    Store db;
    db.open(appFolder_, settings_);
    db.open(appFolder_, settings_);
    EXPECT_EQ(db.ticket().task(1).question.toStdString(), "B1");
}

TEST_F(TicketStore, PasswordComesFromTheSetting)
{
    const QString settingsFile = QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).fileName();
    const QString password = QStringLiteral("Ключ 'с' \"кавычками\"");
    makeTickets(tenRows(), password);
    Store db;
    db.open(appFolder_, settings_);
    EXPECT_TRUE(db.ticket().tasks.isEmpty()); // the default "kzrtpl" does not fit
    EXPECT_FALSE(QFile::exists(settingsFile)); // and nothing was written

    writeSettings("[General]\nTicketDatabasePassword=\"Ключ 'с' \\\"кавычками\\\"\"\n");
    const QByteArray before = read(settingsFile);
    db.open(appFolder_, settings_);
    EXPECT_EQ(db.ticket().tasks.size(), 10);
    EXPECT_EQ(read(settingsFile), before); // only read
}



QString picturesTableStatement()
{
    return QStringLiteral("create table Tab_Pictures (Name text, Tier text, Picture blob)");
}


// The pictures a file carries come for the screen's tier only, by name
// without regard to case, the first of a name kept; a name that is no bare
// name is passed over.
TEST_F(TicketStore, PicturesOfTheScreensTierComeWithTheTicket)
{
    // The pictures named by the tasks are read, no other: Other is named by none.
    makeTickets(tenRowsNaming({"Q1", "q2", "../Q3"})
                << picturesTableStatement()
                << QStringLiteral("insert into Tab_Pictures values ('Q1', 'C', x'0102'), (' q2 ', 'c', x'03'), "
                                  "('Q1', 'A', x'04'), ('../Q3', 'C', x'05'), ('q1', 'C', x'06'), "
                                  "('Other', 'C', x'07')"));
    placePictureFiles(rowPictures() << "Q1" << "Q2");
    struct Case {
        int tier;
        QHash<QString, QByteArray> expected; // an empty array: none
    };
    const Case cases[] = {
        {2, {{"q1", "\x01\x02"}, {"Q2", "\x03"}, {"../Q3", {}}, {"Other", {}}}},
        {0, {{"Q1", "\x04"}, {"Q2", {}}}},
        {6, {{"Q1", {}}}},
    };
    for (const Case& c : cases) {
        Store db;
        db.setPictureTier(c.tier);
        db.open(appFolder_, settings_);
        // Task 3 names a picture no file can be: the ticket is read, and refused.
        ASSERT_EQ(db.problem(), Problem::NotPlayable);
        EXPECT_EQ(db.problemMessage().toStdString(), "Файл билетов Tickets.dbs не готов: в задании 3 нет картинки «../Q3»");
        EXPECT_EQ(db.ticket().tasks.size(), 10);
        const auto& pictures = db.ticket().pictures;
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(pictures ? pictures->png(it.key()) : QByteArray(), it.value())
                << "tier " << c.tier << " " << it.key().toStdString();
    }
    // Without a tier no picture is read.
    Store db;
    db.open(appFolder_, settings_);
    EXPECT_EQ(db.ticket().pictures, nullptr);
}

// A picture table that cannot be read costs the pictures, never the ticket:
// the quiz then shows the picture files, as for a file without the table.
TEST_F(TicketStore, AnUnreadablePictureTableLeavesTheTicketWithoutPictures)
{
    const QString oversized = QStringLiteral("insert into Tab_Pictures values ('Q1', 'A', zeroblob(%1))")
                                  .arg(TicketPictures::MaxPictureBytes + 1);
    const QStringList tables[] = {
        {},
        {QStringLiteral("create table Tab_Pictures (Name text, Tier text)")},
        {picturesTableStatement(), QStringLiteral("insert into Tab_Pictures values ('Q2', 'A', x'01')"), oversized},
    };
    placePictureFiles(rowPictures() << "Q1" << "Q2");
    for (const QStringList& statements : tables) {
        makeTickets(tenRowsNaming({"Q1", "Q2"}) << statements);
        Store db;
        db.setPictureTier(0);
        db.open(appFolder_, settings_);
        EXPECT_EQ(db.problem(), Problem::None) << statements.join(';').left(120).toStdString();
        EXPECT_EQ(db.ticket().tasks.size(), 10);
        EXPECT_EQ(db.ticket().pictures, nullptr);
    }
}

// A bare name is found in the application folder first, then in the
// ticket folder; a link there counts only when it stays in the folder, and
// "*" takes the folder's files in turn after the shipped ones.
TEST_F(TicketStore, TicketFolderFilesAreTakenAndLinksStayInside)
{
    QTemporaryDir ticketDir;
    ASSERT_TRUE(ticketDir.isValid());
    const QString folder = ticketDir.path() + QLatin1Char('/');
    makeTaggedTickets(folder + "Class.dbs", "C");
    makeTaggedTickets(folder + "Tickets.dbs", "shadow");
    makeTaggedTickets(appFolder_ + "Tickets.dbs", "A");
    makeTaggedTickets(appFolder_ + "Outside.dbs", "O");
    ASSERT_TRUE(QFile::link(appFolder_ + "Outside.dbs", folder + "Escape.dbs"));
    ASSERT_TRUE(QFile::link(folder + "Class.dbs", folder + "Inside.dbs"));
    QFile(folder + "notes.txt").open(QIODevice::WriteOnly);

    Store probe;
    probe.setTicketFolder(folder);
    EXPECT_EQ(probe.ticketFolderFiles(), (QStringList{"Class.dbs", "Inside.dbs", "Tickets.dbs"}));

    struct Case {
        const char* setting;
        const char* firstQuestion; // empty: nothing read
    };
    const Case cases[] = {
        {"Class.dbs", "C1"}, {"Tickets.dbs", "A1"}, {"Inside.dbs", "C1"}, {"Escape.dbs", ""}, {"notes.txt", ""},
    };
    for (const Case& c : cases) {
        QSettings(QStringLiteral("Velmora"), QStringLiteral("Dorvela")).setValue("TicketDatabase", c.setting);
        Store db;
        db.setTicketFolder(folder);
        db.open(appFolder_, settings_);
        EXPECT_EQ(db.ticket().task(1).question.toStdString(), c.firstQuestion) << c.setting;
    }

    // "*": Tickets.dbs (turn 1), then the folder's Class.dbs (turn 5) and
    // Inside.dbs (turn 6), then Tickets.dbs again.
    QSettings settings(QStringLiteral("Velmora"), QStringLiteral("Dorvela"));
    settings.setValue("TicketDatabase", "*");
    settings.setValue("TicketDatabaseTurn", 1);
    settings.sync();
    const char* expected[][2] = {{"Class.dbs", "5"}, {"Inside.dbs", "6"}, {"Tickets.dbs", "1"}};
    for (const auto& e : expected) {
        Store db;
        db.setTicketFolder(folder);
        db.open(appFolder_, settings_);
        EXPECT_EQ(db.fileName().toStdString(), e[0]);
        EXPECT_EQ(storedSetting("TicketDatabaseTurn"), e[1]);
    }
}

// A ticket starts only when each of its ten tasks can be played whole: a
// question, two or more variants the keys reach, a right answer among them
// and the pictures it names, carried for the screen's tier or picture files
// of it. A task may have no picture: it shows none. A ticket that fails is
// read but refused with what it lacks, never played with empty tasks.
TEST_F(TicketStore, ATicketWhoseTasksAreNotWholeDoesNotStart)
{
    placePictureFiles(rowPictures());
    const struct {
        const char* name;
        QStringList statements; // applied to ten whole rows
        const char* lacks;      // after "не готов: "; empty: the ticket starts
    } cases[] = {
        {"sixEmptyRows",
         {"update Tab_Tickets set QText = null, Graph = null, VarText_1 = null, VarText_2 = null, "
          "VarText_3 = null, RightAnswer = null where No > 4"},
         "в заданиях 5–10 нет вопроса; в заданиях 5–10 меньше двух вариантов ответа"},
        {"blanksAreEmpty", {"update Tab_Tickets set QText = '  ' where No = 1"}, "в задании 1 нет вопроса"},
        {"oneVariant", {"update Tab_Tickets set VarText_2 = ' ', VarText_3 = null where No = 2"},
         "в задании 2 меньше двух вариантов ответа"},
        {"variantsApart", {"update Tab_Tickets set VarText_2 = '', VarText_4 = 'd' where No = 3"},
         "в задании 3 варианты ответа идут не подряд"},
        {"rightAnswerBeyond", {"update Tab_Tickets set RightAnswer = 4 where No in (7, 8)"},
         "в заданиях 7, 8 верный ответ — не один из вариантов"},
        {"rightAnswerLowByte", {"update Tab_Tickets set RightAnswer = 259 where No = 1"}, ""},
        {"noPicture", {"update Tab_Tickets set Graph = '' where No = 5"}, ""},
        {"pictureInOtherCase", {"update Tab_Tickets set Graph = 'p9' where No = 9"}, ""},
        {"pictureMissing", {"update Tab_Tickets set Graph = 'Absent' where No in (2, 4, 5, 6)"},
         "в заданиях 2, 4–6 нет картинки «Absent»"},
        {"pictureVariantsMissing",
         {"update Tab_Tickets set VarGraph = 'Strip', VarText_1 = 'Man1', VarText_2 = null, VarText_3 = null, "
          "RightAnswer = 5 where No = 6"},
         "в задании 6 нет картинки «Strip»; в задании 6 нет картинки «Man1»"},
        {"pictureVariantsCarried",
         {"update Tab_Tickets set VarGraph = 'Strip', VarText_1 = null, VarText_2 = null, VarText_3 = null, "
          "RightAnswer = 5 where No = 6",
          picturesTableStatement(), "insert into Tab_Pictures values ('strip', 'A', x'01')"},
         ""},
    };
    for (const auto& c : cases) {
        makeTickets(tenRows() << c.statements);
        Store db;
        db.setPictureTier(0);
        db.open(appFolder_, settings_);
        const std::string lacks = c.lacks;
        EXPECT_EQ(db.problem(), lacks.empty() ? Problem::None : Problem::NotPlayable) << c.name;
        EXPECT_EQ(db.problemMessage().toStdString(), lacks.empty() ? "" : "Файл билетов Tickets.dbs не готов: " + lacks)
            << c.name;
        EXPECT_EQ(db.ticket().tasks.size(), 10) << c.name; // read, as a ticket of fewer tasks is
    }
}

// A teacher's draft is not a ticket: the quiz does not take it in turn,
// refuses it by name, and says so when it lies where the ticket is sought.
TEST_F(TicketStore, ADraftIsNeitherListedNorOpened)
{
    QTemporaryDir ticketDir;
    ASSERT_TRUE(ticketDir.isValid());
    const QString folder = ticketDir.path() + QLatin1Char('/');
    makeTaggedTickets(folder + draftTicketFile("Class.dbs"), "D"); // whole, but a draft
    makeTaggedTickets(folder + "Ready.dbs", "R");
    makeTaggedTickets(ticketPath(), "A");
    Store probe;
    probe.setTicketFolder(folder);
    EXPECT_EQ(probe.ticketFolderFiles(), QStringList{"Ready.dbs"});

    const struct {
        const char* setting;
        Problem problem;
        const char* message;
    } cases[] = {
        {"Class.dbs.draft", Problem::Draft, "Файл билетов Class.dbs.draft — черновик учителя: билет ещё не готов"},
        {"Class.dbs", Problem::Draft,
         "Файл билетов Class.dbs не найден: есть только черновик учителя, билет ещё не готов"},
        {"Ready.dbs", Problem::None, ""},
    };
    for (const auto& c : cases) {
        setSetting("TicketDatabase", c.setting);
        Store db;
        db.setTicketFolder(folder);
        db.open(appFolder_, settings_);
        EXPECT_EQ(db.problem(), c.problem) << c.setting;
        EXPECT_EQ(db.problemMessage().toStdString(), c.message) << c.setting;
        EXPECT_EQ(db.ticket().task(1).question.toStdString(), c.problem == Problem::None ? "R1" : "") << c.setting;
    }
}

// The quiz reads the rows it plays and the pictures they show, whatever
// else the file holds: the query stops after ten rows, in the order of No,
// and a picture no task names is never read.
TEST_F(TicketStore, OnlyTheRowsPlayedAndThePicturesShownAreRead)
{
    QStringList s{ticketTableStatement()};
    s << "with recursive n(No) as (select 1 union all select No + 1 from n where No < 20000) "
         "insert into Tab_Tickets select 20001 - No, 'Q' || (20001 - No), 'P' || ((20000 - No) % 10 + 1), '', "
         "'a', 'b', 'c', null, null, 1 from n";
    // Nine pictures no task names, together more than a tier may hold.
    s << picturesTableStatement()
      << QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 9) "
                        "insert into Tab_Pictures select 'Big' || i, 'A', zeroblob(%1) from n")
             .arg(TicketPictures::MaxPictureBytes - 1024)
      << QStringLiteral("insert into Tab_Pictures values ('P1', 'A', x'01')");
    makeTickets(s);
    placePictureFiles(rowPictures());

    TicketFile file;
    ASSERT_TRUE(file.open(ticketPath(), QStringLiteral("kzrtpl")));
    const std::optional<TicketTable> table = file.query(playedTicketQueryLines(), nullptr, 10);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 10);
    EXPECT_EQ(table->rows.at(9).at(table->columnIndex("QText")).text.toStdString(), "Q10");
    EXPECT_FALSE(file.pictures(ticketPictureTier(0))); // every picture: too large together
    QString error;
    const std::optional<TicketPictures> shown = file.pictures(ticketPictureTier(0), {"p1"}, &error);
    ASSERT_TRUE(shown) << error.toStdString();
    EXPECT_EQ(shown->names(), QStringList{"P1"});
    file.close();

    Store db;
    db.setPictureTier(0);
    db.open(appFolder_, settings_);
    EXPECT_EQ(db.problem(), Problem::None);
    ASSERT_EQ(db.ticket().tasks.size(), 10);
    EXPECT_EQ(db.ticket().task(10).question.toStdString(), "Q10");
    ASSERT_NE(db.ticket().pictures, nullptr);
    EXPECT_EQ(db.ticket().pictures->png("P1"), QByteArray("\x01"));
}

} // namespace

namespace {

// The shipped tickets are played whole on a screen of every tier, with the
// quiz's own pictures.
TEST(ShippedTickets, ArePlayableAtEveryTier)
{
    const QString app = qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    for (const QString& file : shippedTicketFiles()) {
        QFile conf(config.path() + QStringLiteral("/Dorvela.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nTicketDatabase=" + file.toUtf8() + "\n");
        conf.close();
        for (int tier = 0; tier < LayoutTierCount; ++tier) {
            Settings settings(conf.fileName(), {});
            Store db;
            db.setPictureTier(tier);
            db.open(app, settings);
            EXPECT_EQ(db.problem(), Problem::None) << file.toStdString() << " tier " << tier << ": "
                                                   << db.problemMessage().toStdString();
        }
    }
}

} // namespace
