/*
 * Writes a ticket as an encrypted SQLCipher database with one table for the tasks and, when there
 * are any, one for the pictures. The whole content goes in one transaction into a ".part" file
 * beside the target, which is renamed over the target only after the database has been closed
 * without error. When a step before the rename fails, the target stays as it was and the temporary
 * file is removed.
 */
#include "tickets/TicketWriter.h"

#include "tickets/TicketsText.h"

#include "quiz/TicketPictures.h"

#include <QFile>
#include <QFileInfo>

// Must stand before the include: the header declares sqlite3_key() only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstdio>

namespace dorvela {

namespace {

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool bindText(sqlite3_stmt* st, int index, const QString& text)
{
    // The bytes live only until this function returns, so SQLITE_TRANSIENT makes SQLite keep its
    // own copy.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// The statements that make the ticket table and fill a row of it, from its
// columns.
QByteArray createTicketTable()
{
    QStringList columns;
    for (const TaskColumn& column : taskColumns())
        columns << column.columnName() + QLatin1Char(' ') + QLatin1StringView(column.sqlType);
    return QStringLiteral("create table Tab_Tickets (%1)").arg(columns.join(QStringLiteral(", "))).toUtf8();
}

QByteArray insertTicketRow()
{
    QStringList values;
    // The values are matched by position, without column names, so the table, this statement and
    // the binding in insertTasks() all have to follow the order of taskColumns().
    for (qsizetype n = 0; n < qsizetype(taskColumns().size()); ++n)
        values << QStringLiteral("?");
    return QStringLiteral("insert into Tab_Tickets values (%1)").arg(values.join(QStringLiteral(", "))).toUtf8();
}

bool insertTasks(sqlite3* db, const QList<Task>& tasks)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, insertTicketRow().constData(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const Task& t : tasks) {
        int index = 0;
        for (const TaskColumn& column : taskColumns()) {
            ++index;
            ok = ok
                 && (column.isText() ? bindText(st, index, column.textIn(t))
                                     : sqlite3_bind_int64(st, index, column.numberIn(t)) == SQLITE_OK);
        }
        // The reset is needed before the next row, as SQLite refuses to bind to a statement that
        // has been stepped and not reset.
        ok = ok && sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
        if (!ok)
            break;
    }
    // Reached after a failure too: a statement left open would make sqlite3_close() fail.
    sqlite3_finalize(st);
    return ok;
}

bool insertPictures(sqlite3* db, const QList<CarriedPicture>& pictures)
{
    if (pictures.isEmpty())
        return true;
    // A name given twice breaks the primary key and fails the whole write. Names differing only in
    // case count as two.
    if (!exec(db, "create table Tab_Pictures (Name text not null, Tier text not null, Picture blob not null, "
                  "primary key (Name, Tier))"))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "insert into Tab_Pictures values (?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const CarriedPicture& picture : pictures) {
        for (size_t tier = 0; ok && tier < picture.png.size(); ++tier) {
            const QByteArray& png = picture.png[tier];
            ok = bindText(st, 1, picture.name) && bindText(st, 2, QString(ticketPictureTier(int(tier))))
                 && sqlite3_bind_blob(st, 3, png.constData(), int(png.size()), SQLITE_TRANSIENT) == SQLITE_OK
                 && sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
        }
        if (!ok)
            break;
    }
    sqlite3_finalize(st);
    return ok;
}

} // namespace

bool writeTicketFile(const QString& path, const QString& password, const QList<Task>& tasks,
                     QString& error, const QList<CarriedPicture>& pictures)
{
    if (password.isEmpty()) {
        error = TicketsText::tr("the password must not be empty");
        return false;
    }
    const QString target = QFileInfo(path).absoluteFilePath();
    const QString temporary = target + QStringLiteral(".part");
    // A file left by an interrupted run would otherwise be opened as an existing database, and
    // creating the table in it would fail.
    QFile::remove(temporary);

    sqlite3* db = nullptr;
    const QByteArray name = temporary.toUtf8();
    const QByteArray key = password.toUtf8();
    // The order is fixed: the key has to be set before the first statement touches the database,
    // and the && chain stops at the first failure.
    bool ok = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                  == SQLITE_OK
              && sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK
              && exec(db, "begin")
              && exec(db, createTicketTable().constData())
              && insertTasks(db, tasks) && insertPictures(db, pictures) && exec(db, "commit");
    // The message is fetched before closing, since it belongs to the connection. db is null only
    // when SQLite could not even allocate that.
    if (!ok)
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : TicketsText::tr("cannot create the file");
    // Closes in either case, but reports a failed close only if nothing failed earlier, so the
    // first error is kept.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = TicketsText::tr("cannot close the file");
        ok = false;
    }
    if (ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        error = TicketsText::tr("cannot replace %1").arg(target);
        ok = false;
    }
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

} // namespace dorvela
