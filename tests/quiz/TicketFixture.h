#pragma once

// Small SQLCipher files made by the tests themselves.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace dorvela {

// Creates path anew, keyed with password (none when empty), and runs the
// statements. Returns false with the engine's message on failure.
inline bool makeTicketFixture(const QString& path, const QString& password,
                              const QStringList& statements, QString* error = nullptr)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    bool ok = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok && !password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        ok = sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK;
    }
    for (const QString& statement : statements) {
        if (!ok)
            break;
        ok = sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!ok && error)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

inline QString ticketTableStatement()
{
    return QStringLiteral(
        "create table Tab_Tickets (No integer, QText text, Graph text, VarGraph text, "
        "VarText_1 text, VarText_2 text, VarText_3 text, VarText_4 text, VarText_5 text, "
        "RightAnswer integer)");
}

// A row with the question text "Q<no>", text variants and the right answer.
inline QString ticketRowStatement(int no, int rightAnswer = 1)
{
    return QStringLiteral("insert into Tab_Tickets values (%1, 'Q%1', 'P%1', '', 'a', 'b', 'c', "
                          "null, null, %2)")
        .arg(no)
        .arg(rightAnswer);
}

} // namespace dorvela
