#pragma once

#include <QImage>
#include <QString>

namespace dorvela {

class TaskCatalog;

// A task's picture by its name in the ticket file, decoded from the
// catalog's picture folders; a null image when there is none or it cannot
// be read.
QImage taskPicture(const TaskCatalog& catalog, const QString& name);

} // namespace dorvela
