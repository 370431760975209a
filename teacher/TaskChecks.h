#pragma once

#include "quiz/Task.h"
#include "quiz/TicketPreview.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QStringList>

namespace dorvela {

// How far a task is from what the quiz plays: nothing to add or mend;
// something missing (a question, a picture, variants, a right answer among
// them); something the quiz would show wrong (a text too long or cut short
// on a screen, a variant after an empty one).
enum class TaskReadiness { Ready, NotReady, Faulty };

// The checks the teacher's form shows below the fields of a task, in the
// teacher's words, by field.
class TaskChecks {
    Q_DECLARE_TR_FUNCTIONS(TaskChecks)
public:
    // What is missing or too long in the task's values.
    static QHash<TaskField, QStringList> ofValues(const Task& task);
    // The task's readiness by its values and the checks of the quiz's
    // screen last made for it (ofScreen).
    static TaskReadiness readinessOf(const Task& task, const QHash<TaskField, QStringList>& screen);
    // The readiness in the teacher's words: "готово", "не готово", "есть ошибки".
    static QString nameOf(TaskReadiness readiness);
    // The texts the quiz's screen cuts short (textsCutShortOn), each with the
    // screen and what is seen of it.
    static QHash<TaskField, QStringList> ofScreen(const QList<CutText>& cut);
};

} // namespace dorvela
