/*
 * Holds the ticket being edited and turns the teacher's changes to its tasks into undo commands. A
 * single value goes from setData() or edit() into a FieldEdit, whose redo() calls apply(); whole
 * tasks go through replaceTasks() into a TasksEdit, whose redo() calls applyTasks().
 * QUndoStack::push() runs redo() at once, so the methods that push do not write the values
 * themselves. Tasks are numbered from 1, while the list and the model's columns count from 0.
 */
#include "teacher/TicketModel.h"

#include "quiz/Ticket.h"

#include <QCoreApplication>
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
        const QString label = QCoreApplication::translate("TaskColumn", taskColumn(field).label).remove(u'&');
        setText(TicketModel::tr("%1, задание %2").arg(label).arg(task));
    }
    int id() const override { return 1; }
    // The stack offers a new command here after its redo() has run. Taking its after_ and keeping
    // this before_ makes one step of the typing: "a", "ab", "abc" undo straight back to the text
    // before "a".
    bool mergeWith(const QUndoCommand* other) override
    {
        // The cast holds because the stack offers commands of the same id() alone, and TasksEdit
        // keeps the default -1, which does not merge.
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

// Whole tasks set at once (emptied, moved, pasted): before and after by
// number; current the task shown after it, undoneOn the one shown once it
// is undone.
class TasksEdit : public QUndoCommand {
public:
    TasksEdit(TicketModel& model, QMap<int, Task> before, QMap<int, Task> after, int current, int undoneOn,
              const QString& what)
        : model_(model)
        , before_(std::move(before))
        , after_(std::move(after))
        , current_(current)
        , undoneOn_(undoneOn)
    {
        setText(what);
    }
    void undo() override
    {
        model_.applyTasks(before_);
        emit model_.tasksApplied(undoneOn_);
    }
    void redo() override
    {
        model_.applyTasks(after_);
        emit model_.tasksApplied(current_);
    }

private:
    TicketModel& model_;
    QMap<int, Task> before_;
    QMap<int, Task> after_;
    int current_;
    int undoneOn_;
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
    // The old steps hold values of the previous ticket and would write them into this one.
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
    // The columns stay at the full count when the document holds fewer tasks; value() gives those
    // columns an empty text and flags() leaves them not editable.
    return parent.isValid() ? 0 : Ticket::TaskCount;
}

QModelIndex TicketModel::indexOf(int task, TaskField field) const
{
    // The row is the number of the field, so TaskField must count in the order of taskColumns();
    // task 3 is column 2.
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
    // An empty or non-numeric text gives 0 here.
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
    // Pushing an unchanged value would add an empty step and drop the steps waiting for redo. It
    // still counts as success.
    if (before != value)
        undo_->push(new FieldEdit(*this, task, field, before, value));
    return true;
}

void TicketModel::apply(int task, TaskField field, const QString& value)
{
    // Missing tasks are made up to the one asked for: with 3 in the list and task 5 set, numbers 4
    // and 5 are appended.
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

Task TicketModel::task(int n) const
{
    return n >= 1 && n <= document_.tasks.size() ? document_.tasks.at(n - 1) : Task{};
}

void TicketModel::applyTasks(const QMap<int, Task>& tasks)
{
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        // The keys must lie within the list; replaceTasks() has checked them. The place keeps its
        // own number: values copied from task 7 into place 3 leave it No 3.
        Task& slot = document_.tasks[it.key() - 1];
        const int64_t no = slot.no;
        slot = it.value();
        slot.no = no;
        emit dataChanged(index(0, it.key() - 1), index(TaskFieldCount - 1, it.key() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

namespace {

// Leaves out No, which applyTasks() keeps from the place, so a difference there alone would make a
// step that changes nothing.
bool sameValues(const Task& a, const Task& b)
{
    return std::all_of(taskColumns().begin(), taskColumns().end(),
                       [&](const TaskColumn& c) { return c.field == TaskField::No || c.value(a) == c.value(b); });
}

} // namespace

bool TicketModel::replaceTasks(const QMap<int, Task>& after, int current, int undoneOn, const QString& what)
{
    if (readOnly_ || after.isEmpty())
        return false;
    QMap<int, Task> before;
    bool changes = false;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // One number out of range refuses the whole set, before a step is pushed.
        if (it.key() < 1 || it.key() > document_.tasks.size())
            return false;
        before.insert(it.key(), document_.tasks.at(it.key() - 1));
        // The map iterates by rising key, so last() is the task just inserted.
        changes = changes || !sameValues(it.value(), before.last());
    }
    // With no value changed there is no step, yet the signal still goes out so that a listener can
    // show current.
    if (changes)
        undo_->push(new TasksEdit(*this, before, after, current, undoneOn, what));
    else
        emit tasksApplied(current);
    return true;
}

bool TicketModel::clearTask(int n)
{
    Task empty;
    empty.rightAnswer = 1;
    return replaceTasks({{n, empty}}, n, n, tr("Очистка задания %1").arg(n));
}

bool TicketModel::moveTask(int n, int by)
{
    const int other = n + by;
    if (by == 0 || other < 1 || other > document_.tasks.size() || n < 1 || n > document_.tasks.size())
        return false;
    // For n = 4 and by = -1, places 4 and 3 swap values; task 3 is shown afterwards and task 4
    // once undone.
    return replaceTasks({{n, document_.tasks.at(other - 1)}, {other, document_.tasks.at(n - 1)}}, other, n,
                        by < 0 ? tr("Задание %1 выше").arg(n) : tr("Задание %1 ниже").arg(n));
}

bool TicketModel::pasteTask(int n, const Task& copy, const QList<CarriedPicture>& pictures)
{
    // Tested here although replaceTasks() tests it too: adoptPictures() is evaluated as its
    // argument and would run on a refused paste.
    if (readOnly_ || n < 1 || n > document_.tasks.size())
        return false;
    return replaceTasks({{n, document_.adoptPictures(copy, pictures)}}, n, n, tr("Вставка в задание %1").arg(n));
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

// Pushes no step: undoing the edit that names the picture just restores the earlier name.
QString TicketModel::addPicture(const QString& file, PictureRole role, PictureFit fit, QString& error)
{
    return document_.addPicture(file, role, fit, error);
}

QString TicketModel::addVariantStrip(const QStringList& files, PictureFit fit, QString& error)
{
    return document_.addVariantStrip(files, fit, error);
}

} // namespace dorvela
