#pragma once

#include "tickets/TicketSource.h"
#include "tickets/TierPictures.h"

namespace dorvela {

// Writes the tasks as a new ticket file (the table Tab_Tickets of
// taskColumns(), a row a task) at path, protected by password
// (which must not be empty), with the pictures it carries (the table
// Tab_Pictures, only when there are any). The file appears only when it is
// complete; an existing file at path is replaced then, and kept on failure.
bool writeTicketFile(const QString& path, const QString& password, const QList<Task>& tasks,
                     QString& error, const QList<CarriedPicture>& pictures = {});

} // namespace dorvela
