#include "quiz/ResultsJournal.h"

#include "quiz/TicketRecord.h"
#include "toolkit/Logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <condition_variable>
#include <deque>
#include <mutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvela {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Complete lines of the spool that are whole records, in their order.
QByteArray wholeRecordLines(const QByteArray& data, int& skipped)
{
    QByteArray whole;
    skipped = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf('\n', start);
        const qsizetype stop = end < 0 ? data.size() : end;
        const QByteArrayView line(data.constData() + start, stop - start);
        if (!line.trimmed().isEmpty()) {
            if (end >= 0 && parseTicketRecordLine(line))
                whole.append(line).append('\n');
            else
                ++skipped;
        }
        start = stop + 1;
    }
    return whole;
}

// A name part of a journal file: what a file name or an SMB share cannot
// hold becomes "_"; changed tells whether anything did.
QString cleanNamePart(const QString& part, const QString& empty, bool& changed)
{
    QString name = part.trimmed();
    for (QChar& c : name) {
        if (QStringView(u"/\\:*?\"<>|@").contains(c) || c.category() == QChar::Other_Control) {
            c = u'_';
            changed = true;
        }
    }
    if (name.startsWith(u'.')) {
        name[0] = u'_';
        changed = true;
    }
    return name.isEmpty() ? empty : name;
}

// Holds the spool for one thread of one program at a time, and, where the
// file system locks, for one program at a time: an account's home (and its
// spool) may be shared by several computers.
class SpoolLock {
public:
    SpoolLock(std::mutex& mutex, const QString& spool) : guard_(mutex)
    {
        const QByteArray folder = QFile::encodeName(QFileInfo(spool).absolutePath());
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~SpoolLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // and the lock with it
    }
    SpoolLock(const SpoolLock&) = delete;
    SpoolLock& operator=(const SpoolLock&) = delete;

private:
    std::lock_guard<std::mutex> guard_;
    int fd_ = -1;
};

constexpr char kMarkerText[] = "This folder takes the results journal of the Dorvela quiz.\n";

} // namespace

QString currentAccountName()
{
    char buffer[4096];
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::getuid());
}

QString journalFileNameOf(const QString& computer, const QString& account)
{
    static constexpr qsizetype kMaxBytes = 255;
    const QString extension = QStringLiteral(".jsonl");
    bool changed = false;
    QString name = cleanNamePart(account, QStringLiteral("account"), changed) + u'@'
                   + cleanNamePart(computer, QStringLiteral("computer"), changed);
    if (!changed && name.toUtf8().size() + extension.size() <= kMaxBytes)
        return name + extension;
    const QByteArray whole = computer.trimmed().toUtf8() + '\n' + account.trimmed().toUtf8();
    const QString hashSuffix =
        u'~' + QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Sha256).toHex().left(8));
    const qsizetype room = kMaxBytes - extension.size() - hashSuffix.size();
    while (name.toUtf8().size() > room)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return name + hashSuffix + extension;
}

JournalPlace journalPlaceOf(const std::optional<QString>& folderSetting,
                             const std::optional<QString>& computerSetting, const QString& account,
                             const QString& dataHome, const QString& hostName)
{
    const QString base = dataHome + QStringLiteral("/Velmora/Dorvela");
    JournalPlace place;
    const QString folder = folderSetting.value_or(QString()).trimmed();
    place.createFolder = folder.isEmpty();
    place.folder = place.createFolder ? base + QStringLiteral("/results") : QDir::cleanPath(folder);
    const QString computer = computerSetting.value_or(QString()).trimmed();
    place.computer = computer.isEmpty() ? hostName : computer;
    place.account = account;
    place.fileName = journalFileNameOf(place.computer, place.account);
    place.spool = base + QStringLiteral("/spool.jsonl");
    return place;
}

bool appendWholeLines(const QString& path, QByteArrayView lines, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    // Neither a link nor a pipe planted at the name is followed or waited
    // for; the mode is what the umask leaves of rw for all.
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errno == ELOOP ? QStringLiteral("a link, not a file: not written through")
                             : QStringLiteral("cannot open: %1").arg(errnoText(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        why = QStringLiteral("not a regular file of this account: not written");
        ::close(fd);
        return false;
    }
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        last = '\n';
    QByteArray data;
    if (last != '\n')
        data.append('\n'); // the earlier torn line stays apart from the new ones
    data.append(lines.constData(), lines.size());

    ssize_t written = -1;
    do
        written = ::write(fd, data.constData(), size_t(data.size()));
    while (written < 0 && errno == EINTR);
    bool ok = false;
    if (written < 0)
        why = QStringLiteral("cannot write: %1").arg(errnoText(errno));
    else if (written != data.size())
        why = QStringLiteral("cannot write: only %1 of %2 bytes written").arg(written).arg(data.size());
    else if (::fsync(fd) != 0 && errno != EINVAL)
        why = QStringLiteral("cannot sync: %1").arg(errnoText(errno));
    else
        ok = true;
    if (::close(fd) != 0 && ok) {
        why = QStringLiteral("cannot close: %1").arg(errnoText(errno));
        ok = false;
    }
    return ok;
}

JournalWriter::JournalWriter(JournalPlace place, Append append)
    : place_(std::move(place)), append_(std::move(append))
{
}

bool JournalWriter::folderReady(QString& why) const
{
    const bool isFolder = QFileInfo(place_.folder).isDir();
    if (!isFolder && !(place_.createFolder && QDir().mkpath(place_.folder))) {
        why = QStringLiteral("the folder is not there");
        return false;
    }
    const QByteArray marker = QFile::encodeName(place_.markerPath());
    struct stat st {};
    if (::lstat(marker.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return true;
    if (place_.createFolder) {
        // The program's own default folder is marked when it is first used.
        const int fd = ::open(marker.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool written = ::write(fd, kMarkerText, sizeof kMarkerText - 1) == ssize_t(sizeof kMarkerText - 1);
            if (::close(fd) == 0 && written)
                return true;
        }
        why = QStringLiteral("cannot mark the folder: %1").arg(errnoText(errno));
        return false;
    }
    why = QStringLiteral("the folder has no marker file %1 (a share not mounted? `dorvela-results init` marks it)")
              .arg(QLatin1String(JournalFolderMarker));
    return false;
}

bool JournalWriter::keep(QByteArrayView line)
{
    const SpoolLock lock(spoolMutex_, place_.spool);
    QString why;
    if (QDir().mkpath(QFileInfo(place_.spool).absolutePath()) && appendWholeLines(place_.spool, line, why)) {
        qCDebug(lcResults).noquote() << "record kept in the spool";
        return true;
    }
    if (why.isEmpty())
        why = QStringLiteral("cannot make its folder");
    qCWarning(lcResults).noquote() << "the spool" << place_.spool << "cannot take a record:" << why;
    return false;
}

bool JournalWriter::deliverSpool()
{
    QByteArray data;
    {
        const SpoolLock lock(spoolMutex_, place_.spool);
        QFile spool(place_.spool);
        if (!spool.exists())
            return true;
        if (!spool.open(QIODevice::ReadOnly)) {
            qCWarning(lcResults).noquote() << "cannot read the spool" << place_.spool << ':' << spool.errorString();
            return false;
        }
        data = spool.readAll();
    }
    int skipped = 0;
    const QByteArray lines = wholeRecordLines(data, skipped);
    if (skipped > 0)
        qCWarning(lcResults).noquote() << "spool" << place_.spool << ':' << skipped << "damaged lines dropped";
    if (!lines.isEmpty()) {
        QString why;
        if (!folderReady(why) || !append_(place_.filePath(), lines, why)) {
            qCWarning(lcResults).noquote() << "records wait in the spool:" << place_.filePath() << ':' << why;
            return false;
        }
        qCDebug(lcResults).noquote() << "spool delivered to" << place_.filePath();
    }
    // A crash before the spool is cut delivers the records again; readers
    // count each record id once.
    return dropFromSpool(data);
}

bool JournalWriter::dropFromSpool(const QByteArray& delivered)
{
    const SpoolLock lock(spoolMutex_, place_.spool);
    QFile spool(place_.spool);
    if (!spool.open(QIODevice::ReadOnly))
        return !spool.exists();
    const QByteArray now = spool.readAll();
    spool.close();
    // Another program sharing the spool delivered and cut it meanwhile:
    // what is there now is not what went out.
    if (!now.startsWith(delivered))
        return false;
    bool ok = false;
    if (now.size() == delivered.size()) {
        ok = spool.remove();
    } else {
        QSaveFile rest(place_.spool);
        ok = rest.open(QIODevice::WriteOnly) && rest.write(now.mid(delivered.size())) == now.size() - delivered.size()
             && rest.commit();
    }
    if (!ok)
        qCWarning(lcResults).noquote() << "cannot cut the delivered records from the spool" << place_.spool;
    return ok;
}

bool JournalWriter::writeToFolder(QByteArrayView lines)
{
    QString why;
    if (folderReady(why) && append_(place_.filePath(), lines, why))
        return true;
    qCWarning(lcResults).noquote() << "record lost, neither the spool nor" << place_.filePath()
                                   << "can take it:" << why;
    return false;
}

void JournalWriter::write(QByteArrayView line)
{
    if (keep(line))
        deliverSpool();
    else
        writeToFolder(line);
}

struct ResultsJournal::Shared {
    Shared(JournalPlace place, JournalWriter::Append append) : writer(std::move(place), std::move(append)) {}

    JournalWriter writer;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> unspooled; // records the spool could not take
    bool pending = true;              // the spool is to be delivered (at start too)
    bool busy = false;
    bool stopping = false;
};

ResultsJournal::ResultsJournal(JournalPlace place, JournalWriter::Append append)
    : shared_(std::make_shared<Shared>(std::move(place), std::move(append))), worker_(&ResultsJournal::work, shared_)
{
}

void ResultsJournal::work(std::shared_ptr<Shared> shared)
{
    // A file that is no file must fail a write, not end the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->stopping || shared->pending; });
        if (!shared->pending)
            return;
        shared->pending = false;
        shared->busy = true;
        std::deque<QByteArray> unspooled;
        unspooled.swap(shared->unspooled);
        lock.unlock();
        shared->writer.deliverSpool();
        for (const QByteArray& line : unspooled)
            shared->writer.writeToFolder(line);
        lock.lock();
        shared->busy = false;
        shared->changed.notify_all();
    }
}

void ResultsJournal::record(const QByteArray& line)
{
    const bool kept = shared_->writer.keep(line);
    {
        const std::lock_guard lock(shared_->mutex);
        if (!kept)
            shared_->unspooled.push_back(line);
        shared_->pending = true;
    }
    shared_->changed.notify_all();
}

bool ResultsJournal::waitIdle(std::chrono::milliseconds limit)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, limit, [&] { return !shared_->busy && !shared_->pending; });
}

ResultsJournal::~ResultsJournal()
{
    const bool idle = waitIdle(StopWait);
    size_t unspooled = 0;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        unspooled = shared_->unspooled.size();
    }
    shared_->changed.notify_all();
    if (idle) {
        worker_.join();
        return;
    }
    qCWarning(lcResults).noquote() << "the results folder does not answer; what is not delivered stays in the spool"
                                   << (unspooled > 0 ? QStringLiteral("(%1 records the spool could not take are lost)")
                                                           .arg(unspooled)
                                                     : QString());
    worker_.detach();
}

} // namespace dorvela
