#pragma once

#include "teacher/TicketDocument.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QTemporaryFile;
QT_END_NAMESPACE

namespace dorvela {

// A ticket file as the teacher's program takes it, opened or brought in
// from elsewhere, with the reason in the teacher's words when it cannot be.
class TicketFileCheck {
    Q_DECLARE_TR_FUNCTIONS(TicketFileCheck)
public:
    // No ticket comes near this (seven tiers of pictures at the most the
    // quiz reads of one, and the tasks): a larger file is refused unread.
    static constexpr qint64 MaxFileBytes = qint64(7) * (qint64(64) << 20) + (qint64(16) << 20);

    // Reads the ticket file at path with password into document; false,
    // with why (a sentence, without the file's name), when it is none the
    // quiz can read: missing, unreadable, not a database, another password,
    // damaged, without the ticket table or a column it needs, pictures that
    // do not read.
    static bool load(const QString& path, const QString& password, TicketDocument& document, QString& why);

    // A private copy of the file at source to check and take from, so that
    // what is checked is what is taken: a regular file (not a link, a
    // folder or a device), of at most MaxFileBytes, read without following
    // a link put in its place; null, with why, when it is none.
    static std::unique_ptr<QTemporaryFile> copyOf(const QString& source, QString& why);
};

} // namespace dorvela
