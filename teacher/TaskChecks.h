#pragma once

#include "quiz/Task.h"
#include "quiz/TicketPreview.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QStringList>

namespace dorvela {

// The checks the teacher's form shows below the fields of a task, in the
// teacher's words, by field.
class TaskChecks {
    Q_DECLARE_TR_FUNCTIONS(TaskChecks)
public:
    // What is missing or too long in the task's values.
    static QHash<TaskField, QStringList> ofValues(const Task& task);
    // The texts the quiz's screen cuts short (textsCutShortOn), each with the
    // screen and what is seen of it.
    static QHash<TaskField, QStringList> ofScreen(const QList<CutText>& cut);
};

} // namespace dorvela
