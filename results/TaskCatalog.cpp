/*
 * Looks up tasks and pictures on demand in one folder. A ticket file is read at the first request
 * for one of its tasks and kept in a hash from then on, while a picture is searched for anew on
 * each call. With an empty folder name both lookups find nothing.
 */
#include "results/TaskCatalog.h"

#include "results/DisplayText.h"

#include "quiz/TicketStore.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/PictureName.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace dorvela {

namespace {

bool bareFileName(const QString& name)
{
    // A slash or a leading dot could lead out of the folder, as ../a would, and a null character
    // would end the name early in system calls.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace

TaskCatalog::TaskCatalog(QString folder, QString password)
    : folder_(std::move(folder))
    , password_(std::move(password))
{
}

const Task* TaskCatalog::task(const TaskId& id)
{
    auto ticket = tickets_.find(id.ticket);
    if (ticket == tickets_.end()) {
        std::optional<Ticket> read;
        if (!folder_.isEmpty() && bareFileName(id.ticket)) {
            Ticket t;
            if (TicketStore::read(QDir(folder_).filePath(id.ticket), password_, t) == TicketStore::Problem::None)
                read = std::move(t);
        }
        // A failed read is stored too, as an empty optional, so the same file is not tried again.
        ticket = tickets_.insert(id.ticket, std::move(read));
    }
    if (!*ticket || id.number < 1 || id.number > (*ticket)->tasks.size())
        return nullptr;
    return &(*ticket)->tasks.at(id.number - 1);
}

QString TaskCatalog::question(const TaskId& id)
{
    const Task* t = task(id);
    return t ? t->question : QString();
}

QString TaskCatalog::picturePath(const QString& name) const
{
    if (folder_.isEmpty() || !isBarePictureName(name))
        return {};
    // Ticket files name their pictures without the extension and without
    // regard to case.
    for (const char* tier : {"C", "B", "A", "D", "E", "F", "G"}) {
        const QString path = fileInFolderIgnoringCase(
            QDir(folder_).filePath(QStringLiteral("FORM.%1/").arg(QLatin1String(tier))), name + QStringLiteral(".BPF"));
        // A directory of that name does not count, and the search goes on.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString taskTitle(const TaskId& id)
{
    return QStringLiteral("%1, № %2").arg(DisplayText::plain(id.ticket)).arg(id.number);
}

} // namespace dorvela
