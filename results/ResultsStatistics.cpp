#include "results/ResultsStatistics.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace dorvela {

namespace {

bool endedTicket(const TicketRecord& record)
{
    return record.end == TicketEnd::Finished || record.end == TicketEnd::TimeOut;
}

bool taskBefore(const TaskId& a, const TaskId& b)
{
    return a.ticket != b.ticket ? a.ticket < b.ticket : a.number < b.number;
}

} // namespace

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
    s.first = records.front().time;
    s.last = records.back().time;

    // Names are looked up once a record: a ticket file's tasks are slots
    // 10 * ticket + number - 1 of taskOfSlot, which gives their place in
    // s.tasks (-1 while not met).
    QHash<QString, qsizetype> ticketIndex;
    std::vector<qsizetype> taskOfSlot;
    QHash<QString, qsizetype> pupilIndex;
    QList<QHash<qsizetype, int>> missedOfPupil; // place in s.tasks, times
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
            pupil = pupilIndex.insert(r.account, s.pupils.size());
            s.pupils.append(PupilStatistics{});
            s.pupils.back().account = r.account;
            missedOfPupil.append(QHash<qsizetype, int>{});
        }
        PupilStatistics& p = s.pupils[*pupil];
        ++p.tickets;
        if (endedTicket(r)) {
            ++ended;
            endedRight += r.right;
            ++p.ended;
            p.scores.append({r.time, r.right});
        }
        auto ticket = ticketIndex.constFind(r.ticketFile);
        if (ticket == ticketIndex.cend()) {
            ticket = ticketIndex.insert(r.ticketFile, ticketIndex.size());
            taskOfSlot.resize(taskOfSlot.size() + 10, -1);
        }
        for (int n = 1; n <= 10; ++n) {
            const RecordedAnswer& a = r.tasks[size_t(n - 1)];
            if (!a.answered())
                continue;
            qsizetype& place = taskOfSlot[size_t(*ticket * 10 + n - 1)];
            if (place < 0) {
                place = s.tasks.size();
                s.tasks.append(TaskStatistics{});
                s.tasks.back().task = {r.ticketFile, n};
            }
            TaskStatistics& t = s.tasks[place];
            ++t.answered;
            t.rightVariant = a.right;
            if (a.wrong()) {
                ++t.wrong;
                ++t.wrongChoices[size_t(a.chosen - 1)];
                ++missedOfPupil[*pupil][place];
            }
        }
    }
    s.averageScore = ended == 0 ? 0 : double(endedRight) / ended;

    for (qsizetype i = 0; i < s.pupils.size(); ++i) {
        PupilStatistics& p = s.pupils[i];
        qint64 right = 0;
        for (const ScorePoint& point : std::as_const(p.scores))
            right += point.right;
        p.averageScore = p.ended == 0 ? 0 : double(right) / p.ended;
        for (auto it = missedOfPupil[i].cbegin(); it != missedOfPupil[i].cend(); ++it)
            p.missed.append({s.tasks.at(it.key()).task, it.value()});
        std::sort(p.missed.begin(), p.missed.end(), [](const MissedTask& a, const MissedTask& b) {
            return a.times != b.times ? a.times > b.times : taskBefore(a.task, b.task);
        });
        if (p.missed.size() > MissedShown)
            p.missed.resize(MissedShown);
    }
    // The pupils' missed tasks were found by their places in s.tasks: the
    // tasks are put in order only now.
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

    std::sort(s.pupils.begin(), s.pupils.end(),
              [](const PupilStatistics& a, const PupilStatistics& b) { return a.account < b.account; });
    return s;
}

} // namespace dorvela
