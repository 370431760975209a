/*
 * Checks how a ticket's record line gets from a JournalWriter or ResultsJournal into the journal
 * file of a results folder, and where it waits when the folder cannot take it. A record is first
 * kept in the spool, a local file; a delivery then links the spooled lines to the last line of the
 * journal file, appends them and removes them from the spool. Lines already delivered also stay in
 * a history, from which a damaged journal file is restored. The tests work on real files in a
 * temporary folder and compare whole contents byte for byte, so the helpers here build exactly the
 * bytes a delivery should leave.
 */
#include "quiz/DeliveredHistory.h"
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

#include "support/WarningCount.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dorvela;

namespace {

// The result, the end, the names and the time are fixed, so two calls with one id give the same
// bytes and calls with different ids differ in the id alone. The line ends with its newline, so
// lines can be joined with a plain plus.
QByteArray line(const char* id)
{
    TicketResult result;
    // Task 3 is answered with variant 1 where 4 is right. The count below is set by hand and has
    // to agree with it; a test further down edits that "wrong":1 in the file.
    result.task(3) = {true, 1, 4, false};
    result.wrongCount = 1;
    // The time is given at a zero offset from UTC, so the line does not depend on the time zone of
    // the machine that runs the tests.
    return ticketRecordLine(ticketRecordOf(result, TicketEnd::Escape, 75, {"ПК-7", "pupil", "Tickets.dbs"},
                                           QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone(0)), id));
}

// The lines as the journal delivers them to a file whose last record line
// is before (none: an empty file): each linked to the one before it.
QByteArray linked(std::initializer_list<QByteArray> lines, QByteArray before = {})
{
    QByteArray out;
    for (const QByteArray& l : lines) {
        // A link is taken from the previous line without its newline, hence the chopped(1). With
        // no previous line the chain starts from the constant FirstRecordLink.
        const QByteArray link = before.isEmpty() ? QByteArray(FirstRecordLink)
                                                 : recordLineLink(QByteArrayView(before).chopped(1));
        // The next link has to be computed from the linked form of this line, not from the bare l.
        // So linked({a, b}) gives a with the first link, then b with the link of that whole line,
        // and a change in a no longer fits the link in b.
        before = linkedRecordLine(l, link);
        out += before;
    }
    return out;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    // The marker text tells a file that is not there from one that is empty, which a bare readAll
    // would not.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A fatal assertion leaves this helper and not the test that called it, and it needs a
    // function that returns void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The data reaches the file when f is closed by its destructor, so a caller can read it back
    // or hand it to the writer as soon as this returns.
    f.write(data);
}

// Counts the warnings of the journal's log while it lives.
struct ResultsLog : WarningCount {
    ResultsLog() : WarningCount("dorvela.results") {}
};

class JournalTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works in a folder that was
    // not made.
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }

    // A chosen folder (not created by the program) and the spool beside.
    JournalPlace placeIn(const QString& folder)
    {
        // The computer and the account are the same for whatever folder is given, so places made
        // here share one file name and one spool under "data". Tests rely on that when they look
        // into the spool through another place, and must clear it between cases.
        return journalPlaceOf(folder, QStringLiteral("ПК-7"), QStringLiteral("pupil"), tmp_.filePath("data"),
                              QStringLiteral("host"));
    }
    // A chosen folder as `dorvela-results init` leaves it.
    JournalPlace markedPlace(const QString& folder)
    {
        const JournalPlace place = placeIn(folder);
        mark(folder);
        return place;
    }
    // Works on a folder that is already there as well, since mkpath succeeds for one. It is static
    // and takes only the path, so the repair steps of a test can call it without a place.
    static void mark(const QString& folder)
    {
        QDir().mkpath(folder);
        write(folder + u'/' + QLatin1String(JournalFolderMarker), "results\n");
    }

    QTemporaryDir tmp_;
};

TEST(JournalPlace, SettingsAndDefaults)
{
    // A setting that is empty or blank counts as not set: "" gives the default folder and "  " the
    // host's name. A chosen folder loses its trailing slash, "/srv/results/" becoming
    // "/srv/results", and is not to be created by the program.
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
        const JournalPlace p = journalPlaceOf(c.folder, c.computer, "ученик", "/d", "host-1");
        EXPECT_EQ(p.folder.toStdString(), c.expectFolder);
        EXPECT_EQ(p.createFolder, c.create);
        EXPECT_EQ(p.computer.toStdString(), c.expectComputer);
        EXPECT_EQ(p.account.toStdString(), "ученик");
        // The place keeps the computer's name as it was given, "../etc/x" included. The cleaning
        // happens only on the way to the file name.
        EXPECT_EQ(p.fileName, journalFileNameOf(p.computer, p.account));
        // The spool stays under the local data folder whichever results folder was chosen, so it
        // can be reached when that folder cannot.
        EXPECT_EQ(p.spool.toStdString(), "/d/Velmora/Dorvela/spool.jsonl");
    }
}

TEST(JournalPlace, FileNamesOfComputersAndAccounts)
{
    // A name that needed cleaning carries a hash of the names as given:
    // "<cleaned>~xxxxxxxx.jsonl".
    const struct {
        // Trimming outer spaces and filling in for an empty name do not count as cleaning and
        // bring no hash. Replacing characters does: in "../etc/x" the leading dot and both slashes
        // become underscores while the second dot stays, which gives "_._etc_x". An "@" inside an
        // account is replaced too, because it parts the account from the computer.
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
        const QString name = journalFileNameOf(QString::fromUtf8(c.computer), QString::fromUtf8(c.account));
        EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.expectStart))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".jsonl")));
        const qsizetype rest = name.size() - QString::fromUtf8(c.expectStart).size();
        // After the expected start come either the six characters of ".jsonl" alone, or "~" and
        // eight characters of hash before them, 15 in all. Both sizes are taken from QStrings, so
        // Cyrillic letters count alike on both sides.
        EXPECT_EQ(rest, c.hashed ? 1 + 8 + 6 : 6) << name.toStdString();
    }

    // Names that clean to one file name stay apart; so do two long names
    // that share their first 255 bytes, each of which fits.
    EXPECT_NE(journalFileNameOf("pc:1", "pupil"), journalFileNameOf("pc?1", "pupil"));
    // "pc_1" is already clean and gets no hash, while "pc?1" cleans to the same text and gets one;
    // the hash alone keeps the two files apart.
    EXPECT_NE(journalFileNameOf("pc_1", "pupil"), journalFileNameOf("pc?1", "pupil"));
    EXPECT_NE(journalFileNameOf("a", "b@c"), journalFileNameOf("c", "b@a"));
    // 300 of these letters take 600 bytes in UTF-8, far over the 255 a file name may have. The two
    // names differ only in their last character, which the cut removes, so the difference has to
    // come from a hash of the full names.
    const QString longName = QString(300, u'Ж');
    const QString a = journalFileNameOf(longName + u'1', "pupil");
    const QString b = journalFileNameOf(longName + u'2', "pupil");
    EXPECT_NE(a, b);
    EXPECT_LE(a.toUtf8().size(), 255);
    // The lower bound makes sure that no more is cut than needed. A few bytes of slack are allowed
    // because a letter of two bytes may not fit the last free one.
    EXPECT_GE(a.toUtf8().size(), 250);
    EXPECT_TRUE(a.endsWith(QStringLiteral(".jsonl")));
    // A surrogate pair is never cut in half.
    const QString emoji = journalFileNameOf(QString(200, u'x') + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀"), "p");
    // "p@" with 200 letters, twelve emoji of four bytes and ".jsonl" makes 2 + 200 + 48 + 6 = 256
    // bytes, one too many, so the name must be cut, and the cut falls among the emoji.
    EXPECT_LE(emoji.toUtf8().size(), 255);
    EXPECT_FALSE(emoji.contains(QChar::ReplacementCharacter));
    // Half a surrogate pair has no UTF-8 form, so a name cut inside one would not come back the
    // same from this round trip.
    EXPECT_EQ(QString::fromUtf8(emoji.toUtf8()), emoji);
}

TEST_F(JournalTest, AnAppendAfterATornLineStartsALineOfItsOwn)
{
    const QString path = tmp_.filePath("pc.jsonl");
    const QByteArray first = line("a");
    write(path, first + first.left(20)); // a crash cut the second record
    QString why;
    ASSERT_TRUE(appendWholeLines(path, line("b"), why)) << why.toStdString();
    // The newline is put in before the new record, so the torn piece becomes a line of its own and
    // "b" stays readable. Nothing of the old content is removed. The lines go in as given: linking
    // is not the work of appendWholeLines.
    EXPECT_EQ(read(path), first + first.left(20) + '\n' + line("b"));
    // The file now ends with a whole line, so this append must not add another newline.
    ASSERT_TRUE(appendWholeLines(path, line("c"), why));
    EXPECT_EQ(read(path), first + first.left(20) + '\n' + line("b") + line("c"));
}

TEST_F(JournalTest, TheDefaultFolderIsMadeAndMarkedAChosenOneIsNot)
{
    // With no folder set the place is the default one under "data", which the writer may create
    // together with its marker.
    const JournalPlace byDefault = journalPlaceOf(std::nullopt, std::nullopt, "pupil", tmp_.filePath("data"), "pc");
    JournalWriter(byDefault).write(line("a"));
    EXPECT_EQ(read(byDefault.filePath()), linked({line("a")}));
    EXPECT_TRUE(QFileInfo(byDefault.markerPath()).isFile());
    EXPECT_FALSE(QFileInfo::exists(byDefault.spool));

    // A chosen folder that is not there, or is there without its marker,
    // may be a network share not mounted: nothing is made or written there.
    for (const bool present : {false, true}) {
        // The two cases use different paths, so the folder made for one cannot make the other look
        // present.
        const JournalPlace chosen = placeIn(tmp_.filePath(present ? "mnt/results" : "share/results"));
        if (present)
            QDir().mkpath(chosen.folder);
        {
            ResultsLog log;
            JournalWriter(chosen).write(line("b"));
            EXPECT_EQ(log.lines(), 1);
        }
        // The folder is neither made where it was missing nor removed where it was there.
        EXPECT_EQ(QFileInfo::exists(chosen.folder), present);
        EXPECT_FALSE(QFileInfo::exists(chosen.filePath()));
        EXPECT_FALSE(QFileInfo::exists(chosen.markerPath()));
        // The waiting record is the bare line without a link. A link depends on the last line of
        // the journal file, which is not known until the delivery.
        EXPECT_EQ(read(chosen.spool), line("b"));
        // Both cases share one spool, and a record left from the first would show up in the
        // second.
        QFile::remove(chosen.spool);
    }
}

TEST_F(JournalTest, FilesAreMadeAndKeptWritableByTheAccountOnlyWhateverTheUmask)
{
    const JournalPlace place = markedPlace(tmp_.filePath("share"));
    const QByteArray file = QFile::encodeName(place.filePath());
    // Made under any umask, or found with a mode that lets others write.
    for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(000), mode_t(077)}) {
        for (const bool present : {false, true}) {
            SCOPED_TRACE(testing::Message() << "umask " << mask << (present ? ", file there 0666" : ""));
            QFile::remove(place.filePath());
            if (present) {
                write(place.filePath(), line("old"));
                // The mode is set with chmod because the umask in force would have taken bits off
                // a file merely created with 0666.
                ASSERT_EQ(::chmod(file.constData(), 0666), 0);
            }
            // The umask belongs to the whole process, so it is changed just for the append and put
            // back before the first assertion that could leave the test.
            const mode_t before = ::umask(mask);
            QString why;
            const bool ok = appendWholeLines(place.filePath(), line("a"), why);
            ::umask(before);
            ASSERT_TRUE(ok) << why.toStdString();
            struct stat st {};
            ASSERT_EQ(::stat(file.constData(), &st), 0);
            // The mask 07777 keeps the set-id and sticky bits in the comparison beside the
            // permissions, and drops the file type.
            EXPECT_EQ(st.st_mode & 07777, 0644u);
        }
    }
    // The spool is the account's alone.
    JournalWriter(placeIn(tmp_.filePath("absent"))).write(line("b"));
    // The place above has another folder but the same spool, so place.spool is the file that
    // record was kept in.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(place.spool).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(JournalTest, NothingIsWrittenThroughWhatWasPlantedAtTheFileName)
{
    const JournalPlace place = markedPlace(tmp_.filePath("share"));
    const QByteArray file = QFile::encodeName(place.filePath());
    const QString target = tmp_.filePath("bashrc");
    // The folder of this target is made but the file is not, so a writer that followed the
    // dangling link and created what it names would succeed, and the check in the loop would see
    // it.
    const QString absent = tmp_.filePath("autostart/evil.desktop");
    QDir().mkpath(tmp_.filePath("autostart"));

    // Each plant puts one thing at the journal's file name. For the two that lead to another file,
    // the target gets known contents to compare afterwards.
    struct Planted {
        const char* name;
        std::function<void()> plant;
    };
    const Planted planted[] = {
        {"a link to a file", [&] {
             write(target, "alias ls=ls\n");
             ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), file.constData()), 0);
         }},
        {"a dangling link", [&] { ASSERT_EQ(::symlink(QFile::encodeName(absent).constData(), file.constData()), 0); }},
        {"a pipe nobody reads", [&] { ASSERT_EQ(::mkfifo(file.constData(), 0666), 0); }},
        {"a pipe somebody reads", [&] { ASSERT_EQ(::mkfifo(file.constData(), 0666), 0); }},
        {"a second name of another file", [&] {
             write(target, "alias ls=ls\n");
             // A hard link looks like an ordinary file of the same account and is no symbolic
             // link. What tells it apart is a link count of 2.
             ASSERT_EQ(::link(QFile::encodeName(target).constData(), file.constData()), 0);
         }},
        {"a folder", [&] { QDir().mkpath(place.filePath()); }},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.name);
        // What the last case planted may be a folder or something QFile can remove, so both
        // removals run and one of them has nothing to do.
        QDir(place.filePath()).removeRecursively();
        QFile::remove(place.filePath());
        QFile::remove(target);
        QFile::remove(place.spool);
        p.plant();
        // With no reader, a non-blocking open of a pipe for writing fails by itself. With a reader
        // it succeeds, so this case needs the writer to turn the pipe down for what it is.
        // O_NONBLOCK lets the test's own open return before there is a writer.
        const int reader = std::string_view(p.name) == "a pipe somebody reads"
                               ? ::open(file.constData(), O_RDONLY | O_NONBLOCK)
                               : -1;
        {
            ResultsLog log;
            JournalWriter(place).write(line("1")); // returns: nothing blocks
            EXPECT_EQ(log.lines(), 1) << "one log line names the failure";
        }
        EXPECT_EQ(read(place.spool), line("1")) << "the record waits in the spool";
        if (reader >= 0) {
            char buffer[4096];
            // Reading gives 0 when nobody has the pipe open for writing and -1 when somebody has
            // but sent nothing. A positive count would be bytes of the record.
            EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "nothing went down the pipe";
            ::close(reader);
        }
        EXPECT_FALSE(QFileInfo::exists(absent));
        // The target exists only in the two cases that wrote it; in the others there is nothing to
        // compare.
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(read(target), "alias ls=ls\n");
        }
    }
}

TEST_F(JournalTest, AFolderThatCannotTakeRecordsSpoolsThemUntilItCan)
{
    const QString share = tmp_.filePath("share");
    const JournalPlace place = placeIn(share);

    // make puts the folder in a state that takes no record, and mend brings it to one that does.
    // Between the two, the records must pile up in the spool in their order.
    struct Failure {
        const char* name;
        std::function<void()> make;
        std::function<void()> mend;
    };
    const Failure failures[] = {
        {"missing", [] {}, [&] { mark(share); }},
        {"not marked", [&] { QDir().mkpath(share); }, [&] { mark(share); }},
        {"a file in the folder's place", [&] { write(share, "x"); },
         [&] {
             QFile::remove(share);
             mark(share);
         }},
        {"a file of another account (or read-only)", [&] {
             // Root writes to a read-only file regardless of its mode, so under root the file is
             // handed to another user id instead. Either way the folder itself is marked and in
             // order, and just the file refuses.
             mark(share);
             write(place.filePath(), "");
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(QFile::encodeName(place.filePath()).constData(), 65534, 65534), 0);
             else
                 QFile::setPermissions(place.filePath(), QFile::ReadOwner);
         },
         [&] { QFile::remove(place.filePath()); }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        QDir(share).removeRecursively();
        QFile::remove(share);
        QFile::remove(place.spool);
        // The history has to go with the rest: lines delivered in the last case would otherwise be
        // missing from the file of this one and make it look damaged.
        QDir(place.history).removeRecursively();
        f.make();
        {
            ResultsLog log;
            JournalWriter writer(place);
            writer.write(line("1"));
            writer.write(line("2"));
            EXPECT_EQ(log.lines(), 2) << "one log line a failure";
        }
        EXPECT_EQ(read(place.spool), line("1") + line("2"));

        f.mend();
        // An unlinked line stands in the file before the delivery, so record 1 has to be linked to
        // that line and not to FirstRecordLink. That is why linked() below is given line("old") as
        // the line before.
        write(place.filePath(), line("old"));
        // The next delivery brings the spool in its order, after what was there.
        JournalWriter next(place);
        EXPECT_TRUE(next.deliverSpool());
        EXPECT_FALSE(QFileInfo::exists(place.spool));
        // Goes through the writer that has just delivered, so record 3 has to be linked to record
        // 2, which came from the spool.
        next.write(line("3"));
        EXPECT_EQ(read(place.filePath()), line("old") + linked({line("1"), line("2"), line("3")}, line("old")));
        EXPECT_FALSE(QFileInfo::exists(place.spool));
    }
}

TEST_F(JournalTest, ATornSpoolDeliversItsWholeRecords)
{
    const JournalPlace place = markedPlace(tmp_.filePath("share"));
    // No writer has run yet, so the spool's folder is not there and the test makes it.
    QDir().mkpath(QFileInfo(place.spool).path());
    // Two whole records stand around a line that is complete but not a record, and a third is cut
    // after 30 bytes. Just the whole ones are delivered, with 2 linked straight to 1, and the
    // spool is then gone, so the broken parts are not tried again.
    write(place.spool, line("1") + "{\"v\":1,broken\n" + line("2") + line("3").left(30));
    EXPECT_TRUE(JournalWriter(place).deliverSpool());
    EXPECT_EQ(read(place.filePath()), linked({line("1"), line("2")}));
    EXPECT_FALSE(QFileInfo::exists(place.spool));
}

TEST_F(JournalTest, RecordsKeptWhileTheSpoolIsDeliveredStayInIt)
{
    const JournalPlace place = markedPlace(tmp_.filePath("share"));
    // The append function has to reach the writer, but the writer is built from that function. The
    // pointer is filled in once the writer exists and before the first delivery.
    JournalWriter* writer = nullptr;
    int deliveries = 0;
    // The screens record a ticket while the worker writes to the folder.
    JournalWriter::Append recordMeanwhile = [&](const QString& path, QByteArrayView lines, QString& why) {
        // The new record is kept in the middle of the first delivery, on the same thread. A plain
        // mutex that was held over the append and also taken by keep would hang here.
        if (deliveries++ == 0)
            writer->keep(line("meanwhile"));
        return appendWholeLines(path, lines, why);
    };
    JournalWriter w(place, recordMeanwhile);
    writer = &w;
    ASSERT_TRUE(w.keep(line("1")));
    EXPECT_TRUE(w.deliverSpool());
    EXPECT_EQ(read(place.filePath()), linked({line("1")}));
    // The delivery takes out of the spool only what it had read before the append. Removing the
    // whole file would lose this record.
    EXPECT_EQ(read(place.spool), line("meanwhile"));
    EXPECT_TRUE(w.deliverSpool());
    EXPECT_EQ(read(place.filePath()), linked({line("1"), line("meanwhile")}));
    EXPECT_FALSE(QFileInfo::exists(place.spool));
}

TEST_F(JournalTest, TheWorkerDeliversTheSpoolAndThenEachRecord)
{
    const JournalPlace place = placeIn(tmp_.filePath("share"));
    JournalWriter(place).write(line("spooled")); // the folder is not there yet
    mark(place.folder);
    {
        ResultsJournal journal(place);
        journal.record(line("1"));
        journal.record(line("2"));
        // The wait has a limit, so a worker that is stuck fails the test instead of hanging it.
        // Once it is idle, the spooled record must stand first, ahead of those recorded later.
        ASSERT_TRUE(journal.waitIdle(std::chrono::seconds(10)));
        EXPECT_EQ(read(place.filePath()), linked({line("spooled"), line("1"), line("2")}));
        journal.record(line("3"));
    } // closing waits for the last record
    EXPECT_EQ(read(place.filePath()), linked({line("spooled"), line("1"), line("2"), line("3")}));
    EXPECT_FALSE(QFileInfo::exists(place.spool));
}

TEST_F(JournalTest, ARecordIsInTheSpoolBeforeAHungFolderAnswers)
{
    // A stalled network share: the folder's writes do not return until
    // released.
    const JournalPlace place = markedPlace(tmp_.filePath("share"));
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    // Closing the journal may give up on a worker that still hangs in the append, so that worker
    // can use the gate after the journal is gone. The append holds a share of the gate by value to
    // keep it alive.
    const auto gate = std::make_shared<Gate>();
    const JournalWriter::Append hung = [gate](const QString&, QByteArrayView, QString& why) {
        std::unique_lock lock(gate->mutex);
        // The condition guards against a wakeup without cause and against the gate having been
        // opened before the wait began.
        gate->opened.wait(lock, [&] { return gate->open; });
        // Once released, the append still reports a failure and writes nothing, so the records
        // have to come from the spool at the next start.
        why = QStringLiteral("the share went away");
        return false;
    };
    {
        ResultsJournal journal(place, hung);
        journal.record(line("1")); // returns while the worker hangs on it
        EXPECT_EQ(read(place.spool), line("1")) << "kept before Record returns";
        journal.record(line("2"));
        EXPECT_EQ(read(place.spool), line("1") + line("2"));
        // The worker still hangs, so the wait must run out and say so; a true here would mean that
        // the records count as done.
        EXPECT_FALSE(journal.waitIdle(std::chrono::milliseconds(200)));
    } // closing gives up after its wait; the spool keeps both
    EXPECT_EQ(read(place.spool), line("1") + line("2"));
    {
        const std::lock_guard lock(gate->mutex);
        // Set under the mutex, so the worker cannot miss the change between checking the condition
        // and going to sleep.
        gate->open = true;
    }
    gate->opened.notify_all();

    // The next start delivers them.
    {
        ResultsJournal next(place);
        ASSERT_TRUE(next.waitIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(read(place.filePath()), linked({line("1"), line("2")}));
    EXPECT_FALSE(QFileInfo::exists(place.spool));
}

TEST_F(JournalTest, ARecordTheSpoolCannotTakeGoesStraightToTheFolder)
{
    const JournalPlace place = markedPlace(tmp_.filePath("share"));
    // The spool's folder is a file: nothing can be kept there.
    QDir().mkpath(tmp_.filePath("data/Velmora"));
    // A file stands where the spool's folder would have to be, so neither the folder nor the spool
    // in it can be made, whatever the user's rights.
    write(tmp_.filePath("data/Velmora/Dorvela"), "x");
    {
        ResultsJournal journal(place);
        journal.record(line("1"));
        ASSERT_TRUE(journal.waitIdle(std::chrono::seconds(10)));
    }
    // With no spool to wait in, the record still has to arrive linked like one that was delivered
    // from there.
    EXPECT_EQ(read(place.filePath()), linked({line("1")}));
}

// The damaged copies set aside in the folder.
QStringList damagedCopies(const JournalPlace& place)
{
    // The file name is used as part of a wildcard pattern, which works because the names in these
    // tests hold none of the pattern characters.
    return QDir(place.folder).entryList({place.fileName + QLatin1String(DamagedJournalInfix) + u'*'}, QDir::Files);
}

// Adds a marked folder and a known start of two delivered records, which the tests then damage or
// change before the next delivery.
class ChainTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        place_ = markedPlace(tmp_.filePath("share"));
    }
    // A fresh share, spool and history with records 1 and 2 delivered.
    QByteArray deliverTwo()
    {
        // The pattern ends in a star to catch the damaged copies of the last case too. The marker
        // stays, or the folder would take no records.
        for (const QString& name : QDir(place_.folder).entryList({QStringLiteral("*.jsonl*")}, QDir::Files))
            QFile::remove(place_.folder + u'/' + name);
        QDir(place_.history).removeRecursively();
        QFile::remove(place_.spool);
        JournalWriter writer(place_);
        writer.write(line("1"));
        writer.write(line("2"));
        // Returned as read from the file, so that a test can build on the real contents.
        const QByteArray whole = read(place_.filePath());
        EXPECT_EQ(whole, linked({line("1"), line("2")}));
        return whole;
    }

    JournalPlace place_;
};

TEST_F(ChainTest, AFileCutOrChangedOnTheShareIsSetAsideAndRestored)
{
    const QByteArray one = linked({line("1")});
    // Cutting off the bytes of the first record leaves the second with its link to a line that is
    // then not in front of it.
    const QByteArray two = linked({line("1"), line("2")}).mid(one.size());
    QByteArray edited = one;
    // One digit changes and the length does not, so the size gives nothing away; the link in
    // record 2 no longer fits the line before it.
    edited.replace("\"wrong\":1", "\"wrong\":0");
    // The forged record carries a proper link to record 1. Record 2 behind it is still linked to
    // record 1, though, so the chain breaks there.
    const QByteArray forged = linkedRecordLine(line("forged"), recordLineLink(QByteArrayView(one).chopped(1)));
    const struct {
        const char* name;
        QByteArray damaged;
    } cases[] = {
        {"emptied", ""},
        {"its last record cut", one},
        {"its first record cut", two},
        {"a record changed", edited + two},
        {"a record put in", one + forged + two},
        {"its records reordered", two + one},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deliverTwo();
        write(place_.filePath(), c.damaged);
        {
            // At the next start, with nothing to deliver.
            ResultsLog log;
            // The file is checked even when the spool is empty, so damage is found at a start
            // without waiting for a new record. In the case of the emptied file the two records
            // can come only from the history.
            EXPECT_TRUE(JournalWriter(place_).deliverSpool());
            EXPECT_EQ(log.lines(), 1) << "the restore is logged";
        }
        EXPECT_EQ(read(place_.filePath()), linked({line("1"), line("2")}));
        JournalWriter(place_).write(line("3"));
        EXPECT_EQ(read(place_.filePath()), linked({line("1"), line("2"), line("3")}));
        const QStringList copies = damagedCopies(place_);
        // Exactly one copy, although two writers have run since the damage: the second found the
        // restored file whole and set nothing aside.
        ASSERT_EQ(copies.size(), 1);
        // The copy holds the damaged bytes unchanged, also when that is an empty file.
        EXPECT_EQ(read(place_.folder + u'/' + copies.first()), c.damaged);
        EXPECT_FALSE(QFileInfo::exists(place_.spool));
    }
}

TEST_F(ChainTest, WhatTheQuizItselfLeftInTheFileIsNoDamage)
{
    // leave changes the file or the history as an interrupted or older run would, and expect gives
    // the contents after record 3 is delivered. Both get the file as it was with two records.
    struct Case {
        const char* name;
        std::function<void(const QByteArray& whole)> leave;
        std::function<QByteArray(const QByteArray& whole)> expect;
    };
    // The part of this beyond the first two records is record 3 linked to record 2. In the first
    // case it is expected behind the torn piece, so that piece takes no part in the chain. In the
    // second case record 3 is in the file and in the spool at once, and must not be added twice.
    const QByteArray third = linked({line("1"), line("2"), line("3")});
    const Case cases[] = {
        {"a write cut short by a crash",
         [&](const QByteArray& whole) { write(place_.filePath(), whole + line("3").left(30)); },
         [&](const QByteArray& whole) { return whole + line("3").left(30) + '\n' + third.mid(whole.size()); }},
        {"a delivery cut short after its write",
         [&](const QByteArray&) { write(place_.filePath(), third); },
         [&](const QByteArray&) { return third; }},
        {"a file of records written before they were linked",
         [&](const QByteArray&) {
             // The history is removed as well, since one that knew records 1 and 2 would make this
             // file look damaged.
             write(place_.filePath(), line("old"));
             QDir(place_.history).removeRecursively();
         },
         [&](const QByteArray&) { return line("old") + linked({line("3")}, line("old")); }},
        {"a file taken out of the folder", [&](const QByteArray&) { QFile::remove(place_.filePath()); },
         [&](const QByteArray&) { return linked({line("3")}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = deliverTwo();
        c.leave(whole);
        JournalWriter writer(place_);
        // keep puts the record in the spool without delivering it, so the delivery below meets the
        // changed file with a record at hand.
        ASSERT_TRUE(writer.keep(line("3")));
        EXPECT_TRUE(writer.deliverSpool());
        EXPECT_EQ(read(place_.filePath()), c.expect(whole));
        EXPECT_TRUE(damagedCopies(place_).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(place_.spool));
        // What was delivered is the history's, and the next delivery finds
        // the file whole.
        writer.write(line("4"));
        EXPECT_TRUE(damagedCopies(place_).isEmpty());
        // Lines come back from the history without their newline. The last of them has to be the
        // end of the file, which shows that the history followed the file through the change.
        const QList<QByteArray> kept = DeliveredHistory(place_.history).lines(place_.fileName);
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_TRUE(read(place_.filePath()).endsWith(kept.last() + '\n'));
    }
}

TEST(DeliveredHistory, KeepsItsLastLinesAndGivesEveryRecordOnce)
{
    QTemporaryDir tmp;
    DeliveredHistory history(tmp.filePath("history"));
    QString why;
    QByteArray many;
    // Gives one line more than a tenth above the limit: for a limit of 1000 it would be 1101 lines
    // with the ids 0 to 1100. The last id is therefore MaxLines * 11 / 10, as compared below, and
    // the lines dropped are the oldest.
    for (qsizetype i = 0; i < DeliveredHistory::MaxLines + DeliveredHistory::MaxLines / 10 + 1; ++i)
        many += line(QByteArray::number(i).constData());
    ASSERT_TRUE(history.append("a@pc.jsonl", many, why)) << why.toStdString();
    const QList<QByteArray> kept = history.lines("a@pc.jsonl");
    ASSERT_EQ(kept.size(), DeliveredHistory::MaxLines);
    EXPECT_EQ(kept.last() + '\n', line(QByteArray::number(DeliveredHistory::MaxLines * 11 / 10).constData()));

    // Records of other files, of an ended one and one met twice: each once.
    DeliveredHistory small(tmp.filePath("small"));
    ASSERT_TRUE(small.append("a@pc-1.jsonl", line("x") + line("y"), why));
    // The name is used again after its file has ended. The records from before the end, x and y,
    // must still be given beside the new z.
    ASSERT_TRUE(small.endFile("a@pc-1.jsonl", why));
    ASSERT_TRUE(small.append("a@pc-1.jsonl", line("z"), why));
    // y comes a second time under another file name and must be given once. The line of w is cut
    // after 20 bytes, is no whole record, and must not be given.
    ASSERT_TRUE(small.append("a@pc-2.jsonl", line("y") + line("w").left(20), why));
    QStringList ids;
    for (const TicketRecord& r : small.records())
        ids << r.id;
    // Sorted because the test is about which records come back, not about their order across the
    // files.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"x", "y", "z"}));
}

} // namespace
