/*
 * Gathers the figures of a list of records into one result: how tickets ended, average scores, and
 * tallies by task and by pupil. One pass fills the lists of tasks and pupils, helped by hashes
 * that map a task or an account to its place in them; a second step averages, sorts and shortens.
 * Those places hold only until the lists are sorted, so nothing may look them up afterwards.
 */
#include "ResultsStatistics.h"

#include <QHash>

#include <algorithm>

namespace dorvela {

namespace {

bool endedTicket(const TicketRecord& record)
{
    return record.end == TicketEnd::Finished || record.end == TicketEnd::TimeOut;
}

// Numbers compare as numbers, so task 2 comes before task 10 of the same ticket file.
bool taskBefore(const TaskId& a, const TaskId& b)
{
    return a.ticket != b.ticket ? a.ticket < b.ticket : a.number < b.number;
}

} // namespace

size_t qHash(const TaskId& id, size_t seed)
{
    return qHashMulti(seed, id.ticket, id.number);
}

// The first of equal maxima wins, so a tie goes to the lowest variant: counts that begin 0, 3, 3
// with nothing higher give 2. A result of 0 means that no wrong variant was counted.
int TaskStatistics::mostChosenWrong() const
{
    const auto most = std::max_element(wrongChoices.begin(), wrongChoices.end());
    return *most == 0 ? 0 : int(most - wrongChoices.begin()) + 1;
}

ResultsStatistics ResultsStatistics::of(const QList<TicketRecord>& records)
{
    ResultsStatistics s;
    s.records = int(records.size());
    if (records.isEmpty())
        return s;
    // The records are not sorted here, so these are the earliest and latest times only if the list
    // comes in order of time.
    s.first = records.front().time;
    s.last = records.back().time;

    QHash<TaskId, qsizetype> taskIndex;
    QHash<QString, qsizetype> pupilIndex;
    QList<QHash<TaskId, int>> missedOfPupil;
    int ended = 0;
    qint64 endedRight = 0;
    for (const TicketRecord& r : records) {
        switch (r.end) {
        case TicketEnd::Finished:
            ++s.ends.finished;
            break;
        case TicketEnd::TimeOut:
            ++s.ends.timeOut;
            break;
        case TicketEnd::Escape:
        case TicketEnd::F10:
            ++s.ends.left;
            break;
        case TicketEnd::Interrupted:
            ++s.ends.interrupted;
            break;
        }
        auto pupil = pupilIndex.constFind(r.account);
        if (pupil == pupilIndex.cend()) {
            // The size before the append is the index of the element about to be added.
            // missedOfPupil grows in the same step, so one index serves both lists.
            pupil = pupilIndex.insert(r.account, s.pupils.size());
            s.pupils.append(PupilStatistics{});
            s.pupils.back().account = r.account;
            missedOfPupil.append(QHash<TaskId, int>{});
        }
        PupilStatistics& p = s.pupils[*pupil];
        ++p.tickets;
        if (endedTicket(r)) {
            ++ended;
            endedRight += r.right;
            ++p.ended;
            p.scores.append({r.time, r.right});
        }
        for (int n = 1; n <= 10; ++n) {
            const RecordedAnswer& a = r.tasks[size_t(n - 1)];
            if (!a.answered())
                continue;
            const TaskId id{r.ticketFile, n};
            auto task = taskIndex.constFind(id);
            if (task == taskIndex.cend()) {
                task = taskIndex.insert(id, s.tasks.size());
                s.tasks.append(TaskStatistics{});
                s.tasks.back().task = id;
            }
            TaskStatistics& t = s.tasks[*task];
            ++t.answered;
            t.rightVariant = a.right;
            if (a.wrong()) {
                ++t.wrong;
                // Variants count from 1 and the array from 0, so a wrong choice must lie between 1
                // and the array's size.
                ++t.wrongChoices[size_t(a.chosen - 1)];
                ++missedOfPupil[*pupil][id];
            }
        }
    }
    s.averageScore = ended == 0 ? 0 : double(endedRight) / ended;

    std::sort(s.tasks.begin(), s.tasks.end(), [](const TaskStatistics& a, const TaskStatistics& b) {
        // Shares compared exactly: a.wrong / a.answered against b's.
        const qint64 left = qint64(a.wrong) * b.answered;
        const qint64 right = qint64(b.wrong) * a.answered;
        if (left != right)
            return left > right;
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        return taskBefore(a.task, b.task);
    });

    // This has to run before the pupils are sorted, because missedOfPupil still follows the order
    // in which accounts were first met.
    for (qsizetype i = 0; i < s.pupils.size(); ++i) {
        PupilStatistics& p = s.pupils[i];
        qint64 right = 0;
        for (const ScorePoint& point : std::as_const(p.scores))
            right += point.right;
        p.averageScore = p.ended == 0 ? 0 : double(right) / p.ended;
        for (auto it = missedOfPupil[i].cbegin(); it != missedOfPupil[i].cend(); ++it)
            p.missed.append({it.key(), it.value()});
        std::sort(p.missed.begin(), p.missed.end(), [](const MissedTask& a, const MissedTask& b) {
            return a.times != b.times ? a.times > b.times : taskBefore(a.task, b.task);
        });
        // Cutting after the sort keeps the tasks missed most often.
        if (p.missed.size() > MissedShown)
            p.missed.resize(MissedShown);
    }
    std::sort(s.pupils.begin(), s.pupils.end(),
              [](const PupilStatistics& a, const PupilStatistics& b) { return a.account < b.account; });
    return s;
}

} // namespace dorvela
