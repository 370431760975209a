// One input is one ticket file as a plain SQLite image, without a password,
// so that the engine reaches its content rather than a cipher. The file is
// opened the way the quiz opens its ticket file, the ticket query runs,
// every value of every row is read, and the rows become tasks as the store
// makes them. The pictures the file carries are read for every tier and
// decoded. A last query lists the schema, which the engine parses from the
// same bytes.
#include "quiz/Ticket.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketReadiness.h"
#include "quiz/TicketText.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/ScreenLayout.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using namespace dorvela;

namespace {

const QString& FuzzFile()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/dorvela-ticket-fuzz-%1.dbs").arg(qint64(getpid()));
    return path;
}

void readEveryValue(const TicketTable& table)
{
    for (const QList<TicketTable::Cell>& row : table.rows) {
        if (row.size() != table.columns.size())
            std::abort();
        for (const QString& column : table.columns) {
            const int i = table.columnIndex(column);
            if (i < 0 || i >= row.size())
                std::abort();
            if (trimBlanks(row.at(i).text).size() > row.at(i).text.size())
                std::abort();
        }
    }
}

// Every text of a task is trimmed and no longer than a screen shows.
void checkTasks(const QList<Task>& tasks)
{
    auto check = [](const QString& text) {
        if (text.size() > MaxTicketTextLength || trimBlanks(text) != text)
            std::abort();
    };
    for (const Task& task : tasks) {
        for (const QString& text : {task.question, task.picture, task.variantPicture, task.explanation})
            check(text);
        for (const QString& text : task.variants)
            check(text);
    }
}

// Every picture of every tier decodes or fails within the decoder's bounds.
void decodeEveryPicture(const TicketFile& file, const QList<Task>& tasks)
{
    for (int tier = 0; tier < LayoutTierCount; ++tier) {
        const std::optional<TicketPictures> pictures = file.pictures(ticketPictureTier(tier));
        if (!pictures)
            continue;
        auto decode = [&](const QString& name) {
            const QByteArray png = pictures->png(name);
            RgbaImage image;
            std::string error;
            if (!png.isNull()
                && decodePng(std::span(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())), image,
                             error)
                && !pictureSizeAllowed(image.width, image.height))
                std::abort();
        };
        for (const Task& task : tasks) {
            decode(task.picture);
            decode(task.variantPicture);
            for (const QString& name : task.variants)
                decode(name);
        }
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
    TicketFile ticket_;
    if (ticket_.open(FuzzFile(), QString())) {
        if (const std::optional<TicketTable> table = ticket_.query(ticketQueryLines())) {
            readEveryValue(*table);
            const QList<Task> tasks = tasksOfTicketTable(*table);
            checkTasks(tasks);
            decodeEveryPicture(ticket_, tasks);
        }
        // The quiz's own reading: at most the ten rows it plays, the pictures
        // they show and its judgement of them.
        if (const std::optional<TicketTable> played = ticket_.query(playedTicketQueryLines(), nullptr, Ticket::TaskCount)) {
            if (played->rows.size() > Ticket::TaskCount)
                std::abort();
            const QList<Task> tasks = tasksOfTicketTable(*played);
            QStringList shown;
            for (const Task& task : tasks)
                shown << shownPictureNames(task);
            const std::optional<TicketPictures> pictures = ticket_.pictures(ticketPictureTier(0), shown);
            const TicketReadiness readiness = TicketReadiness::of(
                tasks, [&](const QString& name) { return pictures && !pictures->png(name).isNull(); });
            if (readiness.playable() != readiness.summary().isEmpty())
                std::abort();
        }
        if (const std::optional<TicketTable> schema = ticket_.query({QStringLiteral("select * from sqlite_master")}))
            readEveryValue(*schema);
    }
    return 0;
}
