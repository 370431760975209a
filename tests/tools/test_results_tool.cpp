#include "ResultsFolder.h"
#include "ResultsReport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A record at day d of March 2026, hh:00 Moscow time; answers as
// {chosen, right} for the first tasks.
TTicketRecord Record(const char* id, const char* computer, const char* account, int day, int hour, TTicketEnd end,
                     std::initializer_list<TRecordedAnswer> answers, const char* ticket = "Tickets.dbs")
{
    TTicketRecord r;
    r.Id = id;
    r.Time = QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone(3 * 3600));
    r.Computer = computer;
    r.Account = account;
    r.TicketFile = ticket;
    r.End = end;
    size_t i = 0;
    for (const TRecordedAnswer& a : answers) {
        r.Tasks[i++] = a;
        (a.Wrong() ? r.Wrong : r.Right) += 1;
    }
    r.Seconds = 100 + hour;
    return r;
}

QByteArray Lines(std::initializer_list<TTicketRecord> records)
{
    QByteArray out;
    for (const TTicketRecord& r : records)
        out += TicketRecordLine(r);
    return out;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

const TTicketRecord kA = Record("a", "ПК-1", "Иванов", 2, 9, TTicketEnd::TimeOut, {{2, 2}, {1, 3}, {4, 4}});
const TTicketRecord kB = Record("b", "ПК-1", "Петрова", 2, 10, TTicketEnd::TimeOut, {{2, 2}, {1, 3}, {5, 4}});
const TTicketRecord kC = Record("c", "ПК-2", "Иванов", 3, 11, TTicketEnd::Escape, {{2, 2}, {3, 3}});
const TTicketRecord kD = Record("d", "ПК-2", "Сидоров, Пётр", 4, 8, TTicketEnd::F10, {});

// Two computers' files: damage in the middle of one, a torn end of the
// other, and a record the spool delivered twice.
class ResultsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        WriteFile(tmp.filePath("ПК-1.jsonl"), Lines({kB}) + "{\"v\":1,\"id\":\"x\"\n\n" + Lines({kA}));
        WriteFile(tmp.filePath("ПК-2.jsonl"), Lines({kC, kA, kD}) + TicketRecordLine(kD).left(40));
        WriteFile(tmp.filePath("notes.txt"), "not a journal");
    }
    QTemporaryDir tmp;
};

TEST_F(ResultsFolderTest, DamagedAndTornLinesAreSkippedWithoutLosingOthers)
{
    const TResultsRead read = ReadResultsFolder(tmp.path());
    ASSERT_EQ(read.Records.size(), 4);
    EXPECT_EQ(read.Records[0], kA) << "in the order of time";
    EXPECT_EQ(read.Records[1], kB);
    EXPECT_EQ(read.Records[2], kC);
    EXPECT_EQ(read.Records[3], kD);
    EXPECT_EQ(read.Duplicates, 1);
    EXPECT_TRUE(read.Errors.isEmpty());
    ASSERT_EQ(read.Warnings.size(), 2) << read.Warnings.join('\n').toStdString();
    EXPECT_TRUE(read.Warnings[0].startsWith("ПК-1.jsonl:2: damaged line skipped")) << read.Warnings[0].toStdString();
    EXPECT_TRUE(read.Warnings[1].startsWith("ПК-2.jsonl:4: the last line was cut short"))
        << read.Warnings[1].toStdString();
}

TEST_F(ResultsFolderTest, FiltersByDateComputerAndAccount)
{
    const QList<TTicketRecord> all = ReadResultsFolder(tmp.path()).Records;
    auto ids = [&](const TRecordFilter& f) {
        QStringList out;
        for (const TTicketRecord& r : Filtered(all, f))
            out << r.Id;
        return out.join(' ').toStdString();
    };
    EXPECT_EQ(ids({}), "a b c d");
    EXPECT_EQ(ids({QDate(2026, 3, 3), std::nullopt, {}, {}}), "c d");
    EXPECT_EQ(ids({std::nullopt, QDate(2026, 3, 3), {}, {}}), "a b c");
    EXPECT_EQ(ids({QDate(2026, 3, 3), QDate(2026, 3, 3), {}, {}}), "c");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, "ПК-2", {}}), "c d");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, {}, "Иванов"}), "a c");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, "ПК-1", "Иванов"}), "a");
    EXPECT_EQ(ids({std::nullopt, std::nullopt, "ПК-3", {}}), "");
}

TEST(ResultsReport, SummaryCountsEndsScoresAndWrongAnswers)
{
    const TTicketRecord other = Record("e", "ПК-3", "Иванов", 5, 9, TTicketEnd::Finished, {{1, 1}}, "Tickets2.dbs");
    const QString text = SummaryText({kA, kB, kC, kD, other});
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
    EXPECT_EQ(SummaryText({}).toStdString(), "No records.\n");
}

TEST(ResultsReport, ListHasALineARecordInAlignedColumns)
{
    const QStringList lines = ListText({kA, kD}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("date        time      computer  account"));
    EXPECT_EQ(lines[1].toStdString(),
              "2026-03-02  09:00:00  ПК-1      Иванов         Tickets.dbs  time out  2      1      01:49");
    EXPECT_EQ(lines[2].toStdString(),
              "2026-03-04  08:00:00  ПК-2      Сидоров, Пётр  Tickets.dbs  F10       0      0      01:48");
}

TEST(ResultsReport, CsvKeepsCyrillicAndQuotesWhatNeedsIt)
{
    const QByteArray csv = CsvText({kA, kD});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << "a byte order mark for spreadsheet programs";
    const QStringList rows = QString::fromUtf8(csv.mid(3)).split("\r\n");
    ASSERT_EQ(rows.size(), 4); // heading, two rows, nothing after the last CRLF
    EXPECT_TRUE(rows[0].startsWith("date,time,computer,account,ticket,end,right,wrong,seconds,task1_chosen,task1_right,"));
    EXPECT_TRUE(rows[0].endsWith(",task10_chosen,task10_right"));
    EXPECT_EQ(rows[1].toStdString(), "2026-03-02,09:00:00,ПК-1,Иванов,Tickets.dbs,timeout,2,1,109,2,2,1,3,4,4"
                                     ",,,,,,,,,,,,,,");
    EXPECT_EQ(rows[2].toStdString(), "2026-03-04,08:00:00,ПК-2,\"Сидоров, Пётр\",Tickets.dbs,f10,0,0,108"
                                     ",,,,,,,,,,,,,,,,,,,,");
    EXPECT_EQ(rows[3], "");
}

struct TRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

TRun RunTool(const QStringList& args)
{
    QProcess p;
    p.start(qEnvironmentVariable("DORVELA_APP_DIR") + "/tools/results", args);
    TRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST_F(ResultsFolderTest, TheToolAnswersWithItsExitCodes)
{
    const QString folder = tmp.path();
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
        {{"list", folder, "--to"}, 2, "", "--to needs a value"},
        {{"list", folder, "--colour", "x"}, 2, "", "unknown option --colour"},
        {{"summary", folder + "/nothing"}, 1, "", "no such folder"},
        {{"summary", folder}, 0, "Records: 4 from 2 computers", "ПК-2.jsonl:4: the last line was cut short"},
        {{"list", folder, "--account", "Иванов", "--from", "2026-03-03"}, 0, "2026-03-03  11:00:00  ПК-2", "damaged"},
        {{"export", folder, "--computer", "ПК-1"}, 0, "\xEF\xBB\xBF" "date,time", ""},
        {{"--help"}, 0, "results export FOLDER", ""},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.out)) << what << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << what << "\n" << run.err.toStdString();
    }
    const TRun exported = RunTool({"export", folder, "--computer", "ПК-1"});
    EXPECT_EQ(exported.out, CsvText({kA, kB}));
}

TEST(ResultsTool, AnUnreadableFileIsAnErrorButTheOthersAreShown)
{
    QTemporaryDir tmp;
    WriteFile(tmp.filePath("ПК-1.jsonl"), Lines({kA}));
    ASSERT_TRUE(QDir(tmp.path()).mkdir("ПК-2.jsonl")); // not a file
    QFile::link("/nonexistent/x", tmp.filePath("ПК-3.jsonl"));
    const TRun run = RunTool({"list", tmp.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("Иванов")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("ПК-3.jsonl: cannot read")) << run.err.toStdString();
}

} // namespace
