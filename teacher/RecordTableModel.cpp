#include "RecordTableModel.h"

#include "toolkit/TimeText.h"

#include <utility>

namespace dorvela {

namespace {

enum Column { Date, Time, Computer, Account, Ticket, End, Right, Wrong, Spent, ColumnCount };

} // namespace

void RecordTableModel::setRecords(QList<TicketRecord> records)
{
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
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
    const TicketRecord& r = records_.at(index.row());
    if (role == SortRole) {
        switch (index.column()) {
        case Date:
        case Time:
            return r.time.toMSecsSinceEpoch();
        case Right:
            return r.right;
        case Wrong:
            return r.wrong;
        case Spent:
            return r.seconds;
        default:
            break;
        }
        role = Qt::DisplayRole;
    }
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
        return r.computer;
    case Account:
        return r.account;
    case Ticket:
        return r.ticketFile;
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
    static const char16_t* const titles[ColumnCount] = {u"Дата",  u"Время",  u"Компьютер", u"Ученик", u"Билет",
                                                         u"Окончание", u"Верно", u"Неверно", u"Затрачено"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[section]) : QVariant();
}

QString RecordTableModel::endTitle(TicketEnd end)
{
    switch (end) {
    case TicketEnd::Finished:
        return QStringLiteral("закончен");
    case TicketEnd::TimeOut:
        return QStringLiteral("время вышло");
    case TicketEnd::Escape:
        return QStringLiteral("покинут (Escape)");
    case TicketEnd::F10:
        return QStringLiteral("покинут (F10)");
    case TicketEnd::Interrupted:
        return QStringLiteral("прерван");
    }
    return {};
}

} // namespace dorvela
