#pragma once

#include "quiz/TicketRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

namespace dorvela {

// A task as the journal tells it apart: its ticket file and its number (1
// to 10) in the ticket.
struct TaskId {
    QString ticket;
    int number = 0;

    bool operator==(const TaskId&) const = default;
};

// How one task was answered over the records.
struct TaskStatistics {
    TaskId task;
    int answered = 0;
    int wrong = 0;
    int rightVariant = 0;               // the right variant as last recorded
    std::array<int, 5> wrongChoices{}; // how often each variant was chosen wrongly

    // Wrong answers in percent of the answers, rounded; 0 when none.
    int wrongPercent() const { return answered == 0 ? 0 : (wrong * 100 + answered / 2) / answered; }
    // The variant chosen wrongly most often (the lower on a tie); 0 when none.
    int mostChosenWrong() const;
};

// A missed task of a pupil and how often it was missed.
struct MissedTask {
    TaskId task;
    int times = 0;
};

// One ticket's score on the pupil's line.
struct ScorePoint {
    QDateTime time;
    int right = 0;
};

// One pupil (account) over the records.
struct PupilStatistics {
    QString account;
    int tickets = 0;           // every record
    int ended = 0;             // all answered or out of time
    double averageScore = 0;   // right answers per ended ticket; 0 when none ended
    QList<ScorePoint> scores;  // the ended tickets, oldest first
    QList<MissedTask> missed;  // the tasks missed most often, most first (at most MissedShown)
};

// How the tickets ended, the way the teacher counts them: Escape and the
// third F10 are both "left".
struct EndCounts {
    int finished = 0;
    int timeOut = 0;
    int left = 0;
    int interrupted = 0;

    int total() const { return finished + timeOut + left + interrupted; }
    bool operator==(const EndCounts&) const = default;
};

// The figures the teacher's views and report show of a list of records
// (in the order of their time).
struct ResultsStatistics {
    static constexpr int MissedShown = 3;

    int records = 0;
    QDateTime first;
    QDateTime last;
    EndCounts ends;
    double averageScore = 0;          // of the tickets that ended
    QList<TaskStatistics> tasks;      // most often wrong first (by share, then count, then name)
    QList<PupilStatistics> pupils;    // by account name

    static ResultsStatistics of(const QList<TicketRecord>& records);
};

} // namespace dorvela
