/*
 * Checks how a folder of ticket journals, one JSON record a line, is read, how the records are
 * reported, and how the command-line tool presents both. Small helpers build records and turn them
 * into lines, which the tests damage, repeat, pad or relink before writing them to a temporary
 * folder. The reading tests compare the records, warnings, errors and notes that come back; the
 * report tests pass records straight to the text functions. The tool tests start the real program
 * as a child process, so it must be built and DORVELA_APP_DIR must be set. The last group links
 * each line to the one before it and checks where a broken chain is reported.
 */
#include "quiz/ResultsJournal.h"
#include "results/ResultsFolder.h"
#include "results/ResultsReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace dorvela;

namespace {

// A record at day d of March 2026, hh:00 Moscow time; answers as
// {chosen, right} for the first tasks.
TicketRecord record(const char* id, const char* computer, const char* account, int day, int hour, TicketEnd end,
                     std::initializer_list<RecordedAnswer> answers, const char* ticket = "Tickets.dbs")
{
    // The right and wrong counts are added up from the answers, so a record made here is
    // consistent unless a test changes it afterwards.
    TicketRecord r;
    r.id = id;
    // The offset is fixed at 3 * 3600 = 10800 seconds, independent of the machine's own zone. The
    // report tests expect the hour given here: hour 9 must come out as 09:00:00.
    r.time = QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone(3 * 3600));
    r.computer = computer;
    r.account = account;
    r.ticketFile = ticket;
    r.end = end;
    // Answers fill the tasks from the first on, and those not given keep their default, which the
    // reports treat as not answered. The list must not be longer than the ten tasks of a ticket,
    // as the index is not checked.
    size_t i = 0;
    // The conditional picks which counter to raise. For kA the answers {2, 2}, {1, 3}, {4, 4} give
    // right 2 and wrong 1.
    for (const RecordedAnswer& a : answers) {
        r.tasks[i++] = a;
        (a.wrong() ? r.wrong : r.right) += 1;
    }
    // The duration follows from the hour so that expected texts can be worked out: hour 9 gives
    // 109 seconds, shown as 01:49 in the list and as 109 in the CSV. It stays well under the 900
    // seconds that the reader accepts.
    r.seconds = 100 + hour;
    return r;
}

QByteArray lines(std::initializer_list<TicketRecord> records)
{
    // ticketRecordLine ends its line with a newline already, so the lines are joined with nothing
    // between them.
    QByteArray out;
    for (const TicketRecord& r : records)
        out += ticketRecordLine(r);
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on with
    // the failure recorded. The file is flushed and closed when f goes out of scope, so its bytes
    // are on disk before a reader or the tool opens it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The four records are in order of time, a to d. They share computers in pairs, and a and c share
// an account, so each filter has something to keep and something to drop. Both a and b choose
// variant 1 in task 2 where 3 is right, which gives the summary a repeated mistake.
const TicketRecord kA = record("a", "ПК-1", "Иванов", 2, 9, TicketEnd::TimeOut, {{2, 2}, {1, 3}, {4, 4}});
const TicketRecord kB = record("b", "ПК-1", "Петрова", 2, 10, TicketEnd::TimeOut, {{2, 2}, {1, 3}, {5, 4}});
const TicketRecord kC = record("c", "ПК-2", "Иванов", 3, 11, TicketEnd::Escape, {{2, 2}, {3, 3}});
// The comma in the account name forces quoting in the CSV, and the missing answers test a row with
// empty task cells.
const TicketRecord kD = record("d", "ПК-2", "Сидоров, Пётр", 4, 8, TicketEnd::F10, {});

// Two computers' files: damage in the middle of one, a torn end of the
// other, and a record the spool delivered twice.
class ResultsFolderTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a marked
    // folder with its three files.
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        QString done, why;
        ASSERT_TRUE(initResultsFolder(tmp_.path(), done, why)) << why.toStdString();
        writeFile(tmp_.filePath("ПК-1.jsonl"), lines({kB}) + "{\"v\":1,\"id\":\"x\"\n\n" + lines({kA}));
        writeFile(tmp_.filePath("ПК-2.jsonl"), lines({kC, kA, kD}) + ticketRecordLine(kD).left(40));
        // A name without the .jsonl ending must give neither records nor a warning.
        writeFile(tmp_.filePath("notes.txt"), "not a journal");
    }
    // Each test gets a fresh fixture, and the folder is deleted with it, so tests cannot see each
    // other's files.
    QTemporaryDir tmp_;
};

TEST_F(ResultsFolderTest, DamagedAndTornLinesAreSkippedWithoutLosingOthers)
{
    const ResultsRead read = readResultsFolder(tmp_.path());
    // The two files hold five whole records, kB, kA, kC, kA and kD. The second kA goes into the
    // duplicates, which leaves four. The size is asserted first because the lines below index the
    // list.
    ASSERT_EQ(read.records.size(), 4);
    EXPECT_EQ(read.records[0], kA) << "in the order of time";
    EXPECT_EQ(read.records[1], kB);
    EXPECT_EQ(read.records[2], kC);
    EXPECT_EQ(read.records[3], kD);
    EXPECT_EQ(read.duplicates, 1);
    EXPECT_TRUE(read.errors.isEmpty());
    // Damage is reported as warnings and leaves the errors empty. The difference matters to the
    // tool, which exits with 0 after warnings but with 1 after an error.
    ASSERT_EQ(read.warnings.size(), 2) << read.warnings.join('\n').toStdString();
    EXPECT_TRUE(read.warnings[0].startsWith("ПК-1.jsonl:2: damaged line skipped")) << read.warnings[0].toStdString();
    EXPECT_TRUE(read.warnings[1].startsWith("ПК-2.jsonl:4: the last line was cut short"))
        << read.warnings[1].toStdString();
}

TEST_F(ResultsFolderTest, FiltersByDateComputerAndAccount)
{
    const QList<TicketRecord> all = readResultsFolder(tmp_.path()).records;
    // Joining the ids gives one string to compare, which checks both the choice and the order of
    // the records.
    auto ids = [&](const RecordFilter& f) {
        QStringList out;
        for (const TicketRecord& r : filtered(all, f))
            out << r.id;
        return out.join(' ').toStdString();
    };
    EXPECT_EQ(ids({}), "a b c d");
    // Both date limits include their own day: from 3 March keeps c, up to 3 March keeps c too, and
    // the same day at both ends gives c alone. A limit left as nullopt does not restrict.
    EXPECT_EQ(ids({QDate(2026, 3, 3), std::nullopt, {}, {}, {}}), "c d");
    EXPECT_EQ(ids({std::nullopt, QDate(2026, 3, 3), {}, {}, {}}), "a b c");
    EXPECT_EQ(ids({QDate(2026, 3, 3), QDate(2026, 3, 3), {}, {}, {}}), "c");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, "ПК-2", {}, {}}), "c d");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, {}, "Иванов", {}}), "a c");
    // Conditions are combined with "and": ПК-1 alone would keep a and b, Иванов alone a and c,
    // together they keep a.
    EXPECT_EQ(ids({std::nullopt, std::nullopt, "ПК-1", "Иванов", {}}), "a");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, "ПК-3", {}, {}}), "");
}

TEST(ResultsReport, SummaryCountsEndsScoresAndWrongAnswers)
{
    // A second ticket file shows that tasks are counted for each file separately: task 1 appears
    // twice below. Its end is Finished with just one answer, which summaryText takes as given; the
    // rule of ten answers is applied when a folder is read.
    const TicketRecord other = record("e", "ПК-3", "Иванов", 5, 9, TicketEnd::Finished, {{1, 1}}, "Tickets2.dbs");
    const QString text = summaryText({kA, kB, kC, kD, other});
    // The average covers tickets that were finished or ran out of time: kA 2, kB 1 and the extra
    // record 1 make 4 / 3, shown as 1.3. kC has two right answers but ended with Escape, so it
    // stays out. Its answers do count in the shares below: task 2 was wrong in kA and kB and right
    // in kC, hence 2 of 3, or 67%.
    const QString expected = "Records: 5 from 3 computers, 3 accounts\n"
                             "Ends: finished 1, time out 2, Escape 1, F10 1, interrupted 0\n"
                             "Tickets finished (all ten answered): 1\n"
                             "Average score: 1.3 right of 10 over 3 ended tickets (finished or time out)\n"
                             "\n"
                             "Tasks by share of wrong answers:\n"
                             "  Tickets.dbs task 2         67% wrong (2 of 3 answers)\n"
                             "  Tickets.dbs task 3         50% wrong (1 of 2 answers)\n"
                             "  Tickets.dbs task 1          0% wrong (0 of 3 answers)\n"
                             "  Tickets2.dbs task 1         0% wrong (0 of 1 answers)\n"
                             "\n"
                             "Variants most often chosen wrongly:\n"
                             "  Tickets.dbs task 2        variant 1 chosen 2 times (right: 3)\n"
                             "  Tickets.dbs task 3        variant 5 chosen 1 times (right: 4)\n";
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    // With no records there is nothing to average, so the whole text is this one line.
    EXPECT_EQ(summaryText({}).toStdString(), "No records.\n");
}

TEST(ResultsReport, ListHasALineARecordInAlignedColumns)
{
    // Skipping empty parts drops the piece after the last newline, which leaves the heading and
    // two rows.
    const QStringList lines = listText({kA, kD}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("date        time      computer  account"));
    // A column is as wide as its longest cell or heading, plus two spaces, counted in characters
    // and not in UTF-8 bytes. "Иванов" has 6 letters and is padded to 15, as "Сидоров, Пётр" has
    // 13.
    EXPECT_EQ(lines[1].toStdString(),
              "2026-03-02  09:00:00  ПК-1      Иванов         Tickets.dbs  time out  2      1      01:49");
    EXPECT_EQ(lines[2].toStdString(),
              "2026-03-04  08:00:00  ПК-2      Сидоров, Пётр  Tickets.dbs  F10       0      0      01:48");
}

TEST(ResultsReport, CsvKeepsCyrillicAndQuotesWhatNeedsIt)
{
    const QByteArray csv = csvText({kA, kD});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << "a byte order mark for spreadsheet programs";
    // The first three bytes are the byte order mark, cut off before the text is split into rows.
    const QStringList rows = QString::fromUtf8(csv.mid(3)).split("\r\n");
    ASSERT_EQ(rows.size(), 4); // heading, two rows, nothing after the last CRLF
    EXPECT_TRUE(rows[0].startsWith("date,time,computer,account,ticket,end,right,wrong,seconds,task1_chosen,task1_right,"));
    EXPECT_TRUE(rows[0].endsWith(",task10_chosen,task10_right"));
    // A row has 9 leading cells and 2 for each of the ten tasks, 29 in all. kA answers three
    // tasks, so the other seven leave 14 empty cells; kD answers none and leaves 20. An unanswered
    // task must give empty cells and not zeros, which would read as a chosen variant.
    EXPECT_EQ(rows[1].toStdString(), "2026-03-02,09:00:00,ПК-1,Иванов,Tickets.dbs,timeout,2,1,109,2,2,1,3,4,4"
                                     ",,,,,,,,,,,,,,");
    EXPECT_EQ(rows[2].toStdString(), "2026-03-04,08:00:00,ПК-2,\"Сидоров, Пётр\",Tickets.dbs,f10,0,0,108"
                                     ",,,,,,,,,,,,,,,,,,,,");
    EXPECT_EQ(rows[3], "");
}

struct ToolRun {
    // The value -1 stands for a run with no exit code of its own, so a tool that did not start,
    // hung or crashed cannot match an expected 0, 1 or 2.
    int exitCode = -1;
    QByteArray out;
    QString err;
};

ToolRun runTool(const QStringList& args)
{
    // Arguments are passed as a list with no shell between, so names with spaces, Cyrillic or
    // control characters reach the tool unchanged.
    QProcess p;
    // Its English texts, whatever the locale of the test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG when the language of messages is chosen; with one
    // of them left in place, setting LANG below could have no effect.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    env.insert("LANG", "C.UTF-8");
    p.setProcessEnvironment(env);
    // If the variable is unset the path begins at /tools and the start fails; the wait below then
    // returns false and the run keeps its exit code of -1.
    p.start(qEnvironmentVariable("DORVELA_APP_DIR") + "/tools/results", args);
    ToolRun r;
    // A tool still running after 60 seconds is killed when p is destroyed on return, so a hang
    // fails the test instead of blocking the suite.
    if (!p.waitForFinished(60000))
        return r;
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Runs the tool and checks its exit code and that its output and standard
// error contain the texts given; returns the run for further checks.
ToolRun expectRun(const QStringList& args, int exitCode, const char* out, const char* err)
{
    // The checks are EXPECTs, so a table of cases runs to its end and the run is returned even
    // after a mismatch. An empty text is contained in any output, so passing one leaves that
    // stream unchecked.
    const ToolRun run = runTool(args);
    const std::string what = args.join(' ').toStdString();
    EXPECT_EQ(run.exitCode, exitCode) << what << "\n" << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(out)) << what << "\n" << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(err))) << what << "\n" << run.err.toStdString();
    return run;
}

TEST_F(ResultsFolderTest, TheToolAnswersWithItsExitCodes)
{
    const QString folder = tmp_.path();
    // The exit codes fall into three groups: 2 for a command line that cannot be understood, 1 for
    // a folder that cannot be read, 0 for a report that was given, even when damaged lines were
    // skipped. Warnings concern the whole folder: the list for Иванов from 3 March still names the
    // damaged line of ПК-1.
    const struct {
        QStringList args;
        int exitCode;
        const char* out; // part of standard output
        const char* err; // part of standard error
    } cases[] = {
        {{}, 2, "", "Usage:"},
        {{"sum", folder}, 2, "", "unknown command"},
        {{"summary"}, 2, "", "give one results folder"},
        {{"summary", folder, folder}, 2, "", "give one results folder"},
        {{"list", folder, "--from", "2026-3-1"}, 2, "", "not a date"},
        {{"list", folder, "--to"}, 2, "", "Missing value after '--to'."},
        {{"list", folder, "--colour", "x"}, 2, "", "Unknown option 'colour'."},
        {{"summary", folder + "/nothing"}, 1, "", "no such folder"},
        {{"summary", folder}, 0, "Records: 4 from 2 computers", "ПК-2.jsonl:4: the last line was cut short"},
        {{"list", folder, "--account", "Иванов", "--from", "2026-03-03"}, 0, "2026-03-03  11:00:00  ПК-2", "damaged"},
        {{"export", folder, "--computer", "ПК-1"}, 0, "\xEF\xBB\xBF" "date,time", ""},
        {{"--help"}, 0, "dorvela-results export FOLDER", ""},
    };
    for (const auto& c : cases)
        expectRun(c.args, c.exitCode, c.out, c.err);
    // Run again to compare the whole output byte for byte, not just a part of it. The file holds
    // kB before kA, but the export must have them in order of time.
    const ToolRun exported = runTool({"export", folder, "--computer", "ПК-1"});
    EXPECT_EQ(exported.out, csvText({kA, kB}));
}

TEST(ResultsTool, AnUnreadableFileIsAnErrorButTheOthersAreShown)
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("ПК-1.jsonl"), lines({kA}));
    ASSERT_TRUE(QDir(tmp.path()).mkdir("ПК-2.jsonl")); // not a file
    // A link whose target does not exist. It cannot be read, which is an error and turns the exit
    // code to 1, yet the record of ПК-1 must still be printed.
    QFile::link("/nonexistent/x", tmp.filePath("ПК-3.jsonl"));
    const ToolRun run = runTool({"list", tmp.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("Иванов")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("ПК-3.jsonl: cannot read")) << run.err.toStdString();
}

// A results folder that the quiz would write to.
void makeMarked(const QTemporaryDir& tmp)
{
    // Without the marker each read adds a warning of its own, which would upset the tests that
    // expect an exact number of warnings.
    QString done, why;
    ASSERT_TRUE(initResultsFolder(tmp.path(), done, why)) << why.toStdString();
}

std::string joined(const QStringList& lines)
{
    // As a std::string the list is printed legibly when a comparison fails.
    return lines.join('\n').toStdString();
}

TEST(ResultsReport, CsvCellsThatLookLikeFormulasStayText)
{
    // A spreadsheet may take a cell that begins with =, +, -, @, a tab or a carriage return for a
    // formula. Such a cell gets an apostrophe in front and is put in quotes, with inner quotes
    // doubled: =\"x\",1 written without the backslashes becomes "'=""x"",1". An equals sign
    // further in, as in a=b, changes nothing.
    const struct {
        const char* computer;
        const char* cell;
    } cases[] = {
        {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"+7(495)", "\"'+7(495)\""},
        {"-1+1", "\"'-1+1\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"=\"x\",1", "\"'=\"\"x\"\",1\""},
        {"a=b", "a=b"},
        {"ПК-1", "ПК-1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        TicketRecord r = kA;
        r.computer = QString::fromUtf8(c.computer);
        // The same text goes into two columns, so one row checks both computer and account.
        r.account = r.computer;
        const QString csv = QString::fromUtf8(csvText({r}).mid(3));
        const QString cell = QString::fromUtf8(c.cell);
        // The counts the tool writes stay numbers.
        const QString row = "2026-03-02,09:00:00," + cell + ',' + cell + ",Tickets.dbs,timeout,2,1,109,2,2,1,3,4,4,";
        // The line break in front ties the match to the start of a row, so the cells must stand in
        // their own columns and the dates before them must be unchanged.
        EXPECT_TRUE(csv.contains("\r\n" + row)) << c.computer << "\n" << csv.toStdString();
    }
}

TEST(ResultsReport, ControlCharactersAreShownEscapedAndLongNamesCut)
{
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"\x1b[2J\x1b[H", u"\\x1b[2J\\x1b[H"},
        {u"a\nb\rc\td", u"a\\x0ab\\x0dc\\x09d"},
        {u"\x7f\x85\x9b", u"\\x7f\\x85\\x9b"},
        {u"ПК\u202e1\u2066\u200f", u"ПК\\u202e1\\u2066\\u200f"},
        {u"класс-1 (2) é", u"класс-1 (2) é"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminalText(QStringView(c.text)).toStdString(), QString::fromUtf16(c.shown).toStdString());

    TicketRecord hostile = record("h", "\x1b[2J\x1b[Hпк", "", 2, 9, TicketEnd::Interrupted, {{1, 2}});
    // Far longer than any column, to show that one long name cannot stretch the table.
    hostile.account = QString(50000, QChar(u'я'));
    hostile.ticketFile = "\x1b]0;x\x07\u202eTickets.dbs";
    // List and summary are joined so that one loop covers each text that shows names from a
    // record.
    const QString text = listText({hostile}) + summaryText({hostile});
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The newline is exempt because it separates the rows. The ranges cover the control
        // characters below 0x20, those from 0x7f to 0x9f, and the direction controls U+202A to
        // U+202E.
        EXPECT_FALSE((u < 0x20 && u != '\n') || (u >= 0x7f && u < 0xa0) || (u >= 0x202a && u <= 0x202e))
            << "raw U+" << std::hex << int(u);
    }
    const QStringList lines = listText({hostile}).split('\n');
    EXPECT_LT(lines[1].size(), 200) << "a column is capped";
    EXPECT_TRUE(lines[1].contains("\\x1b[2J\\x1b[Hпк")) << lines[1].toStdString();
    // The cut is marked with an ellipsis, and the columns after it are still printed, as the check
    // of the end column shows.
    EXPECT_TRUE(lines[1].contains(u"яя…")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("  interrupted  ")) << lines[1].toStdString();
    EXPECT_TRUE(text.contains("\\x1b]0;x\\x07\\u202eTickets.dbs task 1")) << text.toStdString();
}

// A record as its line, changed after it was made consistent.
QByteArray changed(const TicketRecord& base, const std::function<void(TicketRecord&)>& change)
{
    // The change is made on a copy, since the shared records are constants. The counts are not
    // added up again after it, so a change to the answers or to the counts alone makes a line that
    // contradicts itself.
    TicketRecord r = base;
    change(r);
    return ticketRecordLine(r);
}

TEST(ResultsFolder, ALineThatIsNotATrueRecordIsSkippedWithItsReason)
{
    // Ten answers, the last one wrong, so right is 9 and wrong is 1.
    const TicketRecord finished =
        record("f", "ПК-1", "Иванов", 6, 9, TicketEnd::Finished,
               {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}});
    // The unchanged record has to pass first; otherwise the cases below could be refused for a
    // reason other than the one they test.
    ASSERT_EQ(recordInconsistency(finished), "");
    // Most cases break one rule and keep the others. Clearing task 10 of the finished record also
    // sets wrong to 0, so the counts still agree at 9 and 0 and the missing answer is what is left
    // to report. With variant {3, 6} the counts of kC disagree as well, yet the warning has to
    // name the variant.
    const struct {
        const char* what;
        // The cap is 64 KiB, or 65536 bytes, and 70 * 1024 is 71680. The padded case puts its
        // spaces before the closing brace: it is still valid JSON, so it is refused for its length
        // alone.
        QByteArray line;
        // A chosen variant 6 counts as a damaged line, while a right variant 6 makes an
        // inconsistent record, so the two are told apart in the text.
        const char* warning;
    } cases[] = {
        {"a long line", QByteArray(70 * 1024, 'x') + '\n', "a line longer than 64 KiB skipped"},
        {"a record padded past the cap", ticketRecordLine(kC).chopped(2) + QByteArray(70 * 1024, ' ') + "}\n",
         "a line longer than 64 KiB skipped"},
        {"more right than the answers", changed(kC, [](TicketRecord& r) { r.right = 3; }),
         "inconsistent record skipped: 3 right and 0 wrong, but the answers give 2 and 0"},
        {"a wrong answer counted right", changed(kB, [](TicketRecord& r) { r.right = 3, r.wrong = 0; }),
         "3 right and 0 wrong, but the answers give 1 and 2"},
        {"finished with a task left", changed(finished, [](TicketRecord& r) { r.tasks[9] = {}, r.wrong = 0; }),
         "finished with 9 tasks answered, not 10"},
        {"time beyond the ticket's", changed(kB, [](TicketRecord& r) { r.seconds = 901; }),
         "901 seconds, beyond the ticket's 900"},
        {"a right variant 6", changed(kC, [](TicketRecord& r) { r.tasks[1] = {3, 6}; }),
         "task 2: right variant 6, not 1 to 5"},
        {"a right variant 0 answered",
         changed(kC, [](TicketRecord& r) { r.tasks[1] = {3, 0}, r.right = 1, r.wrong = 1; }),
         "task 2: right variant 0, not 1 to 5"},
        {"a right variant without an answer", changed(kC, [](TicketRecord& r) { r.tasks[4] = {0, 2}; }),
         "task 5 is not answered but has a right variant"},
        {"a variant 6 chosen", changed(kC, [](TicketRecord& r) { r.tasks[1] = {6, 6}; }), "damaged line skipped"},
    };
    for (const auto& c : cases) {
        QTemporaryDir tmp;
        makeMarked(tmp);
        writeFile(tmp.filePath("ПК-1.jsonl"), lines({kA}) + c.line + lines({finished}));
        const ResultsRead read = readResultsFolder(tmp.path());
        ASSERT_EQ(read.records.size(), 2) << c.what;
        EXPECT_EQ(read.records[1], finished) << c.what << ": the reading goes on after it";
        ASSERT_EQ(read.warnings.size(), 1) << c.what << "\n" << joined(read.warnings);
        EXPECT_TRUE(read.warnings[0].startsWith("ПК-1.jsonl:2: ")) << joined(read.warnings);
        EXPECT_TRUE(read.warnings[0].contains(c.warning)) << c.what << "\n" << joined(read.warnings);
    }
}

TEST(ResultsFolder, WarningsAboutDamagedLinesStopAfterFiftyWithACount)
{
    QTemporaryDir tmp;
    makeMarked(tmp);
    QByteArray data = lines({kA});
    for (int i = 0; i < 70; ++i)
        data += (i % 2 ? QByteArray("{\"v\":1,\"id\":\"x\"\n") : QByteArray(70 * 1024, '\x1b') + '\n');
    writeFile(tmp.filePath("ПК-1.jsonl"), data + lines({kB}));
    const ResultsRead read = readResultsFolder(tmp.path());
    EXPECT_EQ(read.records.size(), 2);
    // Fifty warnings and one closing line; 70 - 50 leaves the 20 it counts. The limit applies to
    // the warnings and not to the reading, as kB after all the damage is still found.
    ASSERT_EQ(read.warnings.size(), 51) << joined(read.warnings);
    EXPECT_TRUE(read.warnings[0].startsWith("ПК-1.jsonl:2: a line longer")) << joined(read.warnings);
    EXPECT_TRUE(read.warnings[49].startsWith("ПК-1.jsonl:51: damaged line skipped")) << joined(read.warnings);
    EXPECT_EQ(read.warnings[50], "... and 20 more damaged lines");
}

// One file read in pieces of every size gives what it gives read whole:
// the same records in the same order, the same warnings on the same lines.
TEST(ResultsFolder, AFileReadInPiecesGivesWhatItGivesWhole)
{
    QTemporaryDir tmp;
    makeMarked(tmp);
    QByteArray data = lines({kA, kB}) + "\n\r\n" + QByteArray(500, 'y') + "\n" + ticketRecordLine(kC).chopped(1)
        + "\r\n" + "{\"v\":1}\n" + QByteArray(300, '\n') + lines({kA}) + QByteArray(400, 'z') + '\n' + lines({kD})
        + QByteArray(600, 'w') + '\n' + QByteArray(450, 'v') + '\n' + QByteArray(451, 'u') + '\n';
    // Each copy needs its own id, or it would be refused as the same id with other contents. All
    // twenty have the same time, so comparing the lists also checks that records of equal time
    // keep one order.
    for (int i = 0; i < 20; ++i)
        data += changed(kB, [i](TicketRecord& r) { r.id = QString::number(i), r.seconds = i; });
    data += ticketRecordLine(kD).left(30);
    writeFile(tmp.filePath("ПК-1.jsonl"), data);
    ReadLimits limits;
    // The cap does not include the newline: the line of 450 bytes is read and found damaged, the
    // one of 451 is skipped as too long.
    limits.lineBytes = 450;
    const ResultsRead whole = readResultsFolder(tmp.path(), limits);
    // kA, kB, kC, kD and the twenty copies make 24; the second kA is the one duplicate.
    ASSERT_EQ(whole.records.size(), 24);
    EXPECT_EQ(whole.duplicates, 1);
    EXPECT_EQ(joined(whole.warnings), "ПК-1.jsonl:5: a line longer than 450 bytes skipped\n"
                                      "ПК-1.jsonl:7: damaged line skipped: no valid time\n"
                                      "ПК-1.jsonl:309: damaged line skipped: not a whole JSON object (illegal value)\n"
                                      "ПК-1.jsonl:311: a line longer than 450 bytes skipped\n"
                                      "ПК-1.jsonl:312: damaged line skipped: not a whole JSON object (illegal value)\n"
                                      "ПК-1.jsonl:313: a line longer than 450 bytes skipped\n"
                                      "ПК-1.jsonl:334: the last line was cut short (an interrupted write); skipped")
        << joined(whole.warnings);
    // A piece of one byte puts a boundary at each possible place, also inside a CRLF and inside a
    // Cyrillic letter. 449 to 451 fall around the cap on a line, and the larger sizes hold several
    // lines at once.
    for (const qint64 chunk : {1, 2, 3, 7, 64, 449, 450, 451, 1000, 4096}) {
        limits.chunkBytes = chunk;
        const ResultsRead pieces = readResultsFolder(tmp.path(), limits);
        EXPECT_EQ(pieces.records, whole.records) << chunk;
        EXPECT_EQ(joined(pieces.warnings), joined(whole.warnings)) << chunk;
        EXPECT_EQ(pieces.duplicates, whole.duplicates) << chunk;
    }
}

TEST(ResultsFolder, AnIdMetAgainWithOtherContentsIsNamedInAWarning)
{
    QTemporaryDir tmp;
    makeMarked(tmp);
    const QByteArray other = changed(kA, [](TicketRecord& r) { r.account = "Петрова"; });
    writeFile(tmp.filePath("ПК-1.jsonl"), lines({kB, kA}));
    writeFile(tmp.filePath("ПК-2.jsonl"), lines({kA}) + other + lines({kC}));
    const ResultsRead read = readResultsFolder(tmp.path());
    ASSERT_EQ(read.records.size(), 3);
    // Files are read in order of name, so ПК-1 is met first and its version stays.
    EXPECT_EQ(read.records[0], kA) << "the record met first is kept";
    EXPECT_EQ(read.duplicates, 1) << "the same record twice stays a silent duplicate";
    EXPECT_EQ(joined(read.warnings),
              "ПК-2.jsonl:2: skipped: the id a was met at ПК-1.jsonl:2 with other contents; that record is kept");
}

TEST(ResultsFolder, WhatIsNotARegularFileIsNamedAndNeverOpened)
{
    QTemporaryDir tmp;
    QTemporaryDir outside;
    makeMarked(tmp);
    // Both ways of naming files: a computer, and a computer and account.
    writeFile(tmp.filePath("ПК-1.jsonl"), lines({kA}));
    writeFile(tmp.filePath("ПК-1.Петрова.jsonl"), lines({kB}));
    writeFile(outside.filePath("elsewhere.jsonl"), lines({kC}));
    // The target is a good journal, so what keeps its record out is the link itself and not its
    // contents.
    ASSERT_TRUE(QFile::link(outside.filePath("elsewhere.jsonl"), tmp.filePath("ПК-2.jsonl")));
    ASSERT_TRUE(QFile::link(outside.filePath("gone"), tmp.filePath("ПК-3.jsonl")));
    // Opening a pipe for reading waits until someone opens it for writing, so the kind of file has
    // to be found out before any open.
    ASSERT_EQ(mkfifo(QFile::encodeName(tmp.filePath("ПК-4.jsonl")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(tmp.path()).mkdir("ПК-5.jsonl"));
    const ResultsRead read = readResultsFolder(tmp.path()); // a pipe opened would wait here for ever
    // kC lies behind the link; a third record here would mean that the link was followed.
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records[0], kA);
    EXPECT_EQ(read.records[1], kB);
    EXPECT_TRUE(read.warnings.isEmpty()) << joined(read.warnings);
    const QString tail = ", not a regular file; not read, and the quiz cannot write the computer's records there";
    // The dangling link gets the same text as the working one, since the link is judged and not
    // what it points to. The errors come in order of file name.
    const QStringList expected{
        tmp.filePath("ПК-2.jsonl") + ": cannot read: it is a symbolic link" + tail,
        tmp.filePath("ПК-3.jsonl") + ": cannot read: it is a symbolic link" + tail,
        tmp.filePath("ПК-4.jsonl") + ": cannot read: it is a named pipe" + tail,
        tmp.filePath("ПК-5.jsonl") + ": cannot read: it is a folder" + tail,
    };
    EXPECT_EQ(joined(read.errors), joined(expected));
}

TEST(ResultsFolder, AFolderWithoutItsMarkerIsNamedOnce)
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("ПК-1.jsonl"), lines({kA}));
    writeFile(tmp.filePath("ПК-2.jsonl"), lines({kB}));
    // The warning is about the folder and must appear once, though two files are in it.
    const QString warning = tmp.path() + ": not a results folder yet (no .dorvela-results in it): the quiz writes no "
                                         "records here until `dorvela-results init " + tmp.path() + "` is run";
    EXPECT_EQ(joined(readResultsFolder(tmp.path()).warnings), warning.toStdString());
    // A link at the marker's name does not count.
    ASSERT_TRUE(QFile::link(tmp.filePath("ПК-1.jsonl"), tmp.filePath(".dorvela-results")));
    EXPECT_EQ(joined(readResultsFolder(tmp.path()).warnings), warning.toStdString());
    // The link has to go first, because init refuses a link at the marker's name. Removing it
    // leaves its target, so ПК-1.jsonl still gives its record below.
    ASSERT_TRUE(QFile::remove(tmp.filePath(".dorvela-results")));
    makeMarked(tmp);
    const ResultsRead read = readResultsFolder(tmp.path());
    EXPECT_TRUE(read.warnings.isEmpty()) << joined(read.warnings);
    EXPECT_EQ(read.records.size(), 2);
}

TEST(ResultsTool, InitMarksAFolderOnceAndNeverWritesThroughALink)
{
    QTemporaryDir tmp;
    // Neither share nor results exists yet, so init has to make the parent folder too.
    const QString fresh = tmp.filePath("share/results");
    const QString linked = tmp.filePath("linked");
    const QString dangling = tmp.filePath("dangling");
    ASSERT_TRUE(QDir(tmp.path()).mkpath("linked") && QDir(tmp.path()).mkpath("dangling"));
    writeFile(tmp.filePath("victim"), "kept\n");
    ASSERT_TRUE(QFile::link(tmp.filePath("victim"), linked + "/.dorvela-results"));
    // Nothing exists at the target. A plain write through this link would create it, which the
    // check for "planted" below would notice.
    ASSERT_TRUE(QFile::link(tmp.filePath("planted"), dangling + "/.dorvela-results"));
    writeFile(tmp.filePath("afile"), "");
    // The cases run in this order and share one folder: the first makes and marks it, the second
    // has to find it marked already. The temporary folder itself exists, so its message says
    // marked but not made.
    const struct {
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{"init", fresh}, 0, "share/results: made and marked as a results folder (.dorvela-results written)", ""},
        {{"init", fresh}, 0, "share/results is a results folder already (it has .dorvela-results)", ""},
        {{"init", tmp.path()}, 0, ": marked as a results folder (.dorvela-results written)", ""},
        {{"init", linked}, 1, "", "linked/.dorvela-results: it is a symbolic link, not a regular file; remove it"},
        {{"init", dangling}, 1, "", "dangling/.dorvela-results: it is a symbolic link, not a regular file"},
        {{"init", tmp.filePath("afile")}, 1, "", "afile: not a folder"},
        {{"init"}, 2, "", "init: give one folder"},
        {{"init", fresh, fresh}, 2, "", "init: give one folder"},
    };
    for (const auto& c : cases) {
        const ToolRun run = expectRun(c.args, c.exitCode, c.out, c.err);
        const std::string what = c.args.join(' ').toStdString();
        // A success prints exactly one line to standard output and a failure none, which also
        // checks the output where the table gives no text for it.
        EXPECT_EQ(run.out.count('\n'), c.exitCode == 0 ? 1 : 0) << what << ": one line of what was done";
    }
    EXPECT_TRUE(isMarkedResultsFolder(fresh));
    EXPECT_TRUE(isMarkedResultsFolder(tmp.path()));
    // The link leads to a regular file, but a marker reached through a link does not mark the
    // folder.
    EXPECT_FALSE(isMarkedResultsFolder(linked));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("planted"))) << "nothing made through a dangling link";
    QFile victim(tmp.filePath("victim"));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "kept\n");
}

TEST(ResultsTool, NothingFromAFileReachesTheTerminalRaw)
{
    QTemporaryDir tmp;
    makeMarked(tmp);
    TicketRecord hostile = kB;
    // The newline in the name would start a row of its own if it were printed as it is.
    hostile.computer = "\x1b[2J\x1b[Hfake\nrow";
    writeFile(tmp.filePath("ПК-1.jsonl"), ticketRecordLine(hostile));
    // Here the file's name carries the control characters. Its one damaged line makes the tool
    // print that name in a warning, which brings standard error into the test.
    writeFile(tmp.filePath("\x1b[31m\u202e.jsonl"), "\x1b]2;title\x07\n");
    for (const char* command : {"list", "summary"}) {
        const ToolRun run = runTool({command, tmp.path()});
        EXPECT_EQ(run.exitCode, 0) << command;
        // Both streams are checked, as names from records go to one and file names in warnings to
        // the other.
        EXPECT_FALSE(run.out.contains('\x1b') || run.err.contains(QChar(0x1b)) || run.err.contains(QChar(0x202e)))
            << command << "\n" << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("results: \\x1b[31m\\u202e.jsonl:1: damaged line skipped"))
            << run.err.toStdString();
    }
    const ToolRun list = runTool({"list", tmp.path()});
    EXPECT_TRUE(list.out.contains("\\x1b[2J\\x1b[Hfake\\x0arow")) << list.out.toStdString();
    // Two newlines are the heading and a single row.
    EXPECT_EQ(list.out.count('\n'), 2) << list.out.toStdString();
}

} // namespace

namespace {

// The lines as the quiz delivers them to a new file: each linked to the one
// before it.
QByteArray linkedLines(std::initializer_list<TicketRecord> records, QByteArray before = {})
{
    // The argument before is the last line already in the file, with its newline, or empty for a
    // new file. Passing it lets a linked chain go on after a record that has no link.
    QByteArray out;
    for (const TicketRecord& r : records) {
        // A link is made from the previous line without its newline. That line already holds its
        // own link, so the loop has to keep the linked form in before, not the plain one.
        const QByteArray link =
            before.isEmpty() ? QByteArray(FirstRecordLink) : recordLineLink(QByteArrayView(before).chopped(1));
        before = linkedRecordLine(ticketRecordLine(r), link);
        out += before;
    }
    return out;
}

QStringList fileWarningsOf(const ResultsRead& read)
{
    QStringList texts;
    // File and text are joined in the form the general list of warnings uses, so a test can look
    // for the same string there.
    for (const JournalFileWarning& w : read.fileWarnings)
        texts << w.file + QStringLiteral(": ") + w.text;
    return texts;
}

// A file's chain of records, as the quiz left it or as another hand changed
// it: where it breaks, read whole and in pieces of every size.
TEST(ResultsFolder, AChangedChainOfRecordsIsNamedWhereItBreaks)
{
    const TicketRecord a = record("a", "pc-1", "anna", 2, 9, TicketEnd::TimeOut, {{2, 2}});
    const TicketRecord b = record("b", "pc-1", "anna", 2, 10, TicketEnd::Escape, {{1, 3}});
    const TicketRecord c = record("c", "pc-1", "anna", 2, 11, TicketEnd::Escape, {{4, 4}});
    const QByteArray chain = linkedLines({a, b, c});
    // The split removes the newlines, so the cases add them back; the last element is empty and is
    // not used.
    const QList<QByteArray> line = chain.split('\n');
    // The changed record has counts that agree with its new answer {3, 3}. It passes the check for
    // consistency, so the chain alone gives the change away.
    TicketRecord forged = b;
    forged.right = 1;
    forged.wrong = 0;
    forged.tasks[0] = {3, 3};
    const QByteArray edited = linkedRecordLine(ticketRecordLine(forged), recordLineLink(line[0]));
    const struct {
        const char* name;
        QByteArray data;
        // The unlinked record put in has the id of b, so b itself is then skipped as a conflict
        // and three records remain, not four.
        int records;
        const char* breaks; // the warning's start, or "" for none
        // Record lines with no link give a note. They are a break only after the chain has begun:
        // before the first linked line they are accepted.
        int unlinked;
    } cases[] = {
        {"as the quiz left it", chain, 3, "", 0},
        {"delivered twice", chain + line[2] + '\n', 3, "", 0},
        {"torn by a crash, then delivered again", line[0] + '\n' + line[1].left(40) + '\n' + line[1] + '\n', 2, "", 0},
        {"records written before they were linked, then linked ones", lines({a}) + linkedLines({b, c}, lines({a})), 3,
         "", 1},
        {"a record changed", line[0] + '\n' + edited + line[2] + '\n', 3, "the chain of its records breaks at line 3", 0},
        {"its first record cut out", line[1] + '\n' + line[2] + '\n', 2, "the chain of its records breaks at line 1",
         0},
        {"a record cut out of the middle", line[0] + '\n' + line[2] + '\n', 2,
         "the chain of its records breaks at line 2", 0},
        {"two records swapped", line[1] + '\n' + line[0] + '\n' + line[2] + '\n', 3,
         "the chain of its records breaks at line 1 and 2 more times", 0},
        {"an unlinked record put in", line[0] + '\n' + lines({forged}) + line[1] + '\n' + line[2] + '\n', 3,
         "the chain of its records breaks at line 2 and 1 more times", 1},
        {"a chain begun again", line[0] + '\n' + linkedLines({b}), 2, "the chain of its records breaks at line 2", 0},
    };
    // The file is named for the account that runs the test and so owns the file; another name
    // could add a warning about the owner.
    const QString name = journalFileNameOf("pc-1", currentAccountName());
    for (const auto& c2 : cases) {
        SCOPED_TRACE(c2.name);
        QTemporaryDir tmp;
        QString done, why;
        ASSERT_TRUE(initResultsFolder(tmp.path(), done, why));
        writeFile(tmp.filePath(name), c2.data);
        // Mode 0640 keeps others from writing whatever the umask is. With group write left on, a
        // second warning would spoil the counts below.
        QFile::setPermissions(tmp.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // The first size takes the whole file at once. The others cut it at each byte, at odd
        // places and near its middle, so the link to the previous line has to survive from one
        // piece to the next.
        for (const qint64 chunk : {qint64(1) << 20, qint64(1), qint64(97), qint64(chain.size() / 2)}) {
            SCOPED_TRACE(chunk);
            ReadLimits limits;
            limits.chunkBytes = chunk;
            const ResultsRead read = readResultsFolder(tmp.path(), limits);
            EXPECT_EQ(read.records.size(), c2.records);
            const QStringList warnings = fileWarningsOf(read);
            if (*c2.breaks == 0) {
                EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
            } else {
                ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
                EXPECT_TRUE(warnings.first().startsWith(name + QStringLiteral(": ") + c2.breaks))
                    << warnings.first().toStdString();
                // A warning about a file is given twice: on its own with the file's name, and in
                // the general list.
                EXPECT_TRUE(read.warnings.contains(warnings.first()));
            }
            // However many lines lack a link, the folder gets one note with the count.
            EXPECT_EQ(read.notes.size(), c2.unlinked > 0 ? 1 : 0);
            if (c2.unlinked > 0) {
                EXPECT_TRUE(read.notes.first().startsWith(QStringLiteral("%1 record lines in 1 files").arg(c2.unlinked)))
                    << read.notes.first().toStdString();
            }
        }
    }
}

// Who can write a file, and who owns it: a mode that lets others write, an
// owner other than the account of its name (where the folder shows owners),
// and the damaged copies the quiz set aside, which are named, not counted.
TEST(ResultsFolder, FilesOthersCanWriteOrOwnAreNamed)
{
    QTemporaryDir tmp;
    QString done, why;
    ASSERT_TRUE(initResultsFolder(tmp.path(), done, why));
    const TicketRecord a = record("a", "pc-1", "anna", 2, 9, TicketEnd::TimeOut, {{2, 2}});
    const QString mine = journalFileNameOf("pc-1", currentAccountName());
    writeFile(tmp.filePath(mine), linkedLines({a}));
    // The mode is 0664. Group write is the part that draws the warning; reading by others does
    // not.
    QFile::setPermissions(tmp.filePath(mine), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                   | QFile::WriteGroup | QFile::ReadOther);
    // The copy has valid, linked contents, so it is set apart by its name alone.
    writeFile(tmp.filePath(mine + QLatin1String(DamagedJournalInfix) + "20270104T081500000Z"), linkedLines({a}));
    ResultsRead read = readResultsFolder(tmp.path());
    EXPECT_EQ(read.records.size(), 1) << "the damaged copy is not counted";
    EXPECT_EQ(fileWarningsOf(read),
              QStringList({mine + ": others can write it (mode 0664): someone other than its account may have "
                                  "changed its records",
                           mine + ".damaged-20270104T081500000Z: a copy the quiz set aside on finding its file cut or "
                                  "changed, before it restored the file's records; not counted"}));

    // Giving files to another account needs root. The checks above have run by then, so skipping
    // loses the part about owners and nothing else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of other owners need root";
    // Files planted under other accounts' names, by account 4242.
    QFile::setPermissions(tmp.filePath(mine), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::remove(tmp.filePath(mine + QLatin1String(DamagedJournalInfix) + "20270104T081500000Z"));
    // The part before the @ is the account the file should belong to. Both files go to 4242, so
    // the first does not match its name and the second does. The journal of root is still there,
    // which gives the folder two owners and keeps the check on.
    for (const char* planted : {"4243@pc-1.jsonl", "4242@pc-2.jsonl"}) {
        writeFile(tmp.filePath(planted), linkedLines({a}));
        ASSERT_EQ(::chown(QFile::encodeName(tmp.filePath(planted)).constData(), 4242, 4242), 0);
    }
    read = readResultsFolder(tmp.path());
    EXPECT_EQ(fileWarningsOf(read),
              QStringList({"4243@pc-1.jsonl: its owner is the account 4242, not the one its name gives: another "
                           "account may have made it"}));
    // A share that shows one owner for every file tells nothing of owners.
    ASSERT_EQ(::chown(QFile::encodeName(tmp.filePath(mine)).constData(), 4242, 4242), 0);
    // All three files now show 4242. Two of them do not match their names, but with one owner
    // throughout the check is dropped, and a single general warning says so in place of one for
    // each file.
    read = readResultsFolder(tmp.path());
    EXPECT_TRUE(read.fileWarnings.isEmpty()) << fileWarningsOf(read).join(u'\n').toStdString();
    EXPECT_TRUE(read.warnings.contains("every journal file shows one owner (4242), as a share mounted for one user "
                                       "does: the owners are not checked"));
}

} // namespace
