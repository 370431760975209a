/*
 * Turns a path into either a loaded ticket or a Russian sentence telling the teacher why there is
 * none. load() opens the file with the quiz's reader, looks for the ticket table and then lets
 * TicketDocument read it; if that fails, it opens the file once more to find the part at fault.
 * copyOf() makes a bounded temporary copy of a file from elsewhere, whose path can then be given
 * to load(). Neither keeps state between calls.
 */
#include "teacher/TicketFileCheck.h"

#include "tickets/TicketCheck.h"

#include "quiz/TicketFile.h"
#include "quiz/TicketStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvela {

namespace {

// Why the quiz's reader refuses the file it cannot open.
QString refusal(TicketStore::Problem problem)
{
    using Problem = TicketStore::Problem;
    // There is no default label, so a compiler can warn when a Problem is added and not handled
    // here. The values that break out share the general sentence below, among them None, for a
    // store that finds nothing wrong where the open before it failed.
    switch (problem) {
    case Problem::Missing:
        return TicketFileCheck::tr("файла нет.");
    case Problem::Unreadable:
        return TicketFileCheck::tr("нет права читать файл.");
    case Problem::NotEncrypted:
        return TicketFileCheck::tr("это база данных без пароля, а не билет викторины.");
    case Problem::WrongPasswordOrDamaged:
        return TicketFileCheck::tr("он сохранён с другим паролем (пароль билетов — настройка TicketDatabasePassword), "
                                   "повреждён или это не билет викторины.");
    case Problem::Damaged:
    case Problem::None:
    case Problem::TooFewTasks:
    case Problem::NotPlayable:
    case Problem::Draft:
        break;
    }
    return TicketFileCheck::tr("файл повреждён или это не билет викторины.");
}

} // namespace

bool TicketFileCheck::load(const QString& path, const QString& password, TicketDocument& document, QString& why)
{
    TicketFile file;
    if (!file.open(path, password)) {
        Ticket unused;
        // open() says just that it failed, so the store reads the file again to name the reason;
        // the ticket it fills is thrown away.
        why = refusal(TicketStore::read(path, password, unused));
        return false;
    }
    const std::optional<TicketTable> tables =
        file.query({QStringLiteral("select name from sqlite_master where type = 'table' and name = 'Tab_Tickets'")});
    // No result means the query itself failed, which is told as damage. An empty result, handled
    // next, means a readable database that lacks the table.
    if (!tables) {
        why = tr("файл повреждён или это не билет викторины.");
        return false;
    }
    if (tables->rows.isEmpty()) {
        why = tr("в нём нет таблицы заданий Tab_Tickets: это не билет викторины.");
        return false;
    }
    // TicketDocument opens the path by itself, so this reader lets go of the file first.
    file.close();
    // Loaded into a local, so the caller's document stays as it was when the load fails.
    TicketDocument read;
    QString error;
    if (read.load(path, password, error)) {
        document = read;
        return true;
    }
    // The table's own faults the ticket maker says in Russian; the engine's
    // (a damaged page, a value or result over the reader's bounds) are
    // told as damage.
    TicketFile again;
    // Three outcomes are told apart: the table reads but its tasks are refused, and error is
    // overwritten with that reason; the tasks are good, which leaves the pictures as the cause; or
    // the table does not read at all.
    QList<Task> tasks;
    const std::optional<TicketTable> table = again.open(path, password) ? again.query(ticketQueryLines()) : std::nullopt;
    if (table && !tasksOfTable(*table, tasks, error))
        why = tr("таблица заданий не такая, как у билета викторины: %1.").arg(error);
    else if (table)
        why = tr("картинки в нём повреждены или больше, чем читает викторина.");
    else
        why = tr("таблица заданий повреждена или больше, чем читает викторина.");
    return false;
}

std::unique_ptr<QTemporaryFile> TicketFileCheck::copyOf(const QString& source, QString& why)
{
    const QFileInfo info(source);
    // Asked before exists(), which follows links: a link to a file that is gone would otherwise be
    // reported as a missing file.
    if (info.isSymLink()) {
        why = tr("это ссылка на другой файл, а не сам билет.");
        return nullptr;
    }
    if (!info.exists()) {
        why = tr("файла нет.");
        return nullptr;
    }
    if (!info.isFile()) {
        why = tr("это не файл.");
        return nullptr;
    }
    // O_NOFOLLOW: a link put in the file's place after the look above is
    // refused as it is opened; O_NONBLOCK: a pipe there never waits.
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? tr("это ссылка на другой файл, а не сам билет.") : tr("нет права читать файл.");
        return nullptr;
    }
    // fstat() looks at the open descriptor and not at the path, so it describes the very file that
    // will be read even if the path has changed since.
    struct stat st {};
    QFile in;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // The QFile takes over the descriptor when its open() succeeds. Before that, or when the
        // file is not a regular one and open() was skipped, it must be closed by hand.
        if (!in.isOpen())
            ::close(fd);
        why = tr("это не файл.");
        return nullptr;
    }
    // The shift turns bytes into MiB: 7 * 64 + 16 gives 464 in the message. A file of exactly that
    // size is still accepted.
    const QString tooLarge = tr("файл больше %1 МиБ: такого билета не бывает.").arg(MaxFileBytes >> 20);
    if (st.st_size > MaxFileBytes) {
        why = tooLarge;
        return nullptr;
    }
    // QTemporaryFile deletes its file when destroyed, so the early returns below leave nothing
    // behind.
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/dorvela-ticket-XXXXXX.dbs"));
    if (!copy->open()) {
        why = tr("нет места для его проверки во временной папке.");
        return nullptr;
    }
    // Read to the bound, whatever the size said: a file may grow meanwhile.
    qint64 total = 0;
    QByteArray chunk;
    // The total is checked before the chunk of up to 1 MiB is written, so the copy never grows
    // past the bound. An empty chunk means the end or a read error; in.error() tells which after
    // the loop.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        total += chunk.size();
        if (total > MaxFileBytes) {
            why = tooLarge;
            return nullptr;
        }
        if (copy->write(chunk) != chunk.size()) {
            why = tr("нет места для его проверки во временной папке.");
            return nullptr;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        why = tr("файл не читается до конца.");
        return nullptr;
    }
    if (total == 0) {
        why = tr("файл пуст.");
        return nullptr;
    }
    // Closing flushes buffered bytes before anyone opens the copy by name. The file lives as long
    // as the returned object, so the caller must hold on to it while using the path.
    copy->close();
    return copy;
}

} // namespace dorvela
