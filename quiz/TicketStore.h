#pragma once

#include "quiz/Ticket.h"

#include <QCoreApplication>
#include <QString>

namespace dorvela {

class Settings;

// The ticket store: the ticket file of the application folder or the
// ticket folder (Tickets.dbs unless the TicketDatabase setting names
// another), read with the TicketDatabasePassword setting into a Ticket,
// with the pictures it carries for one tier. Until a file is read the
// ticket has no tasks, and every task of it reads empty.
class TicketStore {
    Q_DECLARE_TR_FUNCTIONS(TicketStore)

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
        NotPlayable,            // ten tasks read, but not each of them whole (TicketReadiness)
        Draft,                  // a teacher's draft, or only the draft of the ticket file there
    };

    // Reads the ticket file of the application folder folder (with its
    // trailing separator), chosen and read with settings. Text values longer than a screen
    // can show are cut here (cappedTicketText), and every value is trimmed.
    // A missing file changes nothing at all. Any later failure (wrong
    // password, damaged file, no table) leaves no tasks. A ticket whose ten
    // tasks are not each whole (TicketReadiness, with the pictures of the
    // tier set) keeps them but gives none to start, as fewer than ten do; a
    // teacher's draft (isDraftTicketFile) is never read. Each failure leaves
    // one line in the dorvela.tickets log, and problem() keeps why no ticket
    // can start. Calling it again reads everything again, from the same
    // file. Touches no state but this store's and, for the TicketDatabase
    // value "*", the turn in settings.
    void open(const QString& folder, Settings& settings);

    // Before the first opening: the ticket folder (TicketFolder, with its
    // trailing separator) whose files the store also takes, and the layout
    // tier whose pictures it reads from the file (none without it).
    void setTicketFolder(const QString& folder) { ticketFolder_ = folder; }
    void setPictureTier(int tier) { pictureTier_ = tier; }
    // Where the file of a bare name is: in the application folder, else in
    // the ticket folder (a regular file there, or a link to one in that same
    // folder; nothing a link leads elsewhere); the application folder's
    // path when in neither.
    QString pathOf(const QString& appFolder, const QString& name) const;
    // The ticket files of the ticket folder (*.dbs that pathOf takes there),
    // by name.
    QStringList ticketFolderFiles() const;

    // The ticket read; no tasks before the first good opening and after a
    // failed one, fewer than ten when the file holds fewer.
    const Ticket& ticket() const { return ticket_; }

    // The bare name of the ticket file: chosen by the first opening from the
    // TicketDatabase setting (chooseTicketFile), which for "*" also stores
    // the turn for the next start; empty before the first opening.
    const QString& fileName() const { return fileName_; }

    // Why the last opening gives no ticket of ten tasks; None after a good
    // opening and before the first.
    Problem problem() const { return problem_; }
    // The teacher's message for problem(), naming the file; empty for None.
    QString problemMessage() const;

    // Reads the ticket file at path with the password: its tasks (the first
    // ten rows only, cut and trimmed as above) and its name into ticket, which is
    // left alone when the ticket table cannot be read. detail, when given,
    // receives the engine's reason for the log. With a pictureTier (0 to 6)
    // the pictures the file carries for that tier and the ten tasks show
    // (shownPictureNames) come too, no other; a picture table
    // that cannot be read leaves a line in the log and no pictures, and the
    // ticket goes on without them. Touches no setting.
    static Problem read(const QString& path, const QString& password, Ticket& ticket,
                        QString* detail = nullptr, int pictureTier = -1);

private:
    // The path of a bare name in the ticket folder as pathOf takes it there;
    // empty when it takes none.
    QString inTicketFolder(const QString& name) const;
    void setProblem(Problem problem, const QString& path, const QString& detail = {});

    Ticket ticket_;
    bool tableRead_ = false; // the last opening read the ticket table
    QString fileName_;
    QString path_;
    QString ticketFolder_;
    int pictureTier_ = -1;
    Problem problem_ = Problem::None;
    QString shortfall_; // what keeps the ticket from being played, for NotPlayable
};

} // namespace dorvela
