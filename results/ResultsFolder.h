#pragma once

#include "quiz/TicketRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dorvela {

// A sign on one journal file that someone other than its account's quiz may
// have written it: its chain of records broken, others able to write it, an
// owner that is not its account, or a damaged copy the quiz set aside.
struct JournalFileWarning {
    QString file; // the file's name in the folder
    QString text; // what was found, a sentence of its own
};

// What reading a results folder found.
struct ResultsRead {
    QList<TicketRecord> records; // every record once, in the order of their time
    QStringList warnings;         // skipped lines "file:line: why", a folder without its marker, and every file warning
    QList<JournalFileWarning> fileWarnings; // the files someone else may have written, also in warnings
    QStringList notes;            // told once a read: the records written before records were linked
    QStringList errors;           // files or folders that could not be read, entries that are no files
    int duplicates = 0;           // records met again (delivered twice) and counted once
};

// How much the reader takes on at once: files are parsed in pieces of
// chunkBytes side by side; a line longer than lineBytes is skipped; after
// warningsShown warnings of one kind the rest are only counted.
struct ReadLimits {
    qint64 chunkBytes = qint64(2) << 20;
    qint64 lineBytes = qint64(64) << 10;
    int warningsShown = 50;
};

// Reads every journal file (*.jsonl) of the folder: one a computer and
// account (<account>@<computer>.jsonl). Files are read a piece at a time,
// never whole. Each file is checked for what another hand leaves (see
// JournalFileWarning): a break in the chain of its records' links (see
// FirstRecordLink), a mode that lets others write it, an owner that is not
// the account of its name (unless every file shows one owner, as a share
// mounted for one user does); records written before they were linked are
// counted in one of Notes. A copy the quiz set aside as damaged
// (DamagedJournalInfix) is named, never counted. Only regular files are
// opened: a link, pipe, folder or device of that name is named in Errors
// and left alone. A line that is not a whole, consistent record is skipped
// with a warning, and so is a last line cut short by an interrupted write.
// A record whose id was met before is dropped: silently (counted in
// Duplicates) when it is the same record, with a warning naming both places
// when it is not. Progress, when given, is told the bytes parsed so far and
// the bytes of all files as each piece is done, from the threads that parse
// them.
using ReadProgress = std::function<void(qint64 done, qint64 total)>;
ResultsRead readResultsFolder(const QString& folder, const ReadLimits& limits = {},
                              const ReadProgress& progress = {});

// Why a parsed record cannot be true (its counts disagree with its answers,
// a finished ticket with a task left, time beyond the ticket's, a variant
// out of range); empty when it is consistent.
QString recordInconsistency(const TicketRecord& record);

// The folder holds the marker file (a regular file, not a link) that lets
// the quiz write there.
bool isMarkedResultsFolder(const QString& folder);

// Makes the folder (with its parents) when missing and puts the marker file
// in it, never through a link planted at the marker's name. Done says what
// was done; false with the reason in why.
bool initResultsFolder(const QString& folder, QString& done, QString& why);

// Which records a command looks at: dates inclusive, in the computer's own
// time; names exact. Empty parts match everything.
struct RecordFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString computer;
    QString account;
    QString ticket; // the ticket file's name

    bool matches(const TicketRecord& record) const;
};

QList<TicketRecord> filtered(const QList<TicketRecord>& records, const RecordFilter& filter);

} // namespace dorvela
