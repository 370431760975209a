// One input is a recipe of a ticket file (TicketRecipe.h): its columns and
// their types, its rows, the pictures it carries, encrypted or plain. The
// file is built from it, then opened and read twice. First as the teacher's
// program and dorvela-tickets read a ticket: the whole ticket query, every
// value of every row, the rows as tasks, the pictures of every tier decoded.
// Then as the quiz reads it: only the ten rows it plays, only the pictures
// those show, and its judgement of whether the ticket is playable whole. A
// last query lists the schema.
//
// What must hold besides no fault of memory: a file built whole (no byte
// patches) opens with its key and not with another, a plain file does not
// open (the quiz reads encrypted files only), the whole query gives every
// row the table was given and the quiz's at most the ten it plays (all ten
// when the table has them), the quiz reads no picture its tasks do not
// show, a ticket it judges playable has its ten tasks, and every text of a
// task is trimmed and no longer than a screen shows.
#include "TicketRecipe.h"
#include "quiz/Ticket.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketReadiness.h"
#include "quiz/TicketText.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/ScreenLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using namespace dorvela;

namespace {

// In the temporary folder, which run.sh keeps in memory: an input is built
// and read a thousand times a second.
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
    const fuzz::TicketRecipe recipe = fuzz::readRecipe(data, size);
    const fuzz::BuiltTicket built = fuzz::buildTicket(recipe, FuzzFile());
    const bool plain = recipe.has(fuzz::TicketRecipe::Plain);
    const bool whole = recipe.patches.empty();

    TicketFile ticket_;
    // An empty file (a recipe of nothing) is an empty database under any key.
    const bool empty = QFileInfo(FuzzFile()).size() == 0;
    if (plain) {
        if (!empty && (ticket_.open(FuzzFile(), fuzz::recipeKey()) || ticket_.open(FuzzFile(), QString())))
            std::abort();
        return 0;
    }
    if (whole && !empty && ticket_.open(FuzzFile(), fuzz::otherRecipeKey()))
        std::abort();
    const bool opened = ticket_.open(FuzzFile(), fuzz::recipeKey());
    if (!opened && whole)
        std::abort();
    if (opened) {
        if (const std::optional<TicketTable> table = ticket_.query(ticketQueryLines())) {
            readEveryValue(*table);
            if (whole && built.table && size_t(table->rows.size()) != built.rows)
                std::abort();
            const QList<Task> tasks = tasksOfTicketTable(*table);
            checkTasks(tasks);
            decodeEveryPicture(ticket_, tasks);
        }
        // The quiz's own reading: at most the ten rows it plays, the pictures
        // they show and its judgement of them.
        if (const std::optional<TicketTable> played = ticket_.query(playedTicketQueryLines(), nullptr, Ticket::TaskCount)) {
            if (played->rows.size() > Ticket::TaskCount)
                std::abort();
            if (whole && built.table
                && size_t(played->rows.size()) != std::min<size_t>(built.rows, size_t(Ticket::TaskCount)))
                std::abort();
            readEveryValue(*played);
            const QList<Task> tasks = tasksOfTicketTable(*played);
            checkTasks(tasks);
            QStringList shown;
            for (const Task& task : tasks)
                shown << shownPictureNames(task);
            const std::optional<TicketPictures> pictures = ticket_.pictures(ticketPictureTier(0), shown);
            if (pictures) {
                for (const QString& name : pictures->names()) {
                    if (!shown.contains(name, Qt::CaseInsensitive))
                        std::abort();
                }
            }
            const TicketReadiness readiness = TicketReadiness::of(
                tasks, [&](const QString& name) { return pictures && !pictures->png(name).isNull(); });
            if (readiness.playable() != readiness.summary().isEmpty())
                std::abort();
            if (readiness.playable() && played->rows.size() != Ticket::TaskCount)
                std::abort();
        }
        if (const std::optional<TicketTable> schema = ticket_.query({QStringLiteral("select * from sqlite_master")}))
            readEveryValue(*schema);
    }
    return 0;
}
