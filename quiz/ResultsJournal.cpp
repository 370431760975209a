#include "quiz/ResultsJournal.h"

#include "quiz/TicketRecord.h"
#include "toolkit/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <deque>
#include <mutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Complete lines of the spool that are whole records, in their order.
QByteArray WholeRecordLines(const QByteArray& data, int& skipped)
{
    QByteArray whole;
    skipped = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf('\n', start);
        const qsizetype stop = end < 0 ? data.size() : end;
        const QByteArrayView line(data.constData() + start, stop - start);
        if (!line.trimmed().isEmpty()) {
            if (end >= 0 && ParseTicketRecordLine(line))
                whole.append(line).append('\n');
            else
                ++skipped;
        }
        start = stop + 1;
    }
    return whole;
}

} // namespace

QString CurrentAccountName()
{
    char buffer[4096];
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::getuid());
}

QString JournalFileNameOf(const QString& computer)
{
    QString name = computer.trimmed();
    for (QChar& c : name) {
        // Also what an SMB share refuses in a file name.
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    }
    if (name.startsWith(u'.'))
        name[0] = u'_';
    if (name.isEmpty())
        name = QStringLiteral("computer");
    return name + QStringLiteral(".jsonl");
}

TJournalPlace JournalPlaceOf(const std::optional<QString>& folderSetting,
                             const std::optional<QString>& computerSetting, const QString& dataHome,
                             const QString& hostName)
{
    const QString base = dataHome + QStringLiteral("/Velmora/Dorvela");
    TJournalPlace place;
    const QString folder = folderSetting.value_or(QString()).trimmed();
    place.CreateFolder = folder.isEmpty();
    place.Folder = place.CreateFolder ? base + QStringLiteral("/results") : QDir::cleanPath(folder);
    const QString computer = computerSetting.value_or(QString()).trimmed();
    place.Computer = computer.isEmpty() ? hostName : computer;
    place.FileName = JournalFileNameOf(place.Computer);
    place.Spool = base + QStringLiteral("/spool.jsonl");
    return place;
}

bool AppendWholeLines(const QString& path, QByteArrayView lines, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = QStringLiteral("cannot open: %1").arg(ErrnoText(errno));
        return false;
    }
    QByteArray data;
    struct stat st {};
    char last = '\n';
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // The file is opened for writing only (a pipe or a hung share must
        // block or fail here, not later); its last byte is read apart.
        const int reader = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (reader >= 0) {
            if (::pread(reader, &last, 1, st.st_size - 1) != 1)
                last = '\n';
            ::close(reader);
        }
    }
    if (last != '\n')
        data.append('\n'); // the earlier torn line stays apart from the new ones
    data.append(lines.constData(), lines.size());

    ssize_t written = -1;
    do
        written = ::write(fd, data.constData(), size_t(data.size()));
    while (written < 0 && errno == EINTR);
    bool ok = false;
    if (written < 0)
        why = QStringLiteral("cannot write: %1").arg(ErrnoText(errno));
    else if (written != data.size())
        why = QStringLiteral("cannot write: only %1 of %2 bytes written").arg(written).arg(data.size());
    else if (::fsync(fd) != 0 && errno != EINVAL)
        why = QStringLiteral("cannot sync: %1").arg(ErrnoText(errno));
    else
        ok = true;
    if (::close(fd) != 0 && ok) {
        why = QStringLiteral("cannot close: %1").arg(ErrnoText(errno));
        ok = false;
    }
    return ok;
}

TJournalWriter::TJournalWriter(TJournalPlace place) : place_(std::move(place)) {}

bool TJournalWriter::FolderReady(QString& why) const
{
    if (QFileInfo(place_.Folder).isDir())
        return true;
    if (place_.CreateFolder && QDir().mkpath(place_.Folder))
        return true;
    why = QStringLiteral("the folder is not there");
    return false;
}

bool TJournalWriter::DeliverSpool()
{
    QFile spool(place_.Spool);
    if (!spool.exists())
        return true;
    if (!spool.open(QIODevice::ReadOnly)) {
        qCWarning(lcResults).noquote() << "cannot read the spool" << place_.Spool << ':' << spool.errorString();
        return false;
    }
    int skipped = 0;
    const QByteArray lines = WholeRecordLines(spool.readAll(), skipped);
    spool.close();
    if (skipped > 0)
        qCWarning(lcResults).noquote() << "spool" << place_.Spool << ':' << skipped << "damaged lines dropped";
    if (!lines.isEmpty()) {
        QString why;
        if (!FolderReady(why) || !AppendWholeLines(place_.FilePath(), lines, why)) {
            qCDebug(lcResults).noquote() << "spool kept, the folder cannot take it:" << place_.FilePath() << ':' << why;
            return false;
        }
    }
    // A crash before the removal delivers the records again; readers count
    // each record id once.
    if (!spool.remove()) {
        qCWarning(lcResults).noquote() << "cannot remove the delivered spool" << place_.Spool << ':' << spool.errorString();
        return false;
    }
    qCDebug(lcResults).noquote() << "spool delivered to" << place_.FilePath();
    return true;
}

bool TJournalWriter::WriteToFolder(QByteArrayView line)
{
    QString why;
    if (!DeliverSpool())
        why = QStringLiteral("the spool could not be delivered first");
    else if (FolderReady(why) && AppendWholeLines(place_.FilePath(), line, why))
        return true;
    qCWarning(lcResults).noquote() << "record kept in the spool:" << place_.FilePath() << ':' << why;
    return false;
}

bool TJournalWriter::WriteToSpool(QByteArrayView line)
{
    QString why;
    const QString folder = QFileInfo(place_.Spool).absolutePath();
    if (QDir().mkpath(folder) && AppendWholeLines(place_.Spool, line, why))
        return true;
    if (why.isEmpty())
        why = QStringLiteral("cannot make its folder");
    qCWarning(lcResults).noquote() << "record lost, the spool" << place_.Spool << "cannot take it:" << why;
    return false;
}

void TJournalWriter::Write(QByteArrayView line)
{
    if (!WriteToFolder(line))
        WriteToSpool(line);
}

struct TResultsJournal::TShared {
    explicit TShared(TJournalPlace place) : writer(std::move(place)) {}

    TJournalWriter writer;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> queue;
    QByteArray inFlight;
    bool busy = true; // delivering the spool at start
    bool stopping = false;
    bool abandoned = false; // the program went on without the worker
};

TResultsJournal::TResultsJournal(TJournalPlace place)
    : shared_(std::make_shared<TShared>(std::move(place))), worker_(&TResultsJournal::Work, shared_)
{
}

void TResultsJournal::Work(std::shared_ptr<TShared> shared)
{
    // A folder whose file is no file (a pipe) must fail a write, not end
    // the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    shared->writer.DeliverSpool();
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->busy = false;
        shared->changed.notify_all();
        shared->changed.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->queue.empty())
            return;
        shared->inFlight = std::move(shared->queue.front());
        shared->queue.pop_front();
        shared->busy = true;
        lock.unlock();
        const bool written = shared->writer.WriteToFolder(shared->inFlight);
        lock.lock();
        // Once abandoned, the program has spooled this line itself.
        if (!written && !shared->abandoned) {
            lock.unlock();
            shared->writer.WriteToSpool(shared->inFlight);
            lock.lock();
        }
        shared->inFlight.clear();
    }
}

void TResultsJournal::Record(QByteArray line)
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(std::move(line));
    }
    shared_->changed.notify_all();
}

bool TResultsJournal::WaitIdle(std::chrono::milliseconds limit)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, limit, [&] { return !shared_->busy && shared_->queue.empty(); });
}

TResultsJournal::~TResultsJournal()
{
    const bool idle = WaitIdle(StopWait);
    std::deque<QByteArray> left;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        if (!idle) {
            shared_->abandoned = true;
            left.swap(shared_->queue);
            if (!shared_->inFlight.isEmpty())
                left.push_front(shared_->inFlight);
        }
    }
    shared_->changed.notify_all();
    if (idle) {
        worker_.join();
        return;
    }
    qCWarning(lcResults).noquote() << "the results folder does not answer;" << left.size()
                                   << "records kept in the spool";
    TJournalWriter spool(shared_->writer.Place());
    for (const QByteArray& line : left)
        spool.WriteToSpool(line);
    worker_.detach();
}
