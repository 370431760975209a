#pragma once

#include <QString>

// Why a ticket cannot start from the ticket file, as far as it can be known.
enum class TTicketFileProblem {
    None,                   // opened, with at least ten tasks
    Missing,                // no file of that name in the application folder (a folder of that name included)
    Unreadable,             // there, but the program may not read it
    NotEncrypted,           // a database without a password, not a ticket file
    WrongPasswordOrDamaged, // the engine cannot tell these apart (see below)
    Damaged,                // cannot be a ticket file whatever the password
    TooFewTasks,            // opened, but with fewer than ten tasks
};

// The tasks of one ticket.
constexpr int TasksOfATicket = 10;

// What the bytes of a file that the engine refused to open say. An
// encrypted database is whole pages of what looks like random bytes, and
// the engine reports "file is not a database" both for a wrong password and
// for a damaged first page; only what the file shows without the key is
// told apart: no file, no right to read it, an empty file or one that is no
// whole number of pages (damaged), a plain database header (not encrypted).
// Anything else is WrongPasswordOrDamaged.
TTicketFileProblem ProblemOfRefusedFile(const QString& path);

// The message for the teacher naming the file (a bare file name), in the
// words of the program's other messages; empty for None.
QString TicketFileProblemMessage(const QString& fileName, TTicketFileProblem problem);

// The reason as the log says it.
const char* TicketFileProblemLogText(TTicketFileProblem problem);
