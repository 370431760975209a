/*
 * Reads a password-keyed SQLite database through SQLCipher and copies what it finds into tables,
 * pictures and tasks held in memory. TicketFile::open has to succeed before query or the picture
 * calls, which otherwise give an error text and no result. Both kinds of read step their
 * statements on the one connection under a StepBound and finalize them before returning. The free
 * functions at the end supply the lines of the ticket query and map result rows to tasks by column
 * name, so the order of columns in the file does not matter.
 */
#include "quiz/TicketFile.h"

#include "quiz/Ticket.h"
#include "quiz/TicketText.h"
#include "toolkit/PictureName.h"

#include <QFileInfo>

// The SQLCipher header declares sqlite3_key only when this is defined, so it has to stand before
// the include.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace dorvela {

namespace {

// Bounds for reading a file that may be hostile: no single value above
// 1 MiB, no more than 64 MiB of text in a result, and a query stops after
// about twenty million steps of the engine. A real ticket file stays far
// below all three.
constexpr int MaxValueBytes = 1 << 20;
constexpr qsizetype MaxResultBytes = qsizetype(64) << 20;
// The handler runs about once in 1000 engine steps and gives up on call 20001, so a query gets
// roughly 1000 x 20000 = 20 million steps.
constexpr int ProgressInterval = 1000;
constexpr int MaxProgressCalls = 20000;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The engine's text belongs to the connection and changes with later calls on it, so it is copied
// here; ask for it before finalizing or closing.
QString engineMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Fills both forms of a value. A stored 2.5 gives the text "2.5" and the number 2; the text " 12 "
// keeps its blanks but gives 12; "12a" gives 0. NULL leaves the defaults, empty text and 0.
TicketTable::Cell readCell(sqlite3_stmt* st, int i)
{
    TicketTable::Cell cell;
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        cell.integer = sqlite3_column_int64(st, i);
        cell.text = QString::number(cell.integer);
        break;
    case SQLITE_FLOAT:
        cell.integer = sqlite3_column_int64(st, i);
        cell.text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      sqlite3_column_bytes(st, i));
        break;
    default: { // text, or a blob read as UTF-8 text
        const char* data = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        cell.text = QString::fromUtf8(data, sqlite3_column_bytes(st, i));
        bool ok = false;
        // A number beyond the 64-bit range also fails to convert, and so reads 0 like text that is
        // no number.
        const qlonglong n = cell.text.trimmed().toLongLong(&ok);
        cell.integer = ok ? n : 0;
        break;
    }
    }
    return cell;
}

// Stops a query of db after MaxProgressCalls calls of the progress handler,
// for as long as it lives.
class StepBound {
public:
    explicit StepBound(sqlite3* db)
        : db_(db)
    {
        // A nonzero return makes the running sqlite3_step end with SQLITE_INTERRUPT. The count
        // runs on over all statements stepped while this object lives. A connection has one
        // progress handler, so two StepBounds on the same one must not overlap.
        sqlite3_progress_handler(
            db_, ProgressInterval,
            [](void* calls) { return ++*static_cast<int*>(calls) > MaxProgressCalls ? 1 : 0; }, &calls_);
    }
    ~StepBound() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    // The connection holds a pointer to calls_, so the object must stay where it was built until
    // its destructor removes the handler.
    StepBound(const StepBound&) = delete;
    StepBound& operator=(const StepBound&) = delete;

private:
    sqlite3* db_;
    int calls_ = 0;
};

} // namespace

// The name is folded just as query folded the keys, so "no" finds a column called "No".
int TicketTable::columnIndex(const QString& name) const
{
    return indexByFoldedName.value(name.toCaseFolded(), -1);
}

TicketFile::~TicketFile()
{
    close();
}

void TicketFile::close()
{
    // Clearing the pointer makes a second close do nothing, which open and the destructor rely on.
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool TicketFile::open(const QString& path, const QString& password, QString* error)
{
    // The former file goes first, and db_ is set again only at the very end, so a failed open
    // leaves the object closed.
    close();
    const QFileInfo info(path);
    if (!info.isFile()) {
        setError(error, QStringLiteral("no such file"));
        return false;
    }
    // An absolute path: a name beginning with "file:" is then never taken
    // for a URI with options of its own.
    const QByteArray name = info.absoluteFilePath().toUtf8();
    sqlite3* db = nullptr;
    // Even a failed open can hand back a connection, which carries the message and still has to be
    // closed. Closing a null one does nothing.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        setError(error, db ? engineMessage(db) : QStringLiteral("cannot open"));
        sqlite3_close_v2(db);
        return false;
    }
    // In force before any content is read. readPictures raises this limit for its own reading and
    // puts it back.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    const QByteArray key = password.toUtf8();
    // sqlite3_key accepts a wrong password without complaint; only the first read of a page shows
    // whether it fits, hence the count over sqlite_master. The key has to be given before that
    // read.
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK
        || sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setError(error, QStringLiteral("wrong password or not a ticket file (%1)").arg(engineMessage(db)));
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    return true;
}

std::optional<TicketTable> TicketFile::query(const QStringList& lines, QString* error, int maxRows) const
{
    if (!db_) {
        setError(error, QStringLiteral("the file is not open"));
        return std::nullopt;
    }
    const StepBound bound(db_);

    const QByteArray sql = lines.join(QLatin1Char('\n')).toUtf8();
    sqlite3_stmt* st = nullptr;
    // Text that holds nothing but blanks or comments prepares without error but gives a null
    // statement, which counts as a failure too. Only the first statement in the text is run.
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
        setError(error, engineMessage(db_));
        sqlite3_finalize(st);
        return std::nullopt;
    }
    TicketTable table;
    const int columns = sqlite3_column_count(st);
    for (int i = 0; i < columns; ++i) {
        const QString column = QString::fromUtf8(sqlite3_column_name(st, i));
        table.columns.append(column);
        if (!table.indexByFoldedName.contains(column.toCaseFolded())) // the first of equal names
            table.indexByFoldedName.insert(column.toCaseFolded(), i);
    }

    qsizetype resultBytes = 0;
    // With maxRows 0 the loop never steps, and this value makes the result a table with columns
    // and no rows.
    int rc = SQLITE_DONE;
    // The row count is tested before the step, so with maxRows 3 no fourth row is fetched and rc
    // stays SQLITE_ROW.
    while ((maxRows < 0 || table.rows.size() < maxRows) && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        QList<TicketTable::Cell> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            row.append(readCell(st, i));
            // Numbers count by the length of their text form: 1234 adds 4 bytes.
            resultBytes += sqlite3_column_bytes(st, i);
        }
        // Tested once a whole row is read, so memory can pass the bound by that one row before the
        // query gives up.
        if (resultBytes > MaxResultBytes) {
            setError(error, QStringLiteral("the result is too large"));
            sqlite3_finalize(st);
            return std::nullopt;
        }
        table.rows.append(std::move(row));
    }
    // A row last: the rows wanted were read, the rest never are.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // SQLITE_INTERRUPT is what a step returns when StepBound's handler has run out of calls.
        setError(error, rc == SQLITE_INTERRUPT ? QStringLiteral("the query did not finish")
                                               : engineMessage(db_));
        sqlite3_finalize(st);
        return std::nullopt;
    }
    sqlite3_finalize(st);
    return table;
}

std::optional<TicketPictures> TicketFile::pictures(QChar tier, QString* error) const
{
    return readPictures(tier, nullptr, error);
}

std::optional<TicketPictures> TicketFile::pictures(QChar tier, const QStringList& names, QString* error) const
{
    return readPictures(tier, &names, error);
}

// Works in three statements: is there a picture table, which rows of the tier are wanted, and then
// the bytes of those rows one at a time. A null names means no filter, while an empty list selects
// nothing. All three share the one step budget of the StepBound.
std::optional<TicketPictures> TicketFile::readPictures(QChar tier, const QStringList* names, QString* error) const
{
    if (!db_) {
        setError(error, QStringLiteral("the file is not open"));
        return std::nullopt;
    }
    const StepBound bound(db_);
    // Values up to the size of a picture, for this query only.
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, int(TicketPictures::MaxPictureBytes));
    // Puts the smaller limit back on each way out, errors included, so that a later query runs
    // under it again.
    struct LimitBack {
        sqlite3* db;
        ~LimitBack() { sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxValueBytes); }
    } limitBack{db_};

    sqlite3_stmt* st = nullptr;
    // Finalizes whichever statement is current. That is why st is set to null after each finalize:
    // finalizing null does nothing, a second time on the same statement would be an error.
    auto fail = [&](const QString& why) {
        setError(error, why);
        sqlite3_finalize(st);
        return std::nullopt;
    };
    const QByteArray table = ticketPictureTable().toUtf8();
    if (sqlite3_prepare_v2(db_, "select count(*) from sqlite_master where type = 'table' and name = ?1 collate nocase",
                           -1, &st, nullptr) != SQLITE_OK
        || sqlite3_bind_text(st, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT) != SQLITE_OK
        || sqlite3_step(st) != SQLITE_ROW)
        return fail(engineMessage(db_));
    const bool present = sqlite3_column_int64(st, 0) > 0;
    sqlite3_finalize(st);
    st = nullptr;
    // A file without the table is no failure: the caller gets an empty set.
    TicketPictures pictures;
    if (!present)
        return pictures;

    // First the names of the tier's pictures, then the bytes of those
    // wanted only.
    const QByteArray letter = QString(tier).toUtf8();
    // The order by rowid decides which of several rows with one name comes first, and the loop
    // over wanted depends on it.
    if (sqlite3_prepare_v2(db_,
                           "select rowid, \"Name\" from \"Tab_Pictures\" "
                           "where trim(\"Tier\") = ?1 collate nocase order by rowid",
                           -1, &st, nullptr) != SQLITE_OK
        || sqlite3_bind_text(st, 1, letter.constData(), int(letter.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return fail(engineMessage(db_));
    struct Wanted {
        sqlite3_int64 rowid;
        QString name;
    };
    QList<Wanted> wanted;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString name = trimBlanks(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                          sqlite3_column_bytes(st, 1)));
        if (names && !names->contains(name, Qt::CaseInsensitive))
            continue;
        if (isBarePictureName(name))
            wanted.append({sqlite3_column_int64(st, 0), name});
    }
    if (rc != SQLITE_DONE)
        return fail(rc == SQLITE_INTERRUPT ? QStringLiteral("the picture query did not finish")
                    : rc == SQLITE_TOOBIG  ? QStringLiteral("a picture is too large")
                                           : engineMessage(db_));
    sqlite3_finalize(st);
    st = nullptr;

    if (sqlite3_prepare_v2(db_, "select \"Picture\" from \"Tab_Pictures\" where rowid = ?1", -1, &st, nullptr)
        != SQLITE_OK)
        return fail(engineMessage(db_));
    qsizetype tierBytes = 0;
    for (const Wanted& w : std::as_const(wanted)) {
        // A name is taken only once a picture is stored under it, so a first row with a null or
        // empty blob leaves the place to a later row.
        if (!pictures.png(w.name).isNull())
            continue; // the first of a name is kept
        // A statement that has been stepped must be reset before a new value can be bound to it.
        sqlite3_reset(st);
        if (sqlite3_bind_int64(st, 1, w.rowid) != SQLITE_OK)
            return fail(engineMessage(db_));
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            continue;
        if (rc != SQLITE_ROW)
            return fail(rc == SQLITE_INTERRUPT ? QStringLiteral("the picture query did not finish")
                        : rc == SQLITE_TOOBIG  ? QStringLiteral("a picture is too large")
                                               : engineMessage(db_));
        const void* blob = sqlite3_column_blob(st, 0);
        const int bytes = sqlite3_column_bytes(st, 0);
        tierBytes += bytes;
        if (tierBytes > TicketPictures::MaxTierBytes)
            return fail(QStringLiteral("the pictures of tier %1 are too large").arg(tier));
        // The blob's memory is valid only until the next step, reset or finalize, so the bytes are
        // copied into the QByteArray.
        if (blob)
            pictures.insert(w.name, QByteArray(static_cast<const char*>(blob), bytes));
    }
    sqlite3_finalize(st);
    return pictures;
}

QStringList ticketQueryLines()
{
    return {QStringLiteral("select *"), QStringLiteral("from \"Tab_Tickets\" T1"),
            QStringLiteral("order by T1.\"No\"")};
}

QStringList playedTicketQueryLines()
{
    // The limit follows the order by, so the rows kept are those with the lowest values of No, not
    // the first ones stored.
    return ticketQueryLines() << QStringLiteral("limit %1").arg(Ticket::TaskCount);
}

// The row must come from this same table, because the column's index there is used to reach into
// it. A field whose column is missing keeps the value a new Task gives it.
Task storedTask(const TicketTable& table, const QList<TicketTable::Cell>& row)
{
    Task task;
    for (const TaskColumn& column : taskColumns()) {
        const int i = table.columnIndex(column.columnName());
        if (i < 0)
            continue;
        const TicketTable::Cell& cell = row.at(i);
        if (column.isText())
            *column.text(task) = cell.text;
        else
            *column.number(task) = cell.integer;
    }
    return task;
}

// Stops at Ticket::TaskCount even if the query had no limit; a table with fewer rows gives a
// shorter list, which the caller has to allow for.
QList<Task> tasksOfTicketTable(const TicketTable& table)
{
    QList<Task> tasks;
    for (const QList<TicketTable::Cell>& row : table.rows) {
        if (tasks.size() == Ticket::TaskCount)
            break;
        tasks.append(shownTask(storedTask(table, row)));
    }
    return tasks;
}

} // namespace dorvela
