#include "quiz/TicketStore.h"

#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketReadiness.h"
#include "settings/Settings.h"
#include "toolkit/ElidedName.h"
#include "toolkit/Logging.h"

#include "toolkit/PictureName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace dorvela {

namespace {

using Problem = TicketStore::Problem;

// Every page size a database can have is a multiple of this.
constexpr qint64 SmallestPage = 512;

// The first bytes of an unencrypted database.
constexpr char PlainHeader[] = "SQLite format 3";

// What the bytes of a file that the engine refused to open say. An
// encrypted database is whole pages of what looks like random bytes, and
// the engine reports "file is not a database" both for a wrong password and
// for a damaged first page; only what the file shows without the key is
// told apart: no file, no right to read it, an empty file or one that is no
// whole number of pages (damaged), a plain database header (not encrypted).
Problem problemOfRefusedFile(const QString& path)
{
    // A folder of that name is no file either.
    if (!QFileInfo(path).isFile())
        return Problem::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem::Unreadable;
    const qint64 size = file.size();
    if (size == 0 || size % SmallestPage != 0)
        return Problem::Damaged;
    const QByteArray head = file.read(sizeof PlainHeader);
    if (head == QByteArray(PlainHeader, sizeof PlainHeader)) // with its terminating zero
        return Problem::NotEncrypted;
    return Problem::WrongPasswordOrDamaged;
}

const char* logText(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return "no problem";
    case Problem::Missing:
        return "the file is missing";
    case Problem::Unreadable:
        return "the file cannot be read";
    case Problem::NotEncrypted:
        return "the file is a database without a password";
    case Problem::WrongPasswordOrDamaged:
        return "wrong password or a damaged file";
    case Problem::Damaged:
        return "the file is damaged";
    case Problem::TooFewTasks:
        return "fewer than ten tasks";
    case Problem::NotPlayable:
        return "a task is not whole";
    case Problem::Draft:
        return "a teacher's draft, not a ticket yet";
    }
    return "unknown";
}

// The ticket file of this run from the TicketDatabase setting; with "*" the
// turn is kept for the next start.
QString chosenTicketFile(Settings& settings, const std::function<bool(const QString&)>& present,
                         const QStringList& folderFiles)
{
    const std::optional<QString> setting = settings.ticketDatabase();
    if (!setting)
        return defaultTicketFile();
    const TicketFileChoice choice = chooseTicketFile(setting, present, settings.ticketDatabaseTurn(), folderFiles);
    if (choice.refused)
        qCWarning(lcTickets).noquote().nospace()
            << "the TicketDatabase setting \"" << *setting << "\" is not a bare file name; "
            << choice.file << " is opened";
    if (choice.turn != 0)
        settings.setTicketDatabaseTurn(choice.turn);
    qCDebug(lcTickets).noquote() << "ticket file" << choice.file;
    return choice.file;
}

} // namespace

void TicketStore::open(const QString& folder, Settings& settings)
{
    if (fileName_.isEmpty()) {
        fileName_ = chosenTicketFile(
            settings, [&](const QString& name) { return QFileInfo(pathOf(folder, name)).isFile(); }, ticketFolderFiles());
        path_ = pathOf(folder, fileName_);
    }
    const QString path = path_;
    // A teacher's draft is never read, named itself or lying in place of
    // the ticket file.
    const bool draft = isDraftTicketFile(fileName_);
    if (draft || !QFileInfo::exists(path)) {
        // Nothing changes: the tasks read before stay, and so does what they allow.
        const Problem before = problem_;
        const bool draftThere = draft || !inTicketFolder(draftTicketFile(fileName_)).isEmpty();
        setProblem(draftThere ? Problem::Draft : Problem::Missing, path);
        if (tableRead_)
            problem_ = before;
        return;
    }
    // Errors of the reading never escape; the reason, never the password,
    // goes to the log, and problem() tells the menu.
    ticket_ = Ticket{};
    tableRead_ = false;
    try {
        QString detail;
        const Problem problem = read(path, settings.ticketDatabasePassword(), ticket_, &detail, pictureTier_);
        tableRead_ = problem == Problem::None || problem == Problem::TooFewTasks;
        if (problem != Problem::None) {
            setProblem(problem, path, detail);
            return;
        }
        // Ten tasks, each to be played whole with the pictures of the tier.
        const TicketReadiness readiness = TicketReadiness::of(
            ticket_.tasks, pictureTier_ < 0 ? TicketReadiness::PictureFinder()
                                            : ticketPictureFinder(folder, pictureTier_, ticket_.pictures.get()));
        shortfall_ = readiness.summary();
        if (readiness.playable())
            problem_ = Problem::None;
        else
            setProblem(Problem::NotPlayable, path, shortfall_);
    } catch (const std::exception& e) {
        ticket_ = Ticket{};
        tableRead_ = false;
        setProblem(Problem::Damaged, path, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ticket_ = Ticket{};
        tableRead_ = false;
        setProblem(Problem::Damaged, path);
    }
}

QString TicketStore::inTicketFolder(const QString& name) const
{
    if (ticketFolder_.isEmpty() || !isBarePictureName(name))
        return {};
    const QFileInfo info(ticketFolder_ + name);
    if (!info.isFile())
        return {};
    // A link planted in the folder takes nothing from outside it.
    if (info.isSymLink()
        && QFileInfo(info.canonicalFilePath()).absolutePath() != QFileInfo(ticketFolder_).canonicalFilePath())
        return {};
    return info.filePath();
}

QString TicketStore::pathOf(const QString& appFolder, const QString& name) const
{
    const QString inApp = appFolder + name;
    if (QFileInfo(inApp).isFile())
        return inApp;
    const QString inFolder = inTicketFolder(name);
    return inFolder.isEmpty() ? inApp : inFolder;
}

QStringList TicketStore::ticketFolderFiles() const
{
    if (ticketFolder_.isEmpty())
        return {};
    QStringList files;
    const QStringList names = QDir(ticketFolder_).entryList({QStringLiteral("*.dbs")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (!inTicketFolder(name).isEmpty())
            files.append(name);
    }
    return files;
}

TicketStore::Problem TicketStore::read(const QString& path, const QString& password, Ticket& ticket,
                                       QString* detail, int pictureTier)
{
    QString error;
    auto fail = [&](Problem problem, const QString& why) {
        if (detail)
            *detail = why;
        return problem;
    };
    TicketFile file;
    if (!file.open(path, password, &error))
        return fail(problemOfRefusedFile(path), error);
    // Only the rows the quiz plays are read, however many the file holds.
    const std::optional<TicketTable> table = file.query(playedTicketQueryLines(), &error, Ticket::TaskCount);
    if (!table)
        return fail(Problem::Damaged, QStringLiteral("the ticket query failed - ") + error);
    ticket.file = QFileInfo(path).fileName();
    ticket.tasks = tasksOfTicketTable(*table);
    ticket.pictures.reset();
    if (pictureTier >= 0) {
        QStringList shown;
        for (const Task& task : std::as_const(ticket.tasks))
            shown << shownPictureNames(task);
        std::optional<TicketPictures> pictures = file.pictures(ticketPictureTier(pictureTier), shown, &error);
        if (!pictures)
            qCWarning(lcTickets).noquote() << "ticket file" << path << ": its pictures are not read -" << error;
        else if (!pictures->isEmpty())
            ticket.pictures = std::make_shared<const TicketPictures>(std::move(*pictures));
    }
    if (table->rows.size() < Ticket::TaskCount)
        return fail(Problem::TooFewTasks, QStringLiteral("%1 row(s)").arg(table->rows.size()));
    return Problem::None;
}

void TicketStore::setProblem(Problem problem, const QString& path, const QString& detail)
{
    problem_ = problem;
    const QString why = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    qCWarning(lcTickets).noquote().nospace() << "ticket file " << path << ": " << logText(problem) << why;
}

QString TicketStore::problemMessage() const
{
    const QString file = tr("Файл билетов ") + elidedName(fileName_);
    switch (problem_) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return file + tr(" не найден");
    case Problem::Unreadable:
        return file + tr(" не открывается: нет права на чтение");
    case Problem::NotEncrypted:
        return file + tr(" не открывается: файл не защищён паролем");
    case Problem::WrongPasswordOrDamaged:
        return file + tr(" не открывается: неверный пароль или файл повреждён");
    case Problem::Damaged:
        return file + tr(" повреждён");
    case Problem::TooFewTasks:
        return file + tr(" содержит меньше десяти заданий");
    case Problem::NotPlayable:
        return file + tr(" не готов: ") + shortfall_;
    case Problem::Draft:
        return isDraftTicketFile(fileName_) ? file + tr(" — черновик учителя: билет ещё не готов")
                                            : file + tr(" не найден: есть только черновик учителя, билет ещё не готов");
    }
    return {};
}

} // namespace dorvela
