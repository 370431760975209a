#pragma once

#include "quiz/TicketRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The teacher's views of a list of records (in the order given).

// Counts of records and ends, tickets finished, the average score of the
// tickets that ended (all answered or out of time), the tasks by share of
// wrong answers and the variants most often chosen wrongly. Tasks are told
// apart by ticket file and number.
QString SummaryText(const QList<TTicketRecord>& records);

// One line a record: date, time, computer, account, ticket file, end,
// right, wrong, time spent (mm:ss), in aligned columns under a heading.
QString ListText(const QList<TTicketRecord>& records);

// CSV (RFC 4180, CRLF) in UTF-8 with a byte order mark, so that spreadsheet
// programs keep Cyrillic: a heading, then one row a record with the chosen
// and the right variant of each task (empty when not answered).
QByteArray CsvText(const QList<TTicketRecord>& records);
