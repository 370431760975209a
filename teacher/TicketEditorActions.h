#pragma once

#include <QList>
#include <QObject>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
class QPushButton;
class QUndoStack;
QT_END_NAMESPACE

namespace dorvela {

class TicketEditor;

// The tickets tab's menus, "Билет" and "Правка" (undo, redo and the
// tasks'), their keys those of the tab, and the buttons under the list of
// tickets; each reaches the editor's own operation, and is enabled as far as
// the open ticket allows it.
class TicketEditorActions : public QObject {
    Q_OBJECT
public:
    explicit TicketEditorActions(TicketEditor& editor);

    QMenu* ticketMenu() const { return ticketMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    // The buttons under the list, in the order they are laid out.
    QList<QPushButton*> buttons() const;
    QList<QAction*> taskActions() const { return taskActions_; }
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }

    // What the open ticket allows: one is open (not damaged, not shipped),
    // may be edited, the task n shown, a task copied to paste.
    struct State {
        bool open = false;
        bool editable = false;
        bool damaged = false;
        bool shipped = false;
        int task = 1;
        bool copied = false;
    };
    void update(const State& state, const QUndoStack* undo);

private:
    void makeActions(TicketEditor& editor);

    QPushButton* newButton_;
    QPushButton* importButton_;
    QPushButton* copyButton_;
    QPushButton* renameButton_;
    QPushButton* deleteButton_;
    QPushButton* saveButton_;
    QPushButton* saveAsButton_;
    QMenu* ticketMenu_;
    QMenu* editMenu_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QList<QAction*> ticketActions_; // new, import, save, save as, rename, copy, delete
    QList<QAction*> taskActions_;   // copy, paste, up, down, clear
};

} // namespace dorvela
