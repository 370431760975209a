#pragma once

#include "quiz/TicketRecord.h"

#include <QAbstractTableModel>
#include <QList>

#include <vector>

namespace dorvela {

// The records as a table: date, time, computer, pupil, ticket, end, right,
// wrong, time spent. The model sorts itself (the instant for the date and
// time, numbers for the counts, names as text), records that compare equal
// in the order given, so that a filtering proxy over it never has to
// sort a hundred thousand rows through their displayed values.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The records, in the order of the last sort.
    void setRecords(QList<TicketRecord> records);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // How a ticket ended, in the teacher's words.
    static QString endTitle(TicketEnd end);

private:
    void sortRecords();

    QList<TicketRecord> records_;
    std::vector<qsizetype> order_; // the records' places, row by row
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

} // namespace dorvela
