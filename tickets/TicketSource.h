#pragma once

#include "quiz/Task.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace dorvela {

// The ticket source: UTF-8 text, one block a task.
//
//   # a comment
//   [1]                      the task's No
//   QText = Какой сигнал ...
//   Graph = Q01
//   VarGraph =               (may be left out when empty)
//   VarText_1 = ...          VarText_1 .. VarText_5, left out when empty
//   RightAnswer = 2
//   Explanation = ...        optional, left out when empty
//   VarDescr_1 = ...         VarDescr_1 .. VarDescr_5: optional, what each
//                            picture variant shows, for a screen reader
//   GraphDescr = ...         optional: what the question's picture shows, in
//                            words, for a child who cannot see it
//   AnswerGraph = A; B; ; D  optional: the pictures drawn over the question's
//                            picture after the answer, one a variant ("" for
//                            none); the right one's yellow turns green
//
// The columns are those of taskColumns(). Values are taken without the
// blanks around them. Returns the tasks in source order, each with the line
// of its heading (Task::sourceLine); errors, each with its line number, say
// what is wrong.
QList<Task> parseTicketSource(const QByteArray& utf8, QStringList& errors);

// The tasks written back as source text (what "dump" prints). Characters
// below U+0020 in a value are written as \xNN.
QByteArray formatTicketSource(const QList<Task>& tasks);

} // namespace dorvela
