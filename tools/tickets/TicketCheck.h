#pragma once

#include "TicketSource.h"

#include "quiz/TicketFile.h"

namespace dorvela {

// The tasks of a query result, values as stored. Fails with error when a
// column of the ticket table is missing.
bool tasksOfTable(const TicketTable& table, QList<TicketTask>& tasks, QString& error);

// What is wrong with a ticket whose rows (in the order of No) are tasks, for
// the pictures in the folders FORM.A/ to FORM.G/ under pictureRoot, one for
// each design resolution tier of the quiz. Only the first ten rows are ever
// shown and checked. Empty when nothing is wrong. What the quiz accepts but a
// teacher may want to know (a picture name that differs from its file's in
// case) goes to notes when given.
QStringList checkTicket(const QList<TicketTask>& tasks, const QString& pictureRoot, QStringList* notes = nullptr);

} // namespace dorvela
