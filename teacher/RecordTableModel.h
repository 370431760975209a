#pragma once

#include "quiz/TicketRecord.h"

#include <QAbstractTableModel>
#include <QList>

namespace dorvela {

// The records as a table: date, time, computer, pupil, ticket, end, right,
// wrong, time spent. SortRole gives each cell's value to sort by (the
// instant for the date and time, numbers for the counts).
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(QList<TicketRecord> records);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // How a ticket ended, in the teacher's words.
    static QString endTitle(TicketEnd end);

private:
    QList<TicketRecord> records_;
};

} // namespace dorvela
