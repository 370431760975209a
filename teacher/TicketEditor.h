#pragma once

#include "teacher/TaskChecks.h"
#include "teacher/TicketDocument.h"

#include "quiz/Task.h"

#include "toolkit/ScreenLayout.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QUndoStack;
QT_END_NAMESPACE

namespace dorvela {

class Settings;
class TaskForm;
class TicketEditorActions;
class TicketFiles;
class TicketFolderActions;
class TicketModel;
class TicketPreview;
class TicketScreenChecks;

// The tickets tab of the teacher's program: the ticket files (the shipped
// ones of the application folder, read-only, and the teacher's own in the
// ticket folder), a form for each task of the chosen one, the checks of
// what the quiz would show beside the fields, and the task as the quiz's
// own ticket screen draws it at a chosen screen size. The ticket is a
// TicketModel, the form a TaskForm bound to it. Saved files are encrypted
// with the quiz's ticket password; every edit can be undone.
class TicketEditor : public QWidget {
    Q_OBJECT
public:
    TicketEditor(const QString& appFolder, const QString& ticketFolder, const QString& password,
                 QWidget* parent = nullptr);
    ~TicketEditor() override;

    // Lists the ticket files again, keeping the chosen one when it is still there.
    void refreshList();
    // The quiz's settings on this computer: the TicketDatabase setting
    // follows a ticket the teacher renames. Without them nothing is stored.
    void setSettings(Settings* settings);

    // Opens the listed ticket file of this name; false with the reason when
    // it cannot be read (the form is empty then, and the file can still be
    // deleted).
    bool openTicket(const QString& fileName);
    // Makes a new ticket of ten empty tasks in the ticket folder under a
    // name (asked when none is given; a draft until it is playable), a copy
    // of the open one there, saves the open one, saves it under another
    // name as a ticket of its own (with the file of its pair a save keeps:
    // the ticket file beside a draft, the draft beside a ticket), renames
    // it (edits saved, then its ticket file and its draft moved to the new
    // name), deletes it with its draft, or a draft opened alone (ask: after
    // one question). Each returns false, with the reason in status(), when
    // it cannot or the teacher cancels.
    bool newTicket(const QString& name = {});
    bool makeCopy();
    bool save();
    bool saveAs(const QString& name = {});
    bool renameTicket(const QString& name = {});
    bool deleteTicket(bool ask = true);
    // Prints the open ticket as a worksheet (TicketWorksheet), on a printer
    // or into a PDF file, as the print dialog chooses.
    void printTicket();
    // Adds a ticket file from elsewhere (asked when none is given) to the
    // ticket folder, once it is checked, under a name no file there has,
    // and opens it; false with the reason when it is refused.
    bool importTicket(const QString& file = {});

    // The shown task: copied (with its pictures), replaced by the copy,
    // moved up (-1) or down (+1) and shown there, emptied; each one step to
    // undo.
    void copyTask();
    bool pasteTask();
    bool moveTask(int by);
    bool clearTask();
    // How ready task n (1 to 10) is, as the task chooser marks it.
    TaskReadiness readinessOf(int n) const;

    // The menus of the tickets: "Билет" and "Правка" (undo, redo and the
    // tasks'); their keys work while the tab has the focus.
    QMenu* ticketMenu() const;
    QMenu* editMenu() const;

    // Shows task n (1 to 10) in the form.
    void showTask(int n);
    // Sets a field of the shown task as the teacher does, as one step to undo.
    void edit(TaskField field, const QString& value);
    // Takes an image file for the question picture, or one (a strip) or five
    // (one a variant) for the picture of variants; false with the reason in
    // status() when it cannot be made.
    bool importQuestionPicture(const QString& file);
    bool importVariantPictures(const QStringList& files);

    // Gives the list of tickets the keyboard focus.
    void focusList();
    // Runs the checks that wait for typing to pause, now.
    void checkNow();

    const TicketDocument& document() const;
    QString openFile() const { return fileName_; }
    bool isReadOnly() const { return readOnly_; }
    bool isModified() const;
    QString status() const;
    QUndoStack* undoStack() const;
    // The check shown beside a field; empty when it passes.
    QString checkOf(TaskField field) const;
    // The preview as drawn last, at the chosen screen size.
    QImage previewImage() const;

protected:
    // Closing the window with unsaved edits asks first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class TicketFolderActions;

    QWidget* makeListColumn();
    QWidget* makePreviewColumn();
    void makeActions();
    void connectControls();
    void updateActions();
    void tasksChanged(int current);
    void updateReadiness();
    void chooseVariantPictures();
    void taskApplied(int task, TaskField field);
    void setEditable(bool editable);
    void scheduleUpdate();
    void updatePreview();
    void updateChecks(bool withScreen);
    void setStatus(const QString& text);

    QString appFolder_;
    QString password_;
    // The ticket files: listed, written, moved, removed and read.
    std::unique_ptr<TicketFiles> files_;
    // What the teacher does with them: open, new, save, rename, delete, ...
    std::unique_ptr<TicketFolderActions> folderActions_;
    // The checks of the quiz's screen of every task, for the fields and
    // the chooser's marks.
    std::unique_ptr<TicketScreenChecks> screenChecks_;
    TicketModel* model_;
    QString fileName_;
    bool readOnly_ = true;
    bool shipped_ = false;
    bool damaged_ = false;
    // The copied task and the pictures it names.
    std::optional<Task> copiedTask_;
    QList<CarriedPicture> copiedPictures_;

    QListWidget* tickets_;
    // The menus and the buttons under the list.
    TicketEditorActions* actions_;
    QLabel* status_;
    TaskForm* form_;
    QComboBox* screenSize_;
    QCheckBox* afterAnswer_;
    QLabel* preview_;
    QTimer* previewTimer_;
    QTimer* checkTimer_;
    std::unique_ptr<TicketPreview> previewScreen_;
    QSize previewSize_;
    QImage previewImage_;
};

} // namespace dorvela
