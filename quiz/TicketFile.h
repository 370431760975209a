#pragma once

#include "quiz/Task.h"
#include "quiz/TicketPictures.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct sqlite3;

namespace dorvela {

// A query result held in memory: column names and the rows in the order the
// query gave them. Each value is kept as text and as a number.
struct TicketTable {
    struct Cell {
        QString text;
        int64_t integer = 0;
    };

    QStringList columns;
    QList<QList<Cell>> rows;

    // Index of the column (names compare without regard to case); -1 if the
    // result has no such column.
    int columnIndex(const QString& name) const;

    QHash<QString, int> indexByFoldedName;
};

// A password-protected ticket file opened read-only. Nothing is ever written
// to the file.
class TicketFile {
public:
    TicketFile() = default;
    TicketFile(const TicketFile&) = delete;
    TicketFile& operator=(const TicketFile&) = delete;
    ~TicketFile();

    // Opens the file with the password and checks that the password fits.
    // On failure the file is closed again and error (if given) says why.
    bool open(const QString& path, const QString& password, QString* error = nullptr);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs the query (its lines joined by line breaks) and reads the whole
    // result, or its first maxRows rows when maxRows is not negative.
    // Runaway queries and oversized values of a hostile file end with an
    // error instead of exhausting time or memory.
    std::optional<TicketTable> query(const QStringList& lines, QString* error = nullptr, int maxRows = -1) const;

    // The pictures the file carries for one tier (its letter, see
    // TicketPictures); none when it has no picture table. A row whose name
    // is no bare picture name is passed over. Fails, error saying why, on a
    // table it cannot read, a picture over MaxPictureBytes or a tier over
    // MaxTierBytes.
    std::optional<TicketPictures> pictures(QChar tier, QString* error = nullptr) const;
    // The same for the pictures of these names only (compared without
    // regard to case, as pictures are found): the bytes of no other picture
    // are read, and only these count towards MaxTierBytes.
    std::optional<TicketPictures> pictures(QChar tier, const QStringList& names, QString* error = nullptr) const;

private:
    std::optional<TicketPictures> readPictures(QChar tier, const QStringList* names, QString* error) const;

    sqlite3* db_ = nullptr;
};

// The three lines of the ticket query: every column of the ticket table, its
// rows in the order of No.
QStringList ticketQueryLines();
// The ticket query for the rows the quiz plays: the first ten in the order
// of No, the engine holding no more than those while it sorts.
QStringList playedTicketQueryLines();

// A row of a ticket query's result as a task, its values as stored. Column
// names (taskColumns()) compare without regard to case; a column the result
// lacks reads empty, a number 0.
Task storedTask(const TicketTable& table, const QList<TicketTable::Cell>& row);

// The first ten rows of a ticket query's result as the quiz shows them
// (shownTask: every text cut to what a screen can show and trimmed).
QList<Task> tasksOfTicketTable(const TicketTable& table);

} // namespace dorvela
