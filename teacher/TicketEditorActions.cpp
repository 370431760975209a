/*
 * Builds the tickets tab's menus and the buttons under the list once, then switches them on and
 * off as the open ticket changes. A button and its menu entry call the same operation of the
 * editor and do no ticket work themselves. makeActions() fills two lists of actions in a fixed
 * order and update() addresses them by position, so the two must change together. update() works
 * purely from the State and the undo stack it is given, so it has to be called again whenever
 * either changes.
 */
#include "teacher/TicketEditorActions.h"

#include "teacher/TicketEditor.h"

#include "quiz/Ticket.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

#include <array>

namespace dorvela {

namespace {

// The text carries the "&" of the keyboard mnemonic and sometimes an ellipsis; the name is the
// plain wording for a screen reader. The button is made without a parent, so a layout or widget
// has to take it over.
QPushButton* button(const QString& text, const QString& name)
{
    auto* b = new QPushButton(text);
    b->setAccessibleName(name);
    return b;
}

} // namespace

TicketEditorActions::TicketEditorActions(TicketEditor& editor)
    : QObject(&editor)
    , newButton_(button(tr("&Новый билет…"), tr("Новый билет")))
    , importButton_(button(tr("&Добавить из файла…"), tr("Добавить билет из файла")))
    , copyButton_(button(tr("Сделать &копию"), tr("Сделать копию")))
    , renameButton_(button(tr("&Переименовать…"), tr("Переименовать")))
    , deleteButton_(button(tr("&Удалить"), tr("Удалить")))
    , saveButton_(button(tr("&Сохранить"), tr("Сохранить")))
    , saveAsButton_(button(tr("Сохранить &как…"), tr("Сохранить как")))
    , ticketMenu_(new QMenu(tr("&Билет"), &editor))
    , editMenu_(new QMenu(tr("&Правка"), &editor))
{
    // The lambdas swallow the checked flag of clicked(). Connected directly, deleteTicket(bool
    // ask) would receive that flag, false for a plain button, and delete without its question.
    TicketEditor* e = &editor;
    connect(newButton_, &QPushButton::clicked, e, [e] { e->newTicket(); });
    connect(importButton_, &QPushButton::clicked, e, [e] { e->importTicket(); });
    connect(copyButton_, &QPushButton::clicked, e, [e] { e->makeCopy(); });
    connect(renameButton_, &QPushButton::clicked, e, [e] { e->renameTicket(); });
    connect(deleteButton_, &QPushButton::clicked, e, [e] { e->deleteTicket(); });
    connect(saveButton_, &QPushButton::clicked, e, [e] { e->save(); });
    connect(saveAsButton_, &QPushButton::clicked, e, [e] { e->saveAs(); });
    makeActions(editor);
}

QList<QPushButton*> TicketEditorActions::buttons() const
{
    return {newButton_, importButton_, copyButton_, renameButton_, deleteButton_, saveButton_, saveAsButton_};
}

// The menus' actions, their keys those of the tab: undo and redo are the
// ticket's, also where a field has its own (TaskForm hands them over).
void TicketEditorActions::makeActions(TicketEditor& editor)
{
    TicketEditor* e = &editor;
    // Adding the action to the editor as well as to the menu is what makes its key work with the
    // menu closed: the shortcut context then means the editor and its child widgets. An entry
    // without a key gets an empty sequence, which sets no shortcut.
    auto add = [e](QMenu* menu, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        e->addAction(action);
        connect(action, &QAction::triggered, e, slot);
        return action;
    };
    // Positions 0 to 6 of ticketActions_ start here. Separators go into the menu but not into the
    // list, so they do not shift the positions.
    ticketActions_ << add(ticketMenu_, tr("&Новый билет…"), [e] { e->newTicket(); }, QKeySequence::New)
                   << add(ticketMenu_, tr("&Добавить билет из файла…"), [e] { e->importTicket(); }, QKeySequence::Open);
    ticketMenu_->addSeparator();
    ticketActions_ << add(ticketMenu_, tr("&Сохранить"), [e] { e->save(); }, QKeySequence::Save)
                   << add(ticketMenu_, tr("Сохранить &как…"), [e] { e->saveAs(); }, QKeySequence::SaveAs)
                   << add(ticketMenu_, tr("&Переименовать…"), [e] { e->renameTicket(); }, Qt::Key_F2)
                   << add(ticketMenu_, tr("Сделать &копию"), [e] { e->makeCopy(); });
    ticketMenu_->addSeparator();
    ticketActions_ << add(ticketMenu_, tr("&Удалить…"), [e] { e->deleteTicket(); });

    // The stack is asked for when the action fires, so it need not exist yet while the menus are
    // built.
    undoAction_ = add(editMenu_, tr("&Отменить"), [e] { e->undoStack()->undo(); }, QKeySequence::Undo);
    redoAction_ = add(editMenu_, tr("&Повторить"), [e] { e->undoStack()->redo(); }, QKeySequence::Redo);
    editMenu_->addSeparator();
    taskActions_ << add(editMenu_, tr("&Копировать задание"), [e] { e->copyTask(); })
                 << add(editMenu_, tr("&Вставить задание"), [e] { e->pasteTask(); })
                 << add(editMenu_, tr("Задание &выше"), [e] { e->moveTask(-1); }, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up))
                 << add(editMenu_, tr("Задание &ниже"), [e] { e->moveTask(+1); }, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down))
                 << add(editMenu_, tr("О&чистить задание"), [e] { e->clearTask(); });
}

// What each action and button can do now.
void TicketEditorActions::update(const State& s, const QUndoStack* undo)
{
    undoAction_->setEnabled(undo->canUndo());
    undoAction_->setText(undo->canUndo() ? tr("&Отменить: %1").arg(undo->undoText()) : tr("&Отменить"));
    redoAction_->setEnabled(undo->canRedo());
    redoAction_->setText(undo->canRedo() ? tr("&Повторить: %1").arg(undo->redoText()) : tr("&Повторить"));
    // new, import, save, save as, rename, copy, delete
    const std::array<bool, 7> ticket{true,        true,          s.editable, s.open && !s.damaged, s.editable,
                                     s.open && !s.damaged, s.open && !s.shipped};
    // With a shipped ticket open and not editable, this leaves new, import, save as and copy
    // enabled. Delete does not look at damaged, because a file that cannot be read may still be
    // deleted.
    for (size_t i = 0; i < ticket.size(); ++i)
        ticketActions_[qsizetype(i)]->setEnabled(ticket[i]);
    // copy, paste, up, down, clear
    const std::array<bool, 5> task{s.open && !s.damaged, s.editable && s.copied, s.editable && s.task > 1,
                                   s.editable && s.task < Ticket::TaskCount, s.editable};
    // At task 1 "up" is off, at the last task "down". Copying does not need an editable ticket, so
    // a task can be taken out of a read-only one and pasted into another.
    for (size_t i = 0; i < task.size(); ++i)
        taskActions_[qsizetype(i)]->setEnabled(task[i]);
    // The buttons repeat the conditions of the table above and must be changed with it. New and
    // import are not touched here and stay enabled.
    saveButton_->setEnabled(s.editable);
    saveAsButton_->setEnabled(s.open && !s.damaged);
    renameButton_->setEnabled(s.editable);
    deleteButton_->setEnabled(s.open && !s.shipped);
    copyButton_->setEnabled(s.open && !s.damaged);
}

} // namespace dorvela
