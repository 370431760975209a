#pragma once

#include "quiz/Task.h"

#include <QList>
#include <QString>

namespace dorvela {

// A ticket: its tasks in the order of the ticket file's No column, and the
// bare name of the file they came from.
struct Ticket {
    // The tasks a ticket asks; a file with fewer gives no ticket to start,
    // rows beyond them are never asked.
    static constexpr int TaskCount = 10;

    QString file;
    QList<Task> tasks; // at most TaskCount

    // Task n, counted from 1; an empty task for a number without a task.
    const Task& task(int n) const
    {
        static const Task none;
        return n >= 1 && n <= tasks.size() ? tasks.at(n - 1) : none;
    }
};

} // namespace dorvela
