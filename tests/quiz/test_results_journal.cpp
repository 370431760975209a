#include "quiz/ResultsJournal.h"
#include "quiz/TicketRecord.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimeZone>

#include <condition_variable>
#include <mutex>
#include <string_view>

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
        return JournalPlaceOf(folder, QStringLiteral("ПК-7"), QStringLiteral("pupil"), tmp.filePath("data"),
                              QStringLiteral("host"));
    }
    // A chosen folder as `dorvela-results init` leaves it.
    TJournalPlace MarkedPlace(const QString& folder)
    {
        const TJournalPlace place = Place(folder);
        Mark(folder);
        return place;
    }
    static void Mark(const QString& folder)
    {
        QDir().mkpath(folder);
        Write(folder + u'/' + QLatin1String(JournalFolderMarker), "results\n");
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
    } cases[] = {
        {std::nullopt, std::nullopt, "/d/Velmora/Dorvela/results", true, "host-1"},
        {QString(""), QString("  "), "/d/Velmora/Dorvela/results", true, "host-1"},
        {QString("/srv/results/"), QString("Класс 3 ПК 1"), "/srv/results", false, "Класс 3 ПК 1"},
        {QString("/srv/r"), QString("../etc/x"), "/srv/r", false, "../etc/x"},
    };
    for (const auto& c : cases) {
        const TJournalPlace p = JournalPlaceOf(c.folder, c.computer, "ученик", "/d", "host-1");
        EXPECT_EQ(p.Folder.toStdString(), c.expectFolder);
        EXPECT_EQ(p.CreateFolder, c.create);
        EXPECT_EQ(p.Computer.toStdString(), c.expectComputer);
        EXPECT_EQ(p.Account.toStdString(), "ученик");
        EXPECT_EQ(p.FileName, JournalFileNameOf(p.Computer, p.Account));
        EXPECT_EQ(p.Spool.toStdString(), "/d/Velmora/Dorvela/spool.jsonl");
    }
}

TEST(JournalPlace, FileNamesOfComputersAndAccounts)
{
    // A name that needed cleaning carries a hash of the names as given:
    // "<cleaned>~xxxxxxxx.jsonl".
    const struct {
        const char* computer;
        const char* account;
        const char* expectStart;
        bool hashed;
    } cases[] = {
        {"host-1", "pupil", "pupil@host-1", false},
        {" Класс 3 ПК 1 ", "ученик", "ученик@Класс 3 ПК 1", false},
        {"", "", "account@computer", false},
        {"../etc/x", "pupil", "pupil@_._etc_x", true},
        {".hidden", "pupil", "pupil@_hidden", true},
        {"pc:1?\t", "pupil", "pupil@pc_1_", true},
        {"pc", "a@b", "a_b@pc", true},
        {"=cmd|' /C calc'!A0", "pupil", "pupil@=cmd_' _C calc'!A0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.computer);
        const QString name = JournalFileNameOf(QString::fromUtf8(c.computer), QString::fromUtf8(c.account));
        EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.expectStart))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".jsonl")));
        const qsizetype rest = name.size() - QString::fromUtf8(c.expectStart).size();
        EXPECT_EQ(rest, c.hashed ? 1 + 8 + 6 : 6) << name.toStdString();
    }

    // Names that clean to one file name stay apart; so do two long names
    // that share their first 255 bytes, each of which fits.
    EXPECT_NE(JournalFileNameOf("pc:1", "pupil"), JournalFileNameOf("pc?1", "pupil"));
    EXPECT_NE(JournalFileNameOf("pc_1", "pupil"), JournalFileNameOf("pc?1", "pupil"));
    EXPECT_NE(JournalFileNameOf("a", "b@c"), JournalFileNameOf("c", "b@a"));
    const QString longName = QString(300, u'Ж');
    const QString a = JournalFileNameOf(longName + u'1', "pupil");
    const QString b = JournalFileNameOf(longName + u'2', "pupil");
    EXPECT_NE(a, b);
    EXPECT_LE(a.toUtf8().size(), 255);
    EXPECT_GE(a.toUtf8().size(), 250);
    EXPECT_TRUE(a.endsWith(QStringLiteral(".jsonl")));
    // A surrogate pair is never cut in half.
    const QString emoji = JournalFileNameOf(QString(200, u'x') + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀"), "p");
    EXPECT_LE(emoji.toUtf8().size(), 255);
    EXPECT_FALSE(emoji.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(QString::fromUtf8(emoji.toUtf8()), emoji);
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

TEST_F(JournalTest, TheDefaultFolderIsMadeAndMarkedAChosenOneIsNot)
{
    const TJournalPlace byDefault = JournalPlaceOf(std::nullopt, std::nullopt, "pupil", tmp.filePath("data"), "pc");
    TJournalWriter(byDefault).Write(Line("a"));
    EXPECT_EQ(Read(byDefault.FilePath()), Line("a"));
    EXPECT_TRUE(QFileInfo(byDefault.MarkerPath()).isFile());
    EXPECT_FALSE(QFileInfo::exists(byDefault.Spool));

    // A chosen folder that is not there, or is there without its marker,
    // may be a network share not mounted: nothing is made or written there.
    for (const bool present : {false, true}) {
        const TJournalPlace chosen = Place(tmp.filePath(present ? "mnt/results" : "share/results"));
        if (present)
            QDir().mkpath(chosen.Folder);
        {
            ResultsLog log;
            TJournalWriter(chosen).Write(Line("b"));
            EXPECT_EQ(log.Lines(), 1);
        }
        EXPECT_EQ(QFileInfo::exists(chosen.Folder), present);
        EXPECT_FALSE(QFileInfo::exists(chosen.FilePath()));
        EXPECT_FALSE(QFileInfo::exists(chosen.MarkerPath()));
        EXPECT_EQ(Read(chosen.Spool), Line("b"));
        QFile::remove(chosen.Spool);
    }
}

TEST_F(JournalTest, NewFilesTakeTheModeTheUmaskLeaves)
{
    const TJournalPlace place = MarkedPlace(tmp.filePath("share"));
    for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(077)}) {
        QFile::remove(place.FilePath());
        const mode_t before = ::umask(mask);
        QString why;
        const bool ok = AppendWholeLines(place.FilePath(), Line("a"), why);
        ::umask(before);
        ASSERT_TRUE(ok) << why.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(place.FilePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    }
}

TEST_F(JournalTest, NothingIsWrittenThroughWhatWasPlantedAtTheFileName)
{
    const TJournalPlace place = MarkedPlace(tmp.filePath("share"));
    const QByteArray file = QFile::encodeName(place.FilePath());
    const QString target = tmp.filePath("bashrc");
    const QString absent = tmp.filePath("autostart/evil.desktop");
    QDir().mkpath(tmp.filePath("autostart"));

    struct Planted {
        const char* name;
        std::function<void()> plant;
    };
    const Planted planted[] = {
        {"a link to a file", [&] {
             Write(target, "alias ls=ls\n");
             ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), file.constData()), 0);
         }},
        {"a dangling link", [&] { ASSERT_EQ(::symlink(QFile::encodeName(absent).constData(), file.constData()), 0); }},
        {"a pipe nobody reads", [&] { ASSERT_EQ(::mkfifo(file.constData(), 0666), 0); }},
        {"a pipe somebody reads", [&] { ASSERT_EQ(::mkfifo(file.constData(), 0666), 0); }},
        {"a second name of another file", [&] {
             Write(target, "alias ls=ls\n");
             ASSERT_EQ(::link(QFile::encodeName(target).constData(), file.constData()), 0);
         }},
        {"a folder", [&] { QDir().mkpath(place.FilePath()); }},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.name);
        QDir(place.FilePath()).removeRecursively();
        QFile::remove(place.FilePath());
        QFile::remove(target);
        QFile::remove(place.Spool);
        p.plant();
        const int reader = std::string_view(p.name) == "a pipe somebody reads"
                               ? ::open(file.constData(), O_RDONLY | O_NONBLOCK)
                               : -1;
        {
            ResultsLog log;
            TJournalWriter(place).Write(Line("1")); // returns: nothing blocks
            EXPECT_EQ(log.Lines(), 1) << "one log line names the failure";
        }
        EXPECT_EQ(Read(place.Spool), Line("1")) << "the record waits in the spool";
        if (reader >= 0) {
            char buffer[4096];
            EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "nothing went down the pipe";
            ::close(reader);
        }
        EXPECT_FALSE(QFileInfo::exists(absent));
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(Read(target), "alias ls=ls\n");
        }
    }
}

TEST_F(JournalTest, AFolderThatCannotTakeRecordsSpoolsThemUntilItCan)
{
    const QString share = tmp.filePath("share");
    const TJournalPlace place = Place(share);

    struct Failure {
        const char* name;
        std::function<void()> make;
        std::function<void()> mend;
    };
    const Failure failures[] = {
        {"missing", [] {}, [&] { Mark(share); }},
        {"not marked", [&] { QDir().mkpath(share); }, [&] { Mark(share); }},
        {"a file in the folder's place", [&] { Write(share, "x"); },
         [&] {
             QFile::remove(share);
             Mark(share);
         }},
        {"a file of another account (or read-only)", [&] {
             Mark(share);
             Write(place.FilePath(), "");
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(QFile::encodeName(place.FilePath()).constData(), 65534, 65534), 0);
             else
                 QFile::setPermissions(place.FilePath(), QFile::ReadOwner);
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
        // The next delivery brings the spool in its order, after what was there.
        TJournalWriter next(place);
        EXPECT_TRUE(next.DeliverSpool());
        EXPECT_FALSE(QFileInfo::exists(place.Spool));
        next.Write(Line("3"));
        EXPECT_EQ(Read(place.FilePath()), Line("old") + Line("1") + Line("2") + Line("3"));
        EXPECT_FALSE(QFileInfo::exists(place.Spool));
    }
}

TEST_F(JournalTest, ATornSpoolDeliversItsWholeRecords)
{
    const TJournalPlace place = MarkedPlace(tmp.filePath("share"));
    QDir().mkpath(QFileInfo(place.Spool).path());
    Write(place.Spool, Line("1") + "{\"v\":1,broken\n" + Line("2") + Line("3").left(30));
    EXPECT_TRUE(TJournalWriter(place).DeliverSpool());
    EXPECT_EQ(Read(place.FilePath()), Line("1") + Line("2"));
    EXPECT_FALSE(QFileInfo::exists(place.Spool));
}

TEST_F(JournalTest, RecordsKeptWhileTheSpoolIsDeliveredStayInIt)
{
    const TJournalPlace place = MarkedPlace(tmp.filePath("share"));
    TJournalWriter* writer = nullptr;
    int deliveries = 0;
    // The screens record a ticket while the worker writes to the folder.
    TJournalWriter::TAppend recordMeanwhile = [&](const QString& path, QByteArrayView lines, QString& why) {
        if (deliveries++ == 0)
            writer->Keep(Line("meanwhile"));
        return AppendWholeLines(path, lines, why);
    };
    TJournalWriter w(place, recordMeanwhile);
    writer = &w;
    ASSERT_TRUE(w.Keep(Line("1")));
    EXPECT_TRUE(w.DeliverSpool());
    EXPECT_EQ(Read(place.FilePath()), Line("1"));
    EXPECT_EQ(Read(place.Spool), Line("meanwhile"));
    EXPECT_TRUE(w.DeliverSpool());
    EXPECT_EQ(Read(place.FilePath()), Line("1") + Line("meanwhile"));
    EXPECT_FALSE(QFileInfo::exists(place.Spool));
}

TEST_F(JournalTest, TheWorkerDeliversTheSpoolAndThenEachRecord)
{
    const TJournalPlace place = Place(tmp.filePath("share"));
    TJournalWriter(place).Write(Line("spooled")); // the folder is not there yet
    Mark(place.Folder);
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

TEST_F(JournalTest, ARecordIsInTheSpoolBeforeAHungFolderAnswers)
{
    // A stalled network share: the folder's writes do not return until
    // released.
    const TJournalPlace place = MarkedPlace(tmp.filePath("share"));
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    const TJournalWriter::TAppend hung = [gate](const QString&, QByteArrayView, QString& why) {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        why = QStringLiteral("the share went away");
        return false;
    };
    {
        TResultsJournal journal(place, hung);
        journal.Record(Line("1")); // returns while the worker hangs on it
        EXPECT_EQ(Read(place.Spool), Line("1")) << "kept before Record returns";
        journal.Record(Line("2"));
        EXPECT_EQ(Read(place.Spool), Line("1") + Line("2"));
        EXPECT_FALSE(journal.WaitIdle(std::chrono::milliseconds(200)));
    } // closing gives up after its wait; the spool keeps both
    EXPECT_EQ(Read(place.Spool), Line("1") + Line("2"));
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();

    // The next start delivers them.
    {
        TResultsJournal next(place);
        ASSERT_TRUE(next.WaitIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(Read(place.FilePath()), Line("1") + Line("2"));
    EXPECT_FALSE(QFileInfo::exists(place.Spool));
}

TEST_F(JournalTest, ARecordTheSpoolCannotTakeGoesStraightToTheFolder)
{
    const TJournalPlace place = MarkedPlace(tmp.filePath("share"));
    // The spool's folder is a file: nothing can be kept there.
    QDir().mkpath(tmp.filePath("data/Velmora"));
    Write(tmp.filePath("data/Velmora/Dorvela"), "x");
    {
        TResultsJournal journal(place);
        journal.Record(Line("1"));
        ASSERT_TRUE(journal.WaitIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(Read(place.FilePath()), Line("1"));
}

} // namespace
