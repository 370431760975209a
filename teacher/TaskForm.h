#pragma once

#include "teacher/TaskChecks.h"

#include "tickets/TierPictures.h"

#include "quiz/Task.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
class QCheckBox;
class QComboBox;
class QDataWidgetMapper;
class QFormLayout;
class QLabel;
class QPushButton;
class QToolButton;
QT_END_NAMESPACE

namespace dorvela {

class CheckLines;
class FieldDelegate;
class TicketModel;

// The form of one task of the ticket the teacher edits: a row for each
// column of taskColumns() that has a label, its control bound to the
// model's row of that field (QDataWidgetMapper), the checks below it. A text
// is an edit as the teacher types it, the right answer as it is chosen; a
// picture is chosen with its button (the signals below) and shown by name.
// The fields a task with text variants has no use for (what each picture
// variant shows) are shown only for a picture of variants. The checks below
// a field keep their room while the teacher types: a line each, as many as
// the field has held since the task was shown.
class TaskForm : public QWidget {
    Q_OBJECT
public:
    explicit TaskForm(TicketModel& model, QWidget* parent = nullptr);
    ~TaskForm() override;

    // Shows task n (1 to 10).
    void showTask(int n);
    int task() const { return task_; }
    // The fields take edits, or only show the values.
    void setEditable(bool editable);
    // Shows again what follows from the task's picture of variants: the
    // check box and button of it, what the variants' lines hold and the
    // fields of picture variants.
    void showPictures();

    // The checks shown below the fields, by field; a field not given
    // passes. Each check is its control's accessible description too.
    void setChecks(const QHash<TaskField, QStringList>& checks);
    // Marks each task of the chooser ready, not ready or faulty; none: no
    // mark (no ticket open).
    void setReadiness(const std::array<std::optional<TaskReadiness>, 10>& marks);
    // The chooser's text of task n (1 to 10), with its mark.
    QString choiceText(int n) const;
    // The actions on the shown task, offered beside the chooser.
    void setTaskActions(const QList<QAction*>& actions);
    // The ticket's undo and redo: their keys in a field undo the ticket's
    // steps, not the field's own.
    void setUndoActions(QAction* undo, QAction* redo);
    // The check shown below a field; empty when it passes.
    QString checkOf(TaskField field) const;

    // How a new picture is fitted to its place.
    PictureFit fit() const;
    // Whether widget belongs to the picture of variants (a drop there
    // gives the variants).
    bool isVariantsPart(const QWidget* widget) const;
    // The controls in the order the keyboard reaches them.
    QList<QWidget*> focusChain() const { return focusChain_; }

signals:
    // The teacher chose another task.
    void taskChosen(int n);
    // A picture file is to be chosen for the question, one or five for the
    // variants.
    void questionPictureWanted();
    void variantPicturesWanted();
    // Variants in text again.
    void variantPicturesCleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addField(const TaskColumn& column);
    QWidget* pictureField(const TaskColumn& column);

    TicketModel& model_;
    QDataWidgetMapper* mapper_;
    FieldDelegate* delegate_;
    QFormLayout* layout_;
    QComboBox* taskChoice_;
    QPushButton* graphButton_;
    QCheckBox* pictureVariants_;
    QLabel* varGraphName_ = nullptr;
    QPushButton* varGraphButton_;
    QComboBox* fit_;
    QToolButton* taskMenu_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    int task_ = 1;
    bool editable_ = false;
    std::array<QWidget*, TaskFieldCount> controls_{}; // what a check describes, by field
    std::array<CheckLines*, TaskFieldCount> checks_{};
    std::array<QWidget*, TaskFieldCount> rows_{};     // the field of each row of the form
    QList<QWidget*> focusChain_;
};

} // namespace dorvela
