#pragma once

#include "quiz/Task.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketPictures.h"
#include "toolkit/ScreenLayout.h"

#include <array>

namespace dorvela {

// The tasks of a query result, values as stored. Fails with error when a
// column of the ticket table that a file may not lack is missing.
bool tasksOfTable(const TicketTable& table, QList<Task>& tasks, QString& error);

// What is wrong with a ticket whose rows (in the order of No) are tasks, for
// the pictures in the folders FORM.A/ to FORM.G/ under pictureRoot, one for
// each design resolution tier of the quiz. Only the first ten rows are ever
// shown and checked. Empty when nothing is wrong. What the quiz accepts but a
// teacher may want to know (a picture name that differs from its file's in
// case) goes to notes when given.
// A picture the file carries for a tier (carried, indexed by tier, when
// given) is checked in place of the FORM.* file of that tier.
QStringList checkTicket(const QList<Task>& tasks, const QString& pictureRoot, QStringList* notes = nullptr,
                        const std::array<TicketPictures, LayoutTierCount>* carried = nullptr);

// Why the right answer of a task is none of its variants; empty when it is
// one.
QString rightAnswerProblem(const Task& task);

class TicketPreview;

// What the ticket screen shows of the first ten tasks' texts, laid out on
// preview for every tier: each text it would cut short, as "task n (No m):
// the explanation is cut short at 800x600: the quiz shows \"...\"".
QStringList textFitProblems(const QList<Task>& tasks, TicketPreview& preview);

} // namespace dorvela
