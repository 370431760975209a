#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dorvela {

// One task of a ticket, with the columns of the ticket table.
struct TicketTask {
    int64_t no = 0;
    QString qText;
    QString graph;
    QString varGraph;
    QString varText[5];
    int64_t rightAnswer = 0;
    QString explanation; // optional: shown with the answer's feedback
    QString varDescr[5]; // optional: what picture variant n shows, said by a screen reader
    int line = 0; // line of the task's "[No]" in the source
};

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
//
// Values are taken without the blanks around them. Returns the tasks in
// source order; errors, each with its line number, say what is wrong.
QList<TicketTask> parseTicketSource(const QByteArray& utf8, QStringList& errors);

// The tasks written back as source text (what "dump" prints). Characters
// below U+0020 in a value are written as \xNN.
QByteArray formatTicketSource(const QList<TicketTask>& tasks);

// The column names in table order; the last ones, Explanation and
// VarDescr_1 .. VarDescr_5, are optional in a ticket file.
QStringList ticketColumns();

// The column of the explanation, which a ticket file may lack.
QString optionalTicketColumn();
// Whether a ticket file may lack the column.
bool isOptionalTicketColumn(const QString& column);

} // namespace dorvela
