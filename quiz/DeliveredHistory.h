#pragma once

#include "quiz/TicketRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace dorvela {

// The records the account's quiz delivered to results folders, kept on the
// computer in the account's data folder: one file a journal file, of the
// journal file's name ("<account>@<computer>.jsonl"), each line as it went
// to the folder. It restores a journal file that was cut or changed on the
// share, and it is what the quiz knows of the account's own tickets. Each
// file keeps its last MaxLines lines; a journal file that was taken out of
// the folder leaves its lines in "<name>.ended-<time>", the last few of
// which are kept.
class DeliveredHistory {
public:
    static constexpr qsizetype MaxLines = 10000;
    static constexpr int EndedKept = 4;

    // The history of the folder, by default <data>/Velmora/Dorvela/history.
    explicit DeliveredHistory(QString folder);
    static QString folderOf(const QString& dataHome);

    const QString& folder() const { return folder_; }

    // The lines delivered to the journal file of that name, oldest first,
    // each without its newline; lines cut short by a crash are left out.
    QList<QByteArray> lines(const QString& fileName) const;

    // Every record of the history, of all its journal files and of those
    // that ended, once each, in the order of their time.
    QList<TicketRecord> records() const;

    // Adds lines (each ending in a newline) to the file's history, synced
    // to the disk; drops its oldest lines past MaxLines. False, with the
    // reason in why, when they cannot be kept.
    bool append(const QString& fileName, QByteArrayView lines, QString& why);
    // Puts the file's history aside as ended: its journal file begins anew.
    bool endFile(const QString& fileName, QString& why);

private:
    QString pathOf(const QString& fileName) const { return folder_ + u'/' + fileName; }

    QString folder_;
};

} // namespace dorvela
