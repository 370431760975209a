#include "teacher/TicketModel.h"

#include "quiz/Ticket.h"

#include <QUndoStack>

namespace dorvela {

namespace {

// One edit of one field of one task; typing into the same text merges.
class FieldEdit : public QUndoCommand {
public:
    FieldEdit(TicketModel& model, int task, TaskField field, QString before, QString after)
        : model_(model)
        , task_(task)
        , field_(field)
        , before_(std::move(before))
        , after_(std::move(after))
    {
        setText(TicketModel::tr("Изменение"));
    }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const FieldEdit*>(other);
        if (next->task_ != task_ || next->field_ != field_ || taskColumn(field_).kind == TaskColumn::Kind::Picture)
            return false;
        after_ = next->after_;
        return true;
    }
    void undo() override { model_.apply(task_, field_, before_); }
    void redo() override { model_.apply(task_, field_, after_); }

private:
    TicketModel& model_;
    int task_;
    TaskField field_;
    QString before_;
    QString after_;
};

} // namespace

TicketModel::TicketModel(QObject* parent)
    : QAbstractTableModel(parent)
    , undo_(new QUndoStack(this))
{
}

void TicketModel::setDocument(TicketDocument document)
{
    beginResetModel();
    document_ = std::move(document);
    undo_->clear();
    endResetModel();
}

void TicketModel::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

int TicketModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TaskFieldCount;
}

int TicketModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Ticket::TaskCount;
}

QModelIndex TicketModel::indexOf(int task, TaskField field) const
{
    return index(int(field), task - 1);
}

QString TicketModel::value(int task, TaskField field) const
{
    if (task < 1 || task > document_.tasks.size())
        return {};
    return taskColumn(field).value(document_.tasks.at(task - 1));
}

QVariant TicketModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TaskColumn& column = taskColumns()[size_t(index.row())];
    const QString stored = value(index.column() + 1, column.field);
    if (role == Qt::DisplayRole && column.kind == TaskColumn::Kind::Picture)
        return stored.trimmed().isEmpty() ? tr("нет") : stored.trimmed();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (column.isText())
        return stored;
    return stored.toLongLong();
}

bool TicketModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    return edit(index.column() + 1, TaskField(index.row()), value.toString());
}

bool TicketModel::edit(int task, TaskField field, const QString& value)
{
    if (readOnly_ || task < 1 || task > document_.tasks.size())
        return false;
    const QString before = this->value(task, field);
    if (before != value)
        undo_->push(new FieldEdit(*this, task, field, before, value));
    return true;
}

void TicketModel::apply(int task, TaskField field, const QString& value)
{
    while (document_.tasks.size() < task) {
        Task t;
        t.no = document_.tasks.size() + 1;
        document_.tasks << t;
    }
    taskColumn(field).setValue(document_.tasks[task - 1], value);
    const QModelIndex changed = indexOf(task, field);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    emit applied(task, field);
}

Qt::ItemFlags TicketModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return readOnly_ || index.column() >= document_.tasks.size() ? flags : flags | Qt::ItemIsEditable;
}

QVariant TicketModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return tr("Задание %1").arg(section + 1);
    return section >= 0 && section < TaskFieldCount ? taskColumns()[size_t(section)].columnName() : QVariant();
}

QString TicketModel::addPicture(const QString& file, PictureRole role, PictureFit fit, QString& error)
{
    return document_.addPicture(file, role, fit, error);
}

QString TicketModel::addVariantStrip(const QStringList& files, PictureFit fit, QString& error)
{
    return document_.addVariantStrip(files, fit, error);
}

} // namespace dorvela
