#pragma once

#include "teacher/TicketDocument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

QT_BEGIN_NAMESPACE
class QListWidget;
class QWidget;
QT_END_NAMESPACE

namespace dorvela {

class Settings;

// The ticket files the tickets tab works on: the shipped ones of the
// application folder (read-only) and the teacher's own in the ticket folder,
// each a ticket file "<name>.dbs", its draft "<name>.dbs.draft", or both.
// It lists them, writes a ticket to its ticket file or its draft as its
// readiness says, moves and removes a ticket's files, reads a ticket from
// elsewhere, asks for a ticket's name, and keeps the quiz's TicketDatabase
// setting naming a ticket file that is renamed. Files are encrypted with the
// quiz's ticket password. TicketEditor owns one and keeps which file is open.
class TicketFiles {
    Q_DECLARE_TR_FUNCTIONS(TicketFiles)
public:
    TicketFiles(const QString& appFolder, const QString& ticketFolder, const QString& password);

    // The quiz's settings on this computer; without them nothing is stored.
    void setSettings(Settings* settings) { settings_ = settings; }

    const QString& folder() const { return ticketFolder_; }
    // Where the listed file of this name is: the application folder's for
    // a shipped ticket that is there, else the ticket folder's.
    QString pathOf(const QString& fileName) const;
    // Whether the listed file of this name is a shipped ticket (read-only).
    bool isShipped(const QString& fileName) const;
    // Makes the ticket folder; false with the status line's words when it cannot.
    bool makeFolder(QString& error) const;

    // Fills list with the ticket files, current chosen when it is there.
    void fillList(QListWidget* list, const QString& current);

    // The ticket file name typed (checked, the problem in problem) or, with
    // nothing typed, asked for in a dialog over parent; nothing when it is
    // refused or the teacher cancels.
    std::optional<QString> chosenName(QWidget* parent, const QString& typed, const QString& title,
                                      const QString& suggestion, const QString& current, QString& problem) const;

    // The files of the ticket ticketFile (the ticket file and its draft)
    // that are in the ticket folder.
    QStringList filesOf(const QString& ticketFile) const;
    // The file of the pair of the open file (not shipped) that saving it,
    // playable or not, leaves as it is, so that a copy takes it along;
    // empty when none.
    QString keptCompanion(const QString& openFile, bool playable) const;
    // Whether name or its draft is in the ticket folder (a file or a link)
    // for a ticket other than that of openFile: it is never written over.
    bool isTaken(const QString& name, const QString& openFile) const;
    // Writes document for the ticket file ticketFile of the ticket folder:
    // to that file when the quiz plays it whole (readiness), else to its
    // draft, the ticket file left as it was. written receives the name of
    // the file written; false with error on failure.
    bool write(const TicketDocument& document, const QString& ticketFile, const TicketReadiness& readiness,
               QString& written, QString& error) const;
    // Removes the draft openFile once its ticket file is written; a failure is logged.
    void removeFinishedDraft(const QString& openFile) const;
    // What the status line says of the open draft openFile.
    QString draftStatus(const QString& openFile, const TicketReadiness& readiness) const;
    // What keeps the draft file of the ticket folder from being a ticket,
    // as the list shows it; read again only when the file changed.
    QString draftShortfall(const QString& draftFile);

    // Moves files (filesOf(before)) to the ticket name, the ticket file and
    // its draft, all or none; never over a file that came meanwhile.
    bool move(const QString& before, const QString& name, const QStringList& files) const;
    // After the ticket file before moved to name: the TicketDatabase setting
    // that named it follows; what the status line adds, empty when the
    // setting named another.
    QString followRename(const QString& before, const QString& name) const;
    // Whether the quiz on this computer opens ticketFile (TicketDatabase).
    bool isQuizTicket(const QString& ticketFile) const;
    // Removes files of the ticket folder; those that stay.
    QStringList remove(const QStringList& files);

    // Reads a ticket file from elsewhere (from a private copy, checked),
    // a ticket of fewer tasks given the rest empty; problems receives what
    // the checks find. Nothing, with why, when it cannot be read.
    std::optional<TicketDocument> read(const QString& source, QStringList& problems, QString& why) const;

private:
    QString appFolder_;
    QString ticketFolder_;
    QString password_;
    Settings* settings_ = nullptr;
    // draftShortfall's last reading of each draft: the file's time and size, and what it said.
    struct DraftRead {
        QDateTime modified;
        qint64 size = -1;
        QString shortfall;
    };
    QHash<QString, DraftRead> draftReads_;
};

} // namespace dorvela
