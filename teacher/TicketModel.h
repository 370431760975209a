#pragma once

#include "teacher/TicketDocument.h"

#include "quiz/Task.h"

#include <QAbstractTableModel>
#include <QMap>

QT_BEGIN_NAMESPACE
class QUndoStack;
QT_END_NAMESPACE

namespace dorvela {

// The ticket the teacher edits as a model: a row for each field of a task
// (the rows of taskColumns(), in their order), a column for each of the
// ticket's ten tasks. The form binds its widgets to the rows; every change
// of a value is a step on its undo stack.
class TicketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TicketModel(QObject* parent = nullptr);

    const TicketDocument& document() const { return document_; }
    // Shows another ticket; the steps to undo go.
    void setDocument(TicketDocument document);
    // A read-only ticket takes no edits.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    QUndoStack* undoStack() const { return undo_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The value as stored (Qt::EditRole: a text, or a number); a picture's
    // name or "none" for Qt::DisplayRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Sets the value as the teacher does, as one step to undo (typing into
    // one text merges into one step); false on a read-only ticket or a task
    // it does not have.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QModelIndex indexOf(int task, TaskField field) const;
    // The value of a field of task n (from 1) as stored; empty for a task
    // the ticket does not have.
    QString value(int task, TaskField field) const;
    bool edit(int task, TaskField field, const QString& value);
    // Sets the value without a step to undo (what undo and redo do).
    void apply(int task, TaskField field, const QString& value);

    // Task n (from 1) as stored; an empty one for a task the ticket does
    // not have.
    Task task(int n) const;
    // Whole tasks changed as one step to undo each: task n emptied; task n
    // swapped with its neighbour by (-1 above, +1 below); task n replaced by
    // a copy of another (its pictures, from this ticket or another, carried
    // into this one). Each task keeps its place (No). False on a read-only
    // ticket or a task it does not have.
    bool clearTask(int n);
    bool moveTask(int n, int by);
    bool pasteTask(int n, const Task& copy, const QList<CarriedPicture>& pictures);
    // Sets whole tasks, by number, without a step to undo.
    void applyTasks(const QMap<int, Task>& tasks);

    // Adds a picture to the ticket (TicketDocument::addPicture,
    // addVariantStrip) and returns its name; a task names it by an edit.
    QString addPicture(const QString& file, PictureRole role, PictureFit fit, QString& error);
    QString addVariantStrip(const QStringList& files, PictureFit fit, QString& error);

signals:
    // A value was set, by an edit, undo or redo.
    void applied(int task, TaskField field);
    // Whole tasks were set (clearTask, moveTask, pasteTask, their undo and
    // redo); current: the task to show.
    void tasksApplied(int current);

private:
    bool replaceTasks(const QMap<int, Task>& after, int current, int undoneOn, const QString& what);

    TicketDocument document_;
    bool readOnly_ = true;
    QUndoStack* undo_;
};

} // namespace dorvela
