/*
 * Turns a list of ticket records into overall, task and pupil figures in one pass, then sorts
 * them. The entry point sets the record count and the times, and hands each record to a local
 * tally that writes straight into the result. While records arrive, tasks and pupils stay in the
 * order they were first met, so that their list positions can serve as keys. The closing step uses
 * up those positions before it sorts either list, so it must run once, after the last record.
 */
#include "results/ResultsStatistics.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace dorvela {

namespace {

// Only these outcomes feed the averages and the score lists. A ticket that was left or interrupted
// still counts among the pupil's tickets, and its answers still count for the tasks.
bool endedTicket(const TicketRecord& record)
{
    return record.end == TicketEnd::Finished || record.end == TicketEnd::TimeOut;
}

bool taskBefore(const TaskId& a, const TaskId& b)
{
    return a.ticket != b.ticket ? a.ticket < b.ticket : a.number < b.number;
}

// The figures of ResultsStatistics gathered record by record. Names are
// looked up once a record: a ticket file's tasks are slots
// 10 * ticket + number - 1 of taskOfSlot_, which gives their place in
// s.tasks (-1 while not met).
class Tally {
public:
    explicit Tally(ResultsStatistics& s) : s_(s) {}

    void add(const TicketRecord& r)
    {
        countEnd(r.end);
        // Found before the reference below is taken, since a new pupil is appended to the list and
        // that may move its elements.
        const qsizetype pupil = pupilPlace(r.account);
        PupilStatistics& p = s_.pupils[pupil];
        ++p.tickets;
        if (endedTicket(r)) {
            ++ended_;
            endedRight_ += r.right;
            ++p.ended;
            p.scores.append({r.time, r.right});
        }
        addAnswers(r, pupil);
    }

    // The averages, the pupils' missed tasks and the order of the lists.
    void finish()
    {
        s_.averageScore = ended_ == 0 ? 0 : double(endedRight_) / ended_;
        // Runs before both sorts: missedOfPupil_ is parallel to s_.pupils, so sorting the pupils
        // first would pair them with the misses of others.
        for (qsizetype i = 0; i < s_.pupils.size(); ++i)
            finishPupil(s_.pupils[i], missedOfPupil_[i]);
        // The pupils' missed tasks were found by their places in s.tasks: the
        // tasks are put in order only now.
        std::sort(s_.tasks.begin(), s_.tasks.end(), [](const TaskStatistics& a, const TaskStatistics& b) {
            // Shares compared exactly: a.wrong / a.answered against b's.
            const qint64 left = qint64(a.wrong) * b.answered;
            const qint64 right = qint64(b.wrong) * a.answered;
            // With 1 wrong of 3 against 2 wrong of 6 both products are 6, so the larger count puts
            // the second task first.
            if (left != right)
                return left > right;
            if (a.wrong != b.wrong)
                return a.wrong > b.wrong;
            return taskBefore(a.task, b.task);
        });

        std::sort(s_.pupils.begin(), s_.pupils.end(),
                  [](const PupilStatistics& a, const PupilStatistics& b) { return a.account < b.account; });
    }

private:
    void countEnd(TicketEnd end)
    {
        switch (end) {
        case TicketEnd::Finished:
            ++s_.ends.finished;
            break;
        case TicketEnd::TimeOut:
            ++s_.ends.timeOut;
            break;
        case TicketEnd::Escape:
        case TicketEnd::F10:
            ++s_.ends.left;
            break;
        case TicketEnd::Interrupted:
            ++s_.ends.interrupted;
            break;
        }
    }

    // The account's place in s.pupils, added when first met.
    qsizetype pupilPlace(const QString& account)
    {
        auto pupil = pupilIndex_.constFind(account);
        if (pupil == pupilIndex_.cend()) {
            pupil = pupilIndex_.insert(account, s_.pupils.size());
            s_.pupils.append(PupilStatistics{});
            s_.pupils.back().account = account;
            missedOfPupil_.append(QHash<qsizetype, int>{});
        }
        return *pupil;
    }

    void addAnswers(const TicketRecord& r, qsizetype pupil)
    {
        auto ticket = ticketIndex_.constFind(r.ticketFile);
        if (ticket == ticketIndex_.cend()) {
            ticket = ticketIndex_.insert(r.ticketFile, ticketIndex_.size());
            taskOfSlot_.resize(taskOfSlot_.size() + 10, -1);
        }
        for (int n = 1; n <= 10; ++n) {
            const RecordedAnswer& a = r.tasks[size_t(n - 1)];
            // A task without an answer counts neither as answered nor as wrong, and gets no entry
            // if no record answers it.
            if (!a.answered())
                continue;
            // Task 3 of the file with index 2 has slot 2 * 10 + 3 - 1 = 22. The reference stays
            // valid because slots are added only before the loop, and writing through it records a
            // new task's place.
            qsizetype& place = taskOfSlot_[size_t(*ticket * 10 + n - 1)];
            if (place < 0) {
                place = s_.tasks.size();
                s_.tasks.append(TaskStatistics{});
                s_.tasks.back().task = {r.ticketFile, n};
            }
            TaskStatistics& t = s_.tasks[place];
            ++t.answered;
            t.rightVariant = a.right;
            if (a.wrong()) {
                ++t.wrong;
                ++t.wrongChoices[size_t(a.chosen - 1)];
                ++missedOfPupil_[pupil][place];
            }
        }
    }

    void finishPupil(PupilStatistics& p, const QHash<qsizetype, int>& missed) const
    {
        qint64 right = 0;
        for (const ScorePoint& point : std::as_const(p.scores))
            right += point.right;
        p.averageScore = p.ended == 0 ? 0 : double(right) / p.ended;
        for (auto it = missed.cbegin(); it != missed.cend(); ++it)
            p.missed.append({s_.tasks.at(it.key()).task, it.value()});
        // The hash yields its entries in no fixed order, so ties are settled by ticket and number.
        // The sort must come before the cut to MissedShown.
        std::sort(p.missed.begin(), p.missed.end(), [](const MissedTask& a, const MissedTask& b) {
            return a.times != b.times ? a.times > b.times : taskBefore(a.task, b.task);
        });
        if (p.missed.size() > ResultsStatistics::MissedShown)
            p.missed.resize(ResultsStatistics::MissedShown);
    }

    ResultsStatistics& s_;
    QHash<QString, qsizetype> ticketIndex_;
    std::vector<qsizetype> taskOfSlot_;
    QHash<QString, qsizetype> pupilIndex_;
    QList<QHash<qsizetype, int>> missedOfPupil_; // place in s.tasks, times
    int ended_ = 0;
    qint64 endedRight_ = 0;
};

} // namespace

int TaskStatistics::mostChosenWrong() const
{
    // max_element gives the first of equal maxima: the counts 0, 2, 0, 2, 0 yield variant 2.
    const auto most = std::max_element(wrongChoices.begin(), wrongChoices.end());
    return *most == 0 ? 0 : int(most - wrongChoices.begin()) + 1;
}

ResultsStatistics ResultsStatistics::of(const QList<TicketRecord>& records)
{
    ResultsStatistics s;
    s.records = int(records.size());
    if (records.isEmpty())
        return s;
    // Taken from the ends of the list without a search, so the records must already be in the
    // order of their time.
    s.first = records.front().time;
    s.last = records.back().time;

    Tally tally(s);
    for (const TicketRecord& r : records)
        tally.add(r);
    tally.finish();
    return s;
}

} // namespace dorvela
