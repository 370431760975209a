#pragma once

#include <QString>
#include <cstdint>

// The rows of the ticket query as the ticket logic and the ticket screen see
// them: one current row for the whole program, moved only when a task is
// shown, and columns read from it by name.
class TTicketRowSource {
public:
    virtual ~TTicketRowSource() = default;

    // Rows of the query result; 0 while the query is closed.
    virtual int RowCount() const = 0;

    // Makes row n (counted from 1) the current row. A number outside
    // 1..RowCount leaves no current row.
    virtual void GoToRow(int n) = 0;

    // The current row's column as stored (the caller trims it). An empty or
    // null value, an unknown column, no current row or a closed query all
    // read as empty text.
    virtual QString ColumnText(const QString& column) const = 0;

    // The current row's column as a number; 0 in the cases where
    // ColumnText gives empty text, and for a value that is not a number.
    virtual int64_t ColumnInteger(const QString& column) const = 0;
};

// Text with the blanks (and any other character up to U+0020) removed from
// both ends, as every value read from the ticket file is used.
QString TrimBlanks(const QString& text);

// The current row's column, trimmed.
QString TrimmedColumn(const TTicketRowSource& rows, const QString& column);
