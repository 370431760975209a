#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace dorvela {

struct TicketRecord;

// The journal's own file operations, for ResultsJournal: a journal file (or
// the spool) appended to, read and made anew, only ever as a regular file of
// this account with one name, no link followed and no pipe waited for.
namespace journalfile {

// Appends lines to the file at path, which is made with mode when missing;
// see appendWholeLines.
bool appendLines(const QString& path, QByteArrayView lines, QString& why, mode_t mode);

// The journal file as it is now: whether it is there, and its last
// 64 MiB. False, with the reason in why, when it is no file the quiz may
// write.
bool readJournalFile(const QString& path, bool& exists, QByteArray& content, QString& why);

// The record lines of a journal file (whole lines that are records, each
// without its newline), in their order; lines cut short or damaged are left
// out: readers skip them, and the quiz never delivers one.
QList<QByteArrayView> recordLinesOf(QByteArrayView content);

// How a journal file stands against the history of what was delivered to it.
struct FileCheck {
    bool whole = false;
    QList<QByteArray> tail; // records of the spool that a delivery cut short left in the file
    QString damage;         // why it is not whole
};

// The file holds every line the history holds (kept, not empty), in their
// order, and after them only records of the spool as they would be delivered.
FileCheck checkAgainstHistory(const QList<QByteArrayView>& file, const QList<QByteArray>& kept,
                              const QHash<QString, TicketRecord>& spooled);

// Puts the damaged file aside and makes it anew from the history. The
// name it was put aside under goes to aside.
bool restoreJournalFile(const QString& path, const QList<QByteArray>& kept, bool exists, QString& aside, QString& why);

// A damaged copy of the file was set aside in its folder.
bool hasDamagedCopy(const QString& path);

} // namespace journalfile

} // namespace dorvela
