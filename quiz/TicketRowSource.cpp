/*
 * Trims text read from the current ticket row by narrowing two indexes past blanks, so text of
 * blanks alone becomes empty.
 */
#include "quiz/TicketRowSource.h"

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString TrimmedColumn(const TTicketRowSource& rows, const QString& column)
{
    return TrimBlanks(rows.ColumnText(column));
}
