#include "quiz/TicketFile.h"

#include "quiz/Ticket.h"
#include "quiz/TicketText.h"

#include <QFileInfo>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

// Bounds for reading a file that may be hostile: no single value above
// 1 MiB, no more than 64 MiB of text in a result, and a query stops after
// about twenty million steps of the engine. A real ticket file stays far
// below all three.
constexpr int MaxValueBytes = 1 << 20;
constexpr qsizetype MaxResultBytes = qsizetype(64) << 20;
constexpr int ProgressInterval = 1000;
constexpr int MaxProgressCalls = 20000;

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString EngineMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

TTicketTable::TCell ReadCell(sqlite3_stmt* st, int i)
{
    TTicketTable::TCell cell;
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        cell.Integer = sqlite3_column_int64(st, i);
        cell.Text = QString::number(cell.Integer);
        break;
    case SQLITE_FLOAT:
        cell.Integer = sqlite3_column_int64(st, i);
        cell.Text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      sqlite3_column_bytes(st, i));
        break;
    default: { // text, or a blob read as UTF-8 text
        const char* data = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        cell.Text = QString::fromUtf8(data, sqlite3_column_bytes(st, i));
        bool ok = false;
        const qlonglong n = cell.Text.trimmed().toLongLong(&ok);
        cell.Integer = ok ? n : 0;
        break;
    }
    }
    return cell;
}

} // namespace

int TTicketTable::ColumnIndex(const QString& name) const
{
    return IndexByFoldedName.value(name.toCaseFolded(), -1);
}

TTicketFile::~TTicketFile()
{
    Close();
}

void TTicketFile::Close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool TTicketFile::Open(const QString& path, const QString& password, QString* error)
{
    Close();
    const QFileInfo info(path);
    if (!info.isFile()) {
        SetError(error, QStringLiteral("no such file"));
        return false;
    }
    // An absolute path: a name beginning with "file:" is then never taken
    // for a URI with options of its own.
    const QByteArray name = info.absoluteFilePath().toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        SetError(error, db ? EngineMessage(db) : QStringLiteral("cannot open"));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK
        || sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        SetError(error, QStringLiteral("wrong password or not a ticket file (%1)").arg(EngineMessage(db)));
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    return true;
}

std::optional<TTicketTable> TTicketFile::Query(const QStringList& lines, QString* error) const
{
    if (!db_) {
        SetError(error, QStringLiteral("the file is not open"));
        return std::nullopt;
    }
    int progressCalls = 0;
    sqlite3_progress_handler(
        db_, ProgressInterval,
        [](void* calls) { return ++*static_cast<int*>(calls) > MaxProgressCalls ? 1 : 0; },
        &progressCalls);
    struct ProgressOff {
        sqlite3* db;
        ~ProgressOff() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } progressOff{db_};

    const QByteArray sql = lines.join(QLatin1Char('\n')).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
        SetError(error, EngineMessage(db_));
        sqlite3_finalize(st);
        return std::nullopt;
    }
    TTicketTable table;
    const int columns = sqlite3_column_count(st);
    for (int i = 0; i < columns; ++i) {
        const QString column = QString::fromUtf8(sqlite3_column_name(st, i));
        table.Columns.append(column);
        if (!table.IndexByFoldedName.contains(column.toCaseFolded())) // the first of equal names
            table.IndexByFoldedName.insert(column.toCaseFolded(), i);
    }

    qsizetype resultBytes = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QList<TTicketTable::TCell> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            row.append(ReadCell(st, i));
            resultBytes += sqlite3_column_bytes(st, i);
        }
        if (resultBytes > MaxResultBytes) {
            SetError(error, QStringLiteral("the result is too large"));
            sqlite3_finalize(st);
            return std::nullopt;
        }
        table.Rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        SetError(error, rc == SQLITE_INTERRUPT ? QStringLiteral("the query did not finish")
                                               : EngineMessage(db_));
        sqlite3_finalize(st);
        return std::nullopt;
    }
    sqlite3_finalize(st);
    return table;
}

QStringList TicketQueryLines()
{
    return {QStringLiteral("select *"), QStringLiteral("from \"Tab_Tickets\" T1"),
            QStringLiteral("order by T1.\"No\"")};
}

QList<dorvela::Task> TasksOfTicketTable(const TTicketTable& table)
{
    QList<dorvela::Task> tasks;
    for (const QList<TTicketTable::TCell>& row : table.Rows) {
        if (tasks.size() == dorvela::Ticket::TaskCount)
            break;
        auto cell = [&](const QString& column) {
            const int i = table.ColumnIndex(column);
            return i < 0 ? TTicketTable::TCell{} : row.at(i);
        };
        auto text = [&](const QString& column) { return TrimBlanks(CappedTicketText(cell(column).Text)); };
        dorvela::Task task;
        task.question = text(QStringLiteral("QText"));
        task.picture = text(QStringLiteral("Graph"));
        for (int v = 1; v <= 5; ++v)
            task.variants[size_t(v - 1)] = text(QStringLiteral("VarText_%1").arg(v));
        task.variantPicture = text(QStringLiteral("VarGraph"));
        task.rightAnswer = cell(QStringLiteral("RightAnswer")).Integer;
        task.explanation = text(QStringLiteral("Explanation"));
        tasks.append(std::move(task));
    }
    return tasks;
}
