#pragma once

#include "results/ResultsStatistics.h"
#include "quiz/Ticket.h"

#include <QHash>
#include <QString>

#include <optional>

namespace dorvela {

// The tasks the journal's records name, read from the ticket files of an
// application folder with the ticket password, each file once. A record
// names its file by its bare name; a name with a separator or a leading dot,
// or a file that cannot be read, gives no tasks.
class TaskCatalog {
public:
    TaskCatalog() = default;
    TaskCatalog(QString folder, QString password);

    // The task, or nothing when its file cannot be read or has no such task.
    const Task* task(const TaskId& id);
    // The task's question, or "" when it is not known.
    QString question(const TaskId& id);
    // The path of a picture by its name in the ticket file: the first picture
    // folder (FORM.C/ down to FORM.A/, then the larger ones) that holds it;
    // empty when none does or the name is not a bare name.
    QString picturePath(const QString& name) const;

private:
    QString folder_;
    QString password_;
    QHash<QString, std::optional<Ticket>> tickets_;
};

// How a task is named to the teacher: "Tickets.dbs, № 3", the file's name
// as DisplayText::plain shows it.
QString taskTitle(const TaskId& id);

} // namespace dorvela
