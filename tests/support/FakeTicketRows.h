/*
 * Serves ticket rows from a list in memory and counts the moves between them. Rows are numbered
 * from 1.
 */
#pragma once

#include "quiz/TicketRowSource.h"

#include <QHash>
#include <QList>
#include <QString>

// Ticket rows as a test writes them; column names compare exactly.
class FakeTicketRows : public TTicketRowSource {
public:
    int RowCount() const override { return int(rows.size()); }
    void GoToRow(int n) override
    {
        current = n;
        ++moves;
    }
    QString ColumnText(const QString& column) const override
    {
        // Before the first move, beyond the last row or for an unknown column the text is empty,
        // and ColumnInteger() gives 0.
        return current >= 1 && current <= RowCount() ? rows.at(current - 1).value(column) : QString();
    }
    int64_t ColumnInteger(const QString& column) const override { return ColumnText(column).toLongLong(); }

    QList<QHash<QString, QString>> rows;
    int current = 0;
    int moves = 0;
};
