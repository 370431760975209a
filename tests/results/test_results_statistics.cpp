/*
 * Checks the statistics that ResultsStatistics::of computes from a list of ticket records, and the
 * record filter, using small hand-built records. Each test builds its input with record(), passes
 * it through one call and compares the result with numbers worked out by hand. The order of tasks,
 * pupils, scores and missed tasks is checked along with the values. No state passes from one test
 * to another.
 */
#include "results/ResultsFolder.h"
#include "results/ResultsStatistics.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A record of the pupil on day d of March 2026; answers as {chosen, right}
// for the first tasks.
TicketRecord record(const char* account, int day, TicketEnd end, std::initializer_list<RecordedAnswer> answers,
                     const char* ticket = "Tickets.dbs", const char* computer = "pc-1")
{
    // Give at most as many answers as r.tasks has places, since the index is not checked. Tasks
    // beyond the given answers keep their default value.
    TicketRecord r;
    // The id does not include the computer, so records that differ only in that share an id.
    r.id = QStringLiteral("%1-%2-%3").arg(account).arg(day).arg(ticket);
    // A fixed offset of three hours keeps the moment the same whatever the time zone of the
    // machine; a later day means a later record.
    r.time = QDateTime(QDate(2026, 3, day), QTime(10, 0), QTimeZone(3 * 3600));
    r.computer = computer;
    r.account = account;
    r.ticketFile = ticket;
    r.end = end;
    size_t i = 0;
    for (const RecordedAnswer& a : answers) {
        r.tasks[i++] = a;
        // The totals are derived from the answers, so they cannot disagree with them. An
        // unanswered {0, 0} is stored but adds to neither total.
        if (a.answered())
            (a.wrong() ? r.wrong : r.right) += 1;
    }
    return r;
}

struct Case {
    const char* name;
    QList<TicketRecord> records;
    // Tasks in the order shown: "ticket#number wrong/answered".
    QStringList tasks;
    // By position: the Escape cases land in the third count and the Interrupted case in the
    // fourth. The last case fills the third without any Escape, so that count holds more than this
    // one end.
    EndCounts ends;
    double average;
};

// Puts a task on one line, such as "Tickets.dbs#1 3/5", so that a single list comparison covers
// identity, counts and order.
QString taskLine(const TaskStatistics& t)
{
    return QStringLiteral("%1#%2 %3/%4").arg(t.task.ticket).arg(t.task.number).arg(t.wrong).arg(t.answered);
}

} // namespace

TEST(ResultsStatistics, TasksEndsAndAverageOverTableOfCases)
{
    // In the last case tasks 9 and 10 are both 1/1 and must come in numeric order; sorted as text,
    // 10 would come first. Its average takes the scores 1 (TimeOut) and 8 (Finished), giving 4.5;
    // the F10 record's 1 is left out.
    const QList<Case> cases = {
        {"no records", {}, {}, {}, 0},
        {"a share beats a count: 2/2 before 3/5",
         {record("a", 1, TicketEnd::Escape, {{2, 1}, {1, 3}}),
          record("b", 2, TicketEnd::Escape, {{2, 1}, {1, 3}}),
          record("c", 3, TicketEnd::Escape, {{2, 1}}),
          record("d", 4, TicketEnd::Escape, {{1, 1}}),
          record("e", 5, TicketEnd::Escape, {{1, 1}})},
         {"Tickets.dbs#2 2/2", "Tickets.dbs#1 3/5"},
         {0, 0, 5, 0},
         0},
        {"the same number in two ticket files is two tasks; equal shares by count, then name",
         {record("a", 1, TicketEnd::Interrupted, {{2, 1}}, "Tickets2.dbs"),
          record("a", 2, TicketEnd::Interrupted, {{2, 1}}, "Tickets.dbs"),
          record("b", 3, TicketEnd::Interrupted, {{2, 1}}, "Tickets.dbs")},
         {"Tickets.dbs#1 2/2", "Tickets2.dbs#1 1/1"},
         {0, 0, 0, 3},
         0},
        {"unanswered tasks count nowhere; the average is of ended tickets only",
         {record("a", 1, TicketEnd::TimeOut, {{1, 1}, {0, 0}}),
          record("a", 2, TicketEnd::F10, {{1, 1}, {0, 0}}),
          record("b", 3, TicketEnd::Finished,
                 {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}})},
         {"Tickets.dbs#9 1/1", "Tickets.dbs#10 1/1", "Tickets.dbs#1 0/3", "Tickets.dbs#2 0/1",
          "Tickets.dbs#3 0/1", "Tickets.dbs#4 0/1", "Tickets.dbs#5 0/1", "Tickets.dbs#6 0/1",
          "Tickets.dbs#7 0/1", "Tickets.dbs#8 0/1"},
         {1, 1, 1, 0},
         (1 + 8) / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultsStatistics s = ResultsStatistics::of(c.records);
        QStringList tasks;
        for (const TaskStatistics& t : s.tasks)
            tasks << taskLine(t);
        EXPECT_EQ(tasks, c.tasks);
        EXPECT_EQ(s.ends, c.ends);
        EXPECT_DOUBLE_EQ(s.averageScore, c.average);
        // Records count whatever their end, including those the average leaves out.
        EXPECT_EQ(s.records, c.records.size());
    }
}

TEST(ResultsStatistics, WrongChoicesAndTheMostChosenWrongVariant)
{
    const ResultsStatistics s = ResultsStatistics::of({record("a", 1, TicketEnd::Escape, {{4, 2}}),
                                                       record("b", 2, TicketEnd::Escape, {{3, 2}}),
                                                       record("c", 3, TicketEnd::Escape, {{3, 2}}),
                                                       record("d", 4, TicketEnd::Escape, {{2, 2}})});
    // Stops the test here if the list is empty, because front() below needs an element.
    ASSERT_EQ(s.tasks.size(), 1);
    const TaskStatistics& t = s.tasks.front();
    // Variant n is counted at index n - 1: variant 3 was chosen twice, variant 4 once. The right
    // choice of variant 2 is not counted, so index 1 stays 0.
    EXPECT_EQ(t.wrongChoices, (std::array<int, 5>{0, 0, 2, 1, 0}));
    EXPECT_EQ(t.mostChosenWrong(), 3);
    EXPECT_EQ(t.rightVariant, 2);
    // Three wrong out of four answered.
    EXPECT_EQ(t.wrongPercent(), 75);
    // With no answers both results are 0: no variant is named and nothing is divided by zero.
    EXPECT_EQ(TaskStatistics{}.mostChosenWrong(), 0);
    EXPECT_EQ(TaskStatistics{}.wrongPercent(), 0);
}

TEST(ResultsStatistics, PupilsScoresOverTimeAndTheirMostMissedTasks)
{
    const ResultsStatistics s = ResultsStatistics::of({
        record("Ира", 1, TicketEnd::TimeOut, {{2, 1}, {2, 1}, {1, 1}, {2, 1}}),
        record("Ира", 2, TicketEnd::Escape, {{2, 1}}),
        record("Ира", 3, TicketEnd::Finished,
               {{2, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}),
        record("Антон", 4, TicketEnd::Escape, {}),
    });
    ASSERT_EQ(s.pupils.size(), 2);
    // Антон comes first although his record was given last, so the pupils do not follow the order
    // of input.
    const PupilStatistics& anton = s.pupils.at(0);
    EXPECT_EQ(anton.account, "Антон");
    EXPECT_EQ(anton.tickets, 1);
    EXPECT_EQ(anton.ended, 0);
    EXPECT_TRUE(anton.scores.isEmpty());
    EXPECT_TRUE(anton.missed.isEmpty());

    const PupilStatistics& ira = s.pupils.at(1);
    EXPECT_EQ(ira.tickets, 3);
    EXPECT_EQ(ira.ended, 2);
    // The Escape ticket gives no score, so the scores are 1 and 7, oldest first, and their average
    // is 4.
    ASSERT_EQ(ira.scores.size(), 2);
    EXPECT_EQ(ira.scores.at(0).right, 1);
    EXPECT_EQ(ira.scores.at(1).right, 7);
    EXPECT_LT(ira.scores.at(0).time, ira.scores.at(1).time);
    EXPECT_DOUBLE_EQ(ira.averageScore, 4.0);
    // Task 1 missed three times, task 4 twice, then tasks 2 and 5 once: the
    // first of those by number.
    ASSERT_EQ(ira.missed.size(), ResultsStatistics::MissedShown);
    EXPECT_EQ(ira.missed.at(0).task.number, 1);
    // The third miss comes from the Escape ticket: it has no score, but its wrong answers still
    // count.
    EXPECT_EQ(ira.missed.at(0).times, 3);
    EXPECT_EQ(ira.missed.at(1).task.number, 4);
    EXPECT_EQ(ira.missed.at(2).task.number, 2);
}

TEST(ResultsStatistics, TheTicketFilterKeepsOneTicketFile)
{
    const QList<TicketRecord> records = {record("a", 1, TicketEnd::Escape, {}, "Tickets.dbs"),
                                         record("a", 2, TicketEnd::Escape, {}, "Tickets2.dbs")};
    // Only the ticket is set; the fields left at their defaults must not exclude the expected
    // record.
    RecordFilter filter;
    filter.ticket = "Tickets2.dbs";
    const QList<TicketRecord> kept = filtered(records, filter);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.front().ticketFile, "Tickets2.dbs");
}
