#pragma once

#include "teacher/TicketDocument.h"

#include "toolkit/ScreenLayout.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QUndoStack;
QT_END_NAMESPACE

namespace dorvela {

class TicketPreview;

// The tickets tab of the teacher's program: the ticket files (the shipped
// ones of the application folder, read-only, and the teacher's own in the
// ticket folder), a form for each task of the chosen one, the checks of
// what the quiz would show beside the fields, and the task as the quiz's
// own ticket screen draws it at a chosen screen size. Saved files are
// encrypted with the quiz's ticket password; every edit can be undone.
class TicketEditor : public QWidget {
    Q_OBJECT
public:
    // The fields of a task the form edits.
    enum class Field { Question, Graph, VarGraph, Var1, Var2, Var3, Var4, Var5, Right, Explanation };

    TicketEditor(const QString& appFolder, const QString& ticketFolder, const QString& password,
                 QWidget* parent = nullptr);
    ~TicketEditor() override;

    // Lists the ticket files again, keeping the chosen one when it is still there.
    void refreshList();
    // Opens the listed ticket file of this name; false with a message when
    // it cannot be read.
    bool openTicket(const QString& fileName);
    // Makes a new ticket of ten empty tasks in the ticket folder, a copy of
    // the open one there, saves the open one, deletes it (ask: after a
    // question). Each returns false, with the reason in status(), when it
    // cannot.
    bool newTicket();
    bool makeCopy();
    bool save();
    bool deleteTicket(bool ask = true);

    // Shows task n (1 to 10) in the form.
    void showTask(int n);
    // Sets a field of the shown task as the teacher does, as one step to undo.
    void edit(Field field, const QString& value);
    // Takes an image file for the question picture, or one (a strip) or five
    // (one a variant) for the picture of variants; false with the reason in
    // status() when it cannot be made.
    bool importQuestionPicture(const QString& file);
    bool importVariantPictures(const QStringList& files);

    // Gives the list of tickets the keyboard focus.
    void focusList();
    // Runs the checks that wait for typing to pause, now.
    void checkNow();

    const TicketDocument& document() const { return document_; }
    QString openFile() const { return fileName_; }
    bool isReadOnly() const { return readOnly_; }
    bool isModified() const;
    QString status() const;
    QUndoStack* undoStack() const { return undo_; }
    // The check shown beside a field; empty when it passes.
    QString checkOf(Field field) const;
    // The preview as drawn last, at the chosen screen size.
    QImage previewImage() const;

    // Applies a value to the document and the form without a step to undo
    // (what undo and redo do).
    void applyField(int task, Field field, const QString& value);

protected:
    // Closing the window with unsaved edits asks first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString pathOf(const QString& fileName) const;
    void loadForm();
    void setEditable(bool editable);
    void scheduleUpdate();
    void updatePreview();
    void updateChecks(bool withScreen);
    QString fieldValue(int task, Field field) const;
    QWidget* fieldWidget(Field field) const;
    QLabel* checkLabel(Field field) const;
    void setStatus(const QString& text);
    bool confirmDiscard();

    QString appFolder_;
    QString ticketFolder_;
    QString password_;
    TicketDocument document_;
    QString fileName_;
    bool readOnly_ = true;
    int task_ = 1;
    bool applying_ = false;

    QListWidget* tickets_;
    QPushButton* newButton_;
    QPushButton* copyButton_;
    QPushButton* deleteButton_;
    QPushButton* saveButton_;
    QLabel* status_;
    QComboBox* taskChoice_;
    QPlainTextEdit* question_;
    QLabel* graphName_;
    QPushButton* graphButton_;
    QCheckBox* pictureVariants_;
    QLabel* varGraphName_;
    QPushButton* varGraphButton_;
    std::array<QLineEdit*, 5> variants_{};
    QSpinBox* right_;
    QPlainTextEdit* explanation_;
    QComboBox* fit_;
    QComboBox* screenSize_;
    QCheckBox* afterAnswer_;
    QLabel* preview_;
    QMap<Field, QLabel*> checks_;
    QUndoStack* undo_;
    QTimer* previewTimer_;
    QTimer* checkTimer_;
    std::unique_ptr<TicketPreview> previewScreen_;
    QSize previewSize_;
    std::array<std::unique_ptr<TicketPreview>, LayoutTierCount> tierPreviews_;
    QImage previewImage_;
};

} // namespace dorvela
