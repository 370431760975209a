#pragma once

#include "quiz/TicketRecord.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What reading a results folder found.
struct TResultsRead {
    QList<TTicketRecord> Records; // every record once, in the order of their time
    QStringList Warnings;         // damaged or cut lines, skipped: "file:line: why"
    QStringList Errors;           // files or folders that could not be read
    int Duplicates = 0;           // records met again (delivered twice) and counted once
};

// Adds the records of one journal file's content to what was read; the
// name says where a warning comes from. A last line without its newline
// was cut short by an interrupted write and is skipped; so is any line that
// is not a whole record. Records whose id was seen already are skipped.
void ReadJournalData(const QByteArray& data, const QString& name, TResultsRead& read, QSet<QString>& seenIds);

// Reads every journal file (*.jsonl) of the folder, one per computer.
TResultsRead ReadResultsFolder(const QString& folder);

// Which records a command looks at: dates inclusive, in the computer's own
// time; names exact. Empty parts match everything.
struct TRecordFilter {
    std::optional<QDate> From;
    std::optional<QDate> To;
    QString Computer;
    QString Account;

    bool Matches(const TTicketRecord& record) const;
};

QList<TTicketRecord> Filtered(const QList<TTicketRecord>& records, const TRecordFilter& filter);
