#pragma once

#include "quiz/Ticket.h"

#include <QString>

namespace dorvela {

// The ticket store: the ticket file of the application folder (Tickets.dbs
// unless the TicketDatabase setting names another), read with the
// TicketDatabasePassword setting into a Ticket. Until a file is read the
// ticket has no tasks, and every task of it reads empty.
class TicketStore {
public:
    // Why a ticket cannot start from the ticket file, as far as it can be known.
    enum class Problem {
        None,                   // read, with at least ten tasks
        Missing,                // no file of that name in the application folder (a folder of that name included)
        Unreadable,             // there, but the program may not read it
        NotEncrypted,           // a database without a password, not a ticket file
        WrongPasswordOrDamaged, // the engine cannot tell these apart
        Damaged,                // cannot be a ticket file whatever the password
        TooFewTasks,            // read, but with fewer than ten tasks
    };

    // Reads the ticket file of the application folder folder (with its
    // trailing separator). Text values longer than a screen
    // can show are cut here (CappedTicketText), and every value is trimmed.
    // A missing file changes nothing at all. Any later failure (wrong
    // password, damaged file, no table) leaves no tasks. Each failure leaves
    // one line in the dorvela.tickets log, and problem() keeps why no ticket
    // can start. Calling it again reads everything again, from the same
    // file. Touches no state but this store's.
    void open(const QString& folder);

    // The ticket read; no tasks before the first good opening and after a
    // failed one, fewer than ten when the file holds fewer.
    const Ticket& ticket() const { return ticket_; }

    // The bare name of the ticket file: chosen by the first opening from the
    // TicketDatabase setting (ChooseTicketFile), which for "*" also stores
    // the turn for the next start; empty before the first opening.
    const QString& fileName() const { return fileName_; }

    // Why the last opening gives no ticket of ten tasks; None after a good
    // opening and before the first.
    Problem problem() const { return problem_; }
    // The teacher's message for problem(), naming the file; empty for None.
    QString problemMessage() const;

    // Reads the ticket file at path with the password: its tasks (at most
    // ten, cut and trimmed as above) and its name into ticket, which is
    // left alone when the ticket table cannot be read. detail, when given,
    // receives the engine's reason for the log. Touches no setting.
    static Problem read(const QString& path, const QString& password, Ticket& ticket,
                        QString* detail = nullptr);

private:
    void setProblem(Problem problem, const QString& path, const QString& detail = {});

    Ticket ticket_;
    bool tableRead_ = false; // the last opening read the ticket table
    QString fileName_;
    Problem problem_ = Problem::None;
};

} // namespace dorvela
