// One input is one ticket file as a plain SQLite image, without a password,
// so that the engine reaches its content rather than a cipher. The file is
// opened the way the quiz opens its ticket file, the ticket query runs,
// every value of every row is read, and the rows become tasks as the store
// makes them. A second query lists the schema, which the engine parses from
// the same bytes.
#include "quiz/TicketFile.h"
#include "quiz/TicketText.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& FuzzFile()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/dorvela-ticket-fuzz-%1.dbs").arg(qint64(getpid()));
    return path;
}

void ReadEveryValue(const TTicketTable& table)
{
    for (const QList<TTicketTable::TCell>& row : table.Rows) {
        if (row.size() != table.Columns.size())
            std::abort();
        for (const QString& column : table.Columns) {
            const int i = table.ColumnIndex(column);
            if (i < 0 || i >= row.size())
                std::abort();
            if (TrimBlanks(row.at(i).Text).size() > row.at(i).Text.size())
                std::abort();
        }
    }
}

// Every text of a task is trimmed and no longer than a screen shows.
void CheckTasks(const QList<dorvela::Task>& tasks)
{
    auto check = [](const QString& text) {
        if (text.size() > MaxTicketTextLength || TrimBlanks(text) != text)
            std::abort();
    };
    for (const dorvela::Task& task : tasks) {
        for (const QString& text : {task.question, task.picture, task.variantPicture, task.explanation})
            check(text);
        for (const QString& text : task.variants)
            check(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(FuzzFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TTicketFile ticket;
    if (ticket.Open(FuzzFile(), QString())) {
        if (const std::optional<TTicketTable> table = ticket.Query(TicketQueryLines())) {
            ReadEveryValue(*table);
            CheckTasks(TasksOfTicketTable(*table));
        }
        if (const std::optional<TTicketTable> schema = ticket.Query({QStringLiteral("select * from sqlite_master")}))
            ReadEveryValue(*schema);
    }
    return 0;
}
