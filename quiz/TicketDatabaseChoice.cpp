/*
 * Turns stored settings into the ticket file to open and the folder to look in, and maps ticket
 * file names to draft names and back. Nothing here touches the disk: whether a file exists is
 * asked through the present callback, and the caller keeps the returned turn and passes it back at
 * the next start.
 */
#include "quiz/TicketDatabaseChoice.h"

#include "quiz/TicketText.h"
#include "toolkit/PictureName.h"

#include <QDir>

namespace dorvela {

const QStringList& shippedTicketFiles()
{
    static const QStringList Files{QStringLiteral("Tickets.dbs"), QStringLiteral("Tickets2.dbs"),
                                   QStringLiteral("Tickets3.dbs"), QStringLiteral("Tickets4.dbs")};
    return Files;
}

QString defaultTicketFile()
{
    return shippedTicketFiles().front();
}

namespace {

QString draftSuffix()
{
    return QStringLiteral(".draft");
}

} // namespace

QString draftTicketFile(const QString& ticketFile)
{
    return isDraftTicketFile(ticketFile) ? ticketFile : ticketFile + draftSuffix();
}

bool isDraftTicketFile(const QString& name)
{
    // The length test keeps a bare ".draft" from counting as a draft, since chopping it would
    // leave an empty name.
    return name.endsWith(draftSuffix(), Qt::CaseInsensitive) && name.size() > draftSuffix().size();
}

QString ticketFileOfDraft(const QString& name)
{
    return isDraftTicketFile(name) ? name.chopped(draftSuffix().size()) : name;
}

TicketFileChoice chooseTicketFile(const std::optional<QString>& setting,
                                   const std::function<bool(const QString&)>& present, int previousTurn,
                                   const QStringList& folderFiles)
{
    const QString value = setting ? trimBlanks(*setting) : QString();
    if (value.isEmpty())
        return {defaultTicketFile()};
    if (value != QStringLiteral("*")) {
        // The same rule as for the picture names of a ticket: nothing outside
        // the application folder is opened because a setting says so.
        if (!isBarePictureName(value) || value == QStringLiteral("."))
            return {defaultTicketFile(), 0, true};
        return {value};
    }
    QStringList shipped = shippedTicketFiles();
    for (const QString& name : folderFiles) {
        // Also drops a name that folderFiles gives twice, so that no file gets two turns.
        if (!shipped.contains(name))
            shipped.append(name);
    }
    const int count = int(shipped.size());
    // A turn beyond the list, as when the folder has lost files, counts as none and the search
    // starts at the front.
    const int previous = previousTurn >= 1 && previousTurn <= count ? previousTurn : 0;
    for (int step = 1; step <= count; ++step) {
        // With 4 files and previous 3, the steps try 4, 1, 2 and then 3, so the last file opened
        // comes round again only when no other is present.
        const int turn = (previous + step - 1) % count + 1;
        if (present(shipped.at(turn - 1)))
            return {shipped.at(turn - 1), turn};
    }
    return {defaultTicketFile()};
}

QString ticketFolderOf(const std::optional<QString>& setting, const QString& home, const QString& dataFolder,
                       bool* refused)
{
    const QString value = setting ? trimBlanks(*setting) : QString();
    QString folder;
    if (value == QStringLiteral("~"))
        folder = home;
    else if (value.startsWith(QStringLiteral("~/")))
        folder = home + value.mid(1);
    else if (QDir::isAbsolutePath(value))
        folder = value;
    // Must be worked out before the default fills folder; a blank setting is not a refusal.
    if (refused)
        *refused = !value.isEmpty() && folder.isEmpty();
    if (folder.isEmpty())
        folder = dataFolder + QStringLiteral("/Velmora/Dorvela/tickets");
    folder = QDir::cleanPath(folder);
    // cleanPath() strips a trailing slash except from the root "/", which must not get a second
    // one.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace dorvela
