#pragma once

#include "quiz/Task.h"
#include "quiz/TicketPictures.h"

#include <QList>
#include <QString>

#include <memory>

namespace dorvela {

// A ticket: its tasks in the order of the ticket file's No column, the
// bare name of the file they came from and the pictures it carries.
struct Ticket {
    // The tasks a ticket asks; a file with fewer gives no ticket to start,
    // rows beyond them are never asked.
    static constexpr int TaskCount = 10;

    QString file;
    QList<Task> tasks; // at most TaskCount
    // The pictures the file carries for the screen's tier; none (or null)
    // when it carries none, and every picture then comes from FORM.*.
    std::shared_ptr<const TicketPictures> pictures;

    // Task n, counted from 1; an empty task for a number without a task.
    const Task& task(int n) const
    {
        static const Task none;
        return n >= 1 && n <= tasks.size() ? tasks.at(n - 1) : none;
    }
};

} // namespace dorvela
