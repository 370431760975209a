#pragma once

#include "quiz/TicketRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace dorvela {

// The teacher's views of a list of records (in the order given). Names
// from the records reach the terminal only through terminalText.

// The text with every control character (C0, DEL, C1) and every mark that
// turns the direction of text shown escaped, as \x1b or \u202e, so that
// nothing read from a file can move the cursor, clear the screen or
// reorder what is shown.
QString terminalText(QStringView text);

// Counts of records and ends, tickets finished, the average score of the
// tickets that ended (all answered or out of time), the tasks by share of
// wrong answers and the variants most often chosen wrongly. Tasks are told
// apart by ticket file and number.
QString summaryText(const QList<TicketRecord>& records);

// One line a record: date, time, computer, account, ticket file, end,
// right, wrong, time spent (mm:ss), in aligned columns under a heading. A
// name longer than a column's width is cut with "…".
QString listText(const QList<TicketRecord>& records);

// CSV (RFC 4180, CRLF) in UTF-8 with a byte order mark, so that spreadsheet
// programs keep Cyrillic: a heading, then one row a record with the chosen
// and the right variant of each task (empty when not answered). A name
// that begins with = + - @, a tab or a carriage return gets a leading '
// so that spreadsheet programs take it as text, not as a formula.
QByteArray csvText(const QList<TicketRecord>& records);

// Why the printable report was not written to path, in the user's
// language: the file cannot be written (the system's reason), or nothing
// could be drawn.
QString reportNotWritten(const QString& path, const QString& reason);
QString reportNotDrawn(const QString& path);

} // namespace dorvela
