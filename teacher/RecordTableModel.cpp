/*
 * Shows ticket records as a flat table through a list of places: the records keep the order they
 * came in, and order_ tells which record stands in a row. Both setRecords and sort end in
 * sortRecords, which rebuilds order_ from the remembered column and direction, and data reads
 * through it. order_ must have one entry for each record, or data would reach past its end.
 */
#include "teacher/RecordTableModel.h"

#include "results/DisplayText.h"
#include "toolkit/TimeText.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace dorvela {

namespace {

// The order here is the order on screen: the titles in headerData follow it, and the columns from
// Right on are the ones aligned as numbers.
enum Column { Date, Time, Computer, Account, Ticket, End, Right, Wrong, Spent, ColumnCount };

} // namespace

void RecordTableModel::setRecords(QList<TicketRecord> records)
{
    // The reset spans both steps, so that no view asks for a row while order_ still belongs to the
    // old records.
    beginResetModel();
    records_ = std::move(records);
    sortRecords();
    endResetModel();
}

void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Kept for setRecords, which sorts new records the same way.
    sortColumn_ = column;
    sortOrder_ = order;
    sortRecords();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RecordTableModel::sortRecords()
{
    // The records stay where they are; their places are sorted.
    order_.resize(size_t(records_.size()));
    // Starting from 0, 1, 2… and not from the last sort makes equal records fall back to the order
    // given.
    std::iota(order_.begin(), order_.end(), qsizetype(0));
    // Keys are stored by a record's place, so the numbers in order_ index them directly. The decay
    // turns a returned reference into a value a vector can hold.
    auto by = [this](auto key) {
        // Each record's key is taken once: the instant of a local time is a
        // time-zone conversion.
        std::vector<std::decay_t<decltype(key(records_.front()))>> keys;
        keys.reserve(order_.size());
        for (const TicketRecord& r : std::as_const(records_))
            keys.push_back(key(r));
        const bool ascending = sortOrder_ == Qt::AscendingOrder;
        // Descending swaps the operands instead of reversing the result, so ties keep their order
        // both ways: keys 2, 5, 2 give places 0, 2, 1 ascending and 1, 0, 2 descending.
        std::stable_sort(order_.begin(), order_.end(), [&](qsizetype a, qsizetype b) {
            return ascending ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(b)] < keys[size_t(a)];
        });
    };
    switch (sortColumn_) {
    case Date:
    case Time:
        // Both columns sort by the full instant, so the time column does not group equal hours of
        // different days.
        return by([](const TicketRecord& r) { return r.time.toMSecsSinceEpoch(); });
    case Computer:
        return by([](const TicketRecord& r) -> const QString& { return r.computer; });
    case Account:
        return by([](const TicketRecord& r) -> const QString& { return r.account; });
    case Ticket:
        return by([](const TicketRecord& r) -> const QString& { return r.ticketFile; });
    case End:
        // Goes by the enumerator's number, not by the words endTitle shows.
        return by([](const TicketRecord& r) { return int(r.end); });
    case Right:
        return by([](const TicketRecord& r) { return r.right; });
    case Wrong:
        return by([](const TicketRecord& r) { return r.wrong; });
    case Spent:
        return by([](const TicketRecord& r) { return r.seconds; });
    default:
        return;
    }
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records_.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= records_.size())
        return {};
    const TicketRecord& r = records_.at(order_[size_t(index.row())]);
    if (role == Qt::TextAlignmentRole && index.column() >= Right)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Date:
        return r.time.date().toString(QStringLiteral("dd.MM.yyyy"));
    case Time:
        return r.time.time().toString(QStringLiteral("HH:mm"));
    case Computer:
        return DisplayText::plain(r.computer);
    case Account:
        return DisplayText::plain(r.account);
    case Ticket:
        return DisplayText::plain(r.ticketFile);
    case End:
        return endTitle(r.end);
    case Right:
        return r.right;
    case Wrong:
        return r.wrong;
    case Spent:
        return formatMinSec(r.seconds);
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Marked for translation here and looked up by tr at each call.
    static const char* const titles[ColumnCount] = {
        QT_TR_NOOP("Дата"),      QT_TR_NOOP("Время"), QT_TR_NOOP("Компьютер"), QT_TR_NOOP("Ученик"),   QT_TR_NOOP("Билет"),
        QT_TR_NOOP("Окончание"), QT_TR_NOOP("Верно"), QT_TR_NOOP("Неверно"),   QT_TR_NOOP("Затрачено")};
    return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

QString RecordTableModel::endTitle(TicketEnd end)
{
    switch (end) {
    case TicketEnd::Finished:
        return tr("закончен");
    case TicketEnd::TimeOut:
        return tr("время вышло");
    case TicketEnd::Escape:
        return tr("покинут (Escape)");
    case TicketEnd::F10:
        return tr("покинут (F10)");
    case TicketEnd::Interrupted:
        return tr("прерван");
    }
    // Reached by a value outside the enumerators; with no default label, a compiler can warn of
    // one left out above.
    return {};
}

} // namespace dorvela
