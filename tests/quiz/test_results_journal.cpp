#include "quiz/ResultsJournal.h"
#include "quiz/TicketRecord.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Line(const char* id)
{
    TTicketResult result;
    result.Task(3) = {true, 1, 4, false};
    result.WrongCount = 1;
    return TicketRecordLine(TicketRecordOf(result, TTicketEnd::Escape, 75, {"ПК-7", "pupil", "Tickets.dbs"},
                                           QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone(0)), id));
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Counts the warnings of the journal's log while it lives.
class ResultsLog {
public:
    ResultsLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("dorvela.results.warning=true"));
        lines_ = 0;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString&) {
            if (type == QtWarningMsg && QByteArrayView(context.category) == "dorvela.results")
                ++lines_;
        });
    }
    ~ResultsLog()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    int Lines() const { return lines_; }

private:
    static inline std::atomic<int> lines_ = 0;
    QtMessageHandler previous_;
};

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // A chosen folder (not created by the program) and the spool beside.
    TJournalPlace Place(const QString& folder)
    {
        return JournalPlaceOf(folder, QStringLiteral("ПК-7"), tmp.filePath("data"), QStringLiteral("host"));
    }

    QTemporaryDir tmp;
};

TEST(JournalPlace, SettingsAndDefaults)
{
    const struct {
        std::optional<QString> folder;
        std::optional<QString> computer;
        const char* expectFolder;
        bool create;
        const char* expectComputer;
        const char* expectFile;
    } cases[] = {
        {std::nullopt, std::nullopt, "/d/Velmora/Dorvela/results", true, "host-1", "host-1.jsonl"},
        {QString(""), QString("  "), "/d/Velmora/Dorvela/results", true, "host-1", "host-1.jsonl"},
        {QString("/srv/results/"), QString("Класс 3 ПК 1"), "/srv/results", false, "Класс 3 ПК 1",
         "Класс 3 ПК 1.jsonl"},
        {QString("/srv/r"), QString("../etc/x"), "/srv/r", false, "../etc/x", "_._etc_x.jsonl"},
        {QString("/srv/r"), QString(".hidden"), "/srv/r", false, ".hidden", "_hidden.jsonl"},
        {QString("/srv/r"), QString("pc:1?\t"), "/srv/r", false, "pc:1?", "pc_1_.jsonl"},
    };
    for (const auto& c : cases) {
        const TJournalPlace p = JournalPlaceOf(c.folder, c.computer, "/d", "host-1");
        EXPECT_EQ(p.Folder.toStdString(), c.expectFolder);
        EXPECT_EQ(p.CreateFolder, c.create);
        EXPECT_EQ(p.Computer.toStdString(), c.expectComputer);
        EXPECT_EQ(p.FileName.toStdString(), c.expectFile);
        EXPECT_EQ(p.Spool.toStdString(), "/d/Velmora/Dorvela/spool.jsonl");
    }
}

TEST_F(JournalTest, AnAppendAfterATornLineStartsALineOfItsOwn)
{
    const QString path = tmp.filePath("pc.jsonl");
    const QByteArray first = Line("a");
    Write(path, first + first.left(20)); // a crash cut the second record
    QString why;
    ASSERT_TRUE(AppendWholeLines(path, Line("b"), why)) << why.toStdString();
    EXPECT_EQ(Read(path), first + first.left(20) + '\n' + Line("b"));
    ASSERT_TRUE(AppendWholeLines(path, Line("c"), why));
    EXPECT_EQ(Read(path), first + first.left(20) + '\n' + Line("b") + Line("c"));
}

TEST_F(JournalTest, TheDefaultFolderIsMadeAChosenOneIsNot)
{
    const TJournalPlace byDefault = JournalPlaceOf(std::nullopt, std::nullopt, tmp.filePath("data"), "pc");
    TJournalWriter(byDefault).Write(Line("a"));
    EXPECT_EQ(Read(byDefault.FilePath()), Line("a"));

    // A chosen folder that is not there may be a network share not mounted:
    // nothing is made in its place.
    const TJournalPlace chosen = Place(tmp.filePath("share/results"));
    TJournalWriter(chosen).Write(Line("b"));
    EXPECT_FALSE(QFileInfo::exists(chosen.Folder));
    EXPECT_EQ(Read(chosen.Spool), Line("b"));
}

TEST_F(JournalTest, AFolderThatCannotTakeRecordsSpoolsThemUntilTheNextStart)
{
    const QString share = tmp.filePath("share");
    const TJournalPlace place = Place(share);

    struct Failure {
        const char* name;
        std::function<void()> make;
        std::function<void()> mend;
    };
    const Failure failures[] = {
        {"missing", [] {}, [&] { QDir().mkpath(share); }},
        {"a file in the folder's place", [&] { Write(share, "x"); },
         [&] {
             QFile::remove(share);
             QDir().mkpath(share);
         }},
        {"full",
         [&] {
             QDir().mkpath(share);
             ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(place.FilePath()).constData()), 0);
         },
         [&] { QFile::remove(place.FilePath()); }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        QDir(share).removeRecursively();
        QFile::remove(share);
        QFile::remove(place.Spool);
        f.make();
        {
            ResultsLog log;
            TJournalWriter writer(place);
            writer.Write(Line("1"));
            writer.Write(Line("2"));
            EXPECT_EQ(log.Lines(), 2) << "one log line a failure";
        }
        EXPECT_EQ(Read(place.Spool), Line("1") + Line("2"));

        f.mend();
        Write(place.FilePath(), Line("old"));
        // The next start delivers the spool in its order, after what was there.
        TJournalWriter next(place);
        EXPECT_TRUE(next.DeliverSpool());
        EXPECT_FALSE(QFileInfo::exists(place.Spool));
        next.Write(Line("3"));
        EXPECT_EQ(Read(place.FilePath()), Line("old") + Line("1") + Line("2") + Line("3"));
    }
}

TEST_F(JournalTest, ATornSpoolDeliversItsWholeRecords)
{
    const TJournalPlace place = Place(tmp.filePath("share"));
    QDir().mkpath(place.Folder);
    QDir().mkpath(QFileInfo(place.Spool).path());
    Write(place.Spool, Line("1") + "{\"v\":1,broken\n" + Line("2") + Line("3").left(30));
    EXPECT_TRUE(TJournalWriter(place).DeliverSpool());
    EXPECT_EQ(Read(place.FilePath()), Line("1") + Line("2"));
}

TEST_F(JournalTest, TheWorkerDeliversTheSpoolAndThenEachRecord)
{
    const TJournalPlace place = Place(tmp.filePath("share"));
    TJournalWriter(place).Write(Line("spooled")); // the folder is not there yet
    QDir().mkpath(place.Folder);
    {
        TResultsJournal journal(place);
        journal.Record(Line("1"));
        journal.Record(Line("2"));
        ASSERT_TRUE(journal.WaitIdle(std::chrono::seconds(10)));
        EXPECT_EQ(Read(place.FilePath()), Line("spooled") + Line("1") + Line("2"));
        journal.Record(Line("3"));
    } // closing waits for the last record
    EXPECT_EQ(Read(place.FilePath()), Line("spooled") + Line("1") + Line("2") + Line("3"));
    EXPECT_FALSE(QFileInfo::exists(place.Spool));
}

TEST_F(JournalTest, AFolderThatHangsHoldsUpNeitherRecordingNorClosing)
{
    // A FIFO without a reader blocks its opening the way a dropped network
    // share can.
    const TJournalPlace place = Place(tmp.filePath("share"));
    QDir().mkpath(place.Folder);
    const QByteArray fifo = QFile::encodeName(place.FilePath());
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    {
        TResultsJournal journal(place);
        journal.Record(Line("1")); // returns while the worker hangs on it
        journal.Record(Line("2"));
        EXPECT_FALSE(journal.WaitIdle(std::chrono::milliseconds(200)));
    } // closing gives up after its wait and keeps both in the spool
    EXPECT_EQ(Read(place.Spool), Line("1") + Line("2"));
    // Let the worker left behind go.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ::usleep(100 * 1000);
    ::close(reader);
}

} // namespace
