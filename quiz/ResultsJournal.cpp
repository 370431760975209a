#include "quiz/ResultsJournal.h"

#include "quiz/DeliveredHistory.h"
#include "quiz/JournalFile.h"
#include "quiz/TicketRecord.h"
#include "toolkit/Logging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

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
        // A last line without a newline may be a torn write, so it is counted as skipped even if
        // it would parse. Blank lines are neither kept nor counted. With a valid record A, the
        // data "A\n\nB" gives "A\n" and one skipped line.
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
    // changed is only ever set here, not cleared, so one flag can collect the result for both name
    // parts. The "@" is replaced because it separates the account from the computer: "ivan@home"
    // becomes "ivan_home".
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
        // The lock sits on the folder, not on the spool file, because dropFromSpool removes or
        // replaces that file; a lock on the old file would then no longer keep out a program that
        // opens the new one.
        const QByteArray folder = QFile::encodeName(QFileInfo(spool).absolutePath());
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) {
            // A signal can interrupt the wait, so it is tried again. Any other error ends the loop
            // without the file lock, and the mutex alone then serialises the threads.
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
    // Taken before the folder lock and released after it: the destructor body closes fd_ first,
    // and the members are destroyed only afterwards.
    std::lock_guard<std::mutex> guard_;
    int fd_ = -1;
};

constexpr char kMarkerText[] = "This folder takes the results journal of the Dorvela quiz.\n";

// The spool holds the account's records only.
constexpr mode_t kSpoolMode = 0600;

// Holds one journal file's delivery for one program at a time: a delivery
// that hangs on the share keeps the next from writing beside it. One that
// does not wait gives up at once while another holds it; where no lock can
// be made (the history's folder cannot be), it counts as held.
class DeliveryLock {
public:
    DeliveryLock(const QString& history, const QString& fileName, bool wait)
    {
        QDir().mkpath(history);
        const QByteArray path = QFile::encodeName(history + u'/' + fileName + QStringLiteral(".lock"));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return;
        int locked = -1;
        while ((locked = ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
        }
        held_ = locked == 0;
    }
    ~DeliveryLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    DeliveryLock(const DeliveryLock&) = delete;
    DeliveryLock& operator=(const DeliveryLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = true;
};

bool isMarkedFolder(const QString& marker)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(marker).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

QString currentAccountName()
{
    char buffer[4096];
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The call returns 0 with found left null when the user has no entry, so both are tested; the
    // user number then serves as the name. pw_name points into the local buffer and must be
    // converted before returning.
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

std::optional<bool> journalFileIsOfAccount(const QString& fileName, const QString& account)
{
    const qsizetype at = fileName.indexOf(u'@');
    if (at < 0)
        return std::nullopt;
    bool changed = false;
    return QStringView(fileName).left(at) == cleanNamePart(account, QStringLiteral("account"), changed);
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
    place.history = DeliveredHistory::folderOf(dataHome);
    return place;
}

bool appendWholeLines(const QString& path, QByteArrayView lines, QString& why)
{
    return journalfile::appendLines(path, lines, why, JournalFileMode);
}

JournalWriter::JournalWriter(JournalPlace place, Append append)
    : place_(std::move(place)), append_(std::move(append))
{
}

bool JournalWriter::folderReady(QString& why) const
{
    const bool isFolder = QFileInfo(place_.folder).isDir();
    // Only the default folder is ever created; for a chosen one mkpath is not even tried.
    if (!isFolder && !(place_.createFolder && QDir().mkpath(place_.folder))) {
        why = QStringLiteral("the folder is not there");
        return false;
    }
    const QByteArray marker = QFile::encodeName(place_.markerPath());
    // lstat does not follow links, so a link with the marker's name does not count as a marker.
    struct stat st {};
    if (::lstat(marker.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return true;
    if (place_.createFolder) {
        // The program's own default folder is marked when it is first used.
        const int fd = ::open(marker.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The size less one leaves out the terminating zero of the text.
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
    if (QDir().mkpath(QFileInfo(place_.spool).absolutePath())
        && journalfile::appendLines(place_.spool, line, why, kSpoolMode)) {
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
        if (!spool.exists()) {
            checkFile();
            return true;
        }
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
        // Behind a delivery of an earlier start that still hangs on the
        // share, in a process of its own: both go on once the share answers.
        const DeliveryLock delivering(place_.history, place_.fileName, true);
        QString why;
        bool kept = false;
        if (!folderReady(why) || !deliverLines(lines, why, kept)) {
            qCWarning(lcResults).noquote() << "records wait in the spool:" << place_.filePath() << ':' << why;
            return false;
        }
        qCDebug(lcResults).noquote() << "spool delivered to" << place_.filePath();
        // What the history could not keep stays in the spool, so that the
        // next delivery knows the records in the file for this computer's.
        if (!kept)
            return false;
    } else {
        checkFile();
    }
    // A crash before the spool is cut delivers the records again; readers
    // count each record id once.
    return dropFromSpool(data);
}

void JournalWriter::checkFile()
{
    // Only a file this computer delivered to, in a folder there now.
    if (!QFileInfo::exists(place_.history + u'/' + place_.fileName) || !QFileInfo(place_.folder).isDir()
        || !isMarkedFolder(place_.markerPath()))
        return;
    const DeliveryLock delivering(place_.history, place_.fileName, false);
    QString why;
    bool kept = false;
    if (delivering.held() && !deliverLines({}, why, kept))
        qCDebug(lcResults).noquote() << "cannot check" << place_.filePath() << ':' << why;
}

bool JournalWriter::dropFromSpool(const QByteArray& delivered)
{
    const SpoolLock lock(spoolMutex_, place_.spool);
    QFile spool(place_.spool);
    // A spool that is gone has nothing left to cut, which counts as success; one that exists but
    // cannot be opened does not.
    if (!spool.open(QIODevice::ReadOnly))
        return !spool.exists();
    const QByteArray now = spool.readAll();
    spool.close();
    // Another program sharing the spool delivered and cut it meanwhile:
    // what is there now is not what went out.
    if (!now.startsWith(delivered))
        return false;
    bool ok = false;
    // Records kept during delivery sit behind the delivered bytes and must survive: with 100 bytes
    // delivered and 150 there now, the last 50 are written back. QSaveFile replaces the file only
    // on commit, so a failure before that leaves the old spool whole.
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

namespace {

// Brings the file in line with the history of what was delivered to it:
// the history begun from the file as it is, records a delivery cut short
// left in it taken in, a file cut or changed set aside and made anew, one
// taken out of the folder begun anew. False, with the reason in why, when
// the file cannot be mended; historyKept false when the history could not
// take what it should.
bool mendJournalFile(const JournalPlace& place, DeliveredHistory& history, QList<QByteArray>& kept, bool exists,
                     const QList<QByteArrayView>& file, const QHash<QString, TicketRecord>& spooled, QString& why,
                     bool& historyKept)
{
    if (!exists && !kept.isEmpty() && !journalfile::hasDamagedCopy(place.filePath())) {
        // Taken out of the folder (no classmate can: the folder's sticky
        // bit): its records begin anew.
        qCWarning(lcResults).noquote() << place.filePath() << "is not in the folder any more: its records begin anew";
        kept.clear();
        return history.endFile(place.fileName, why);
    }
    if (kept.isEmpty()) {
        if (file.isEmpty())
            return true;
        // The first delivery that keeps a history: the file as it is.
        QByteArray seed;
        for (qsizetype i = std::max<qsizetype>(0, file.size() - DeliveredHistory::MaxLines); i < file.size(); ++i)
            seed.append(file[i]).append('\n');
        QString notKept;
        if (history.append(place.fileName, seed, notKept))
            kept = history.lines(place.fileName);
        else
            qCWarning(lcResults).noquote() << "this computer cannot keep what it delivers:" << notKept;
        if (kept.isEmpty()) {
            for (const QByteArrayView line : file)
                kept << line.toByteArray();
        }
        return true;
    }
    const journalfile::FileCheck check = exists ? journalfile::checkAgainstHistory(file, kept, spooled)
                                                : journalfile::FileCheck{false, {}, QStringLiteral("it is gone")};
    if (check.whole) {
        if (check.tail.isEmpty())
            return true;
        QByteArray tail;
        for (const QByteArray& line : check.tail)
            tail.append(line).append('\n');
        QString notKept;
        if (!history.append(place.fileName, tail, notKept)) {
            qCWarning(lcResults).noquote() << "this computer cannot keep what it delivered:" << notKept;
            historyKept = false;
        }
        kept << check.tail;
        return true;
    }
    QString aside;
    if (!journalfile::restoreJournalFile(place.filePath(), kept, exists, aside, why))
        return false;
    qCWarning(lcResults).noquote() << place.filePath()
                                   << QStringLiteral("was cut or changed on the share (%1):").arg(check.damage)
                                   << (aside.isEmpty() ? QStringLiteral("made anew")
                                                       : QStringLiteral("set aside as %1").arg(aside))
                                   << QStringLiteral("and its %1 records restored from this computer").arg(kept.size());
    return true;
}

// The lines the file lacks, each linked to the record before it. A record
// the file holds already (a delivery cut short after its write) is not
// delivered twice.
QByteArray linkedLinesAfter(const QList<QByteArray>& kept, const QList<QByteArrayView>& given, const QStringList& ids)
{
    QSet<QString> delivered;
    const qsizetype recent = std::min<qsizetype>(kept.size(), 2 * given.size() + 16);
    for (qsizetype i = kept.size() - recent; i < kept.size(); ++i) {
        if (const std::optional<TicketRecord> record = parseTicketRecordLine(kept[i]))
            delivered.insert(record->id);
    }
    QByteArray before = kept.isEmpty() ? QByteArray() : kept.last();
    QByteArray linked;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (delivered.contains(ids[i]))
            continue;
        delivered.insert(ids[i]);
        const QByteArray link = before.isNull() ? QByteArray(FirstRecordLink) : recordLineLink(before);
        const QByteArray line = linkedRecordLine(given[i], link);
        linked.append(line);
        before = line.chopped(1);
    }
    return linked;
}

} // namespace

bool JournalWriter::deliverLines(QByteArrayView lines, QString& why, bool& keptInHistory)
{
    keptInHistory = false;
    bool historyKept = true;
    // The records to deliver, by id.
    const QList<QByteArrayView> given = journalfile::recordLinesOf(lines);
    QHash<QString, TicketRecord> spooled;
    QStringList ids;
    for (const QByteArrayView line : given) {
        const std::optional<TicketRecord> record = parseTicketRecordLine(line);
        ids << record->id;
        spooled.insert(record->id, *record);
    }

    DeliveredHistory history(place_.history);
    QList<QByteArray> kept = history.lines(place_.fileName);
    bool exists = false;
    QByteArray content;
    if (!journalfile::readJournalFile(place_.filePath(), exists, content, why)
        || !mendJournalFile(place_, history, kept, exists, journalfile::recordLinesOf(content), spooled, why,
                            historyKept))
        return false;

    const QByteArray linked = linkedLinesAfter(kept, given, ids);
    if (linked.isEmpty()) {
        keptInHistory = historyKept;
        return true;
    }
    if (!append_(place_.filePath(), linked, why))
        return false;
    QString notKept;
    keptInHistory = history.append(place_.fileName, linked, notKept) && historyKept;
    if (!keptInHistory)
        qCWarning(lcResults).noquote() << "delivered to" << place_.filePath()
                                       << "but this computer cannot keep them:" << notKept;
    return true;
}

bool JournalWriter::writeToFolder(QByteArrayView lines)
{
    QString why;
    const DeliveryLock delivering(place_.history, place_.fileName, true);
    bool kept = false;
    if (folderReady(why) && deliverLines(lines, why, kept))
        return true;
    qCWarning(lcResults).noquote() << "record lost, neither the spool nor" << place_.filePath()
                                   << "can take it:" << why;
    return false;
}

void JournalWriter::write(QByteArrayView line)
{
    // A failed delivery needs no handling here, as the records stay in the spool and go out with a
    // later one.
    if (keep(line))
        deliverSpool();
    else
        writeToFolder(line);
}

struct ResultsJournal::Shared {
    Shared(JournalPlace place, JournalWriter::Append append, Deliver delivery)
        : writer(std::move(place), std::move(append)), deliver(std::move(delivery))
    {
    }

    JournalWriter writer;
    Deliver deliver;
    std::mutex mutex;
    // Signals both ways: record and the destructor wake the worker, and the worker wakes waitIdle.
    // They share one condition, hence notify_all.
    std::condition_variable changed;
    std::deque<QByteArray> unspooled; // records the spool could not take
    bool pending = true;              // the spool is to be delivered (at start too)
    // True while a batch is being worked on with the mutex released. Without it waitIdle would
    // return too early, since pending is cleared before the work begins.
    bool busy = false;
    bool stopping = false;
};

ResultsJournal::ResultsJournal(JournalPlace place, JournalWriter::Append append, Deliver deliver)
    : shared_(std::make_shared<Shared>(std::move(place), std::move(append), std::move(deliver)))
    , worker_(&ResultsJournal::work, shared_)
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
        if (shared->deliver)
            shared->deliver(shared->writer);
        else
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
    // Done before pending is set, so the worker finds the line in the spool when it wakes, and
    // outside the mutex, so a slow disk sync does not hold up the worker.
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
    // Idle means handled, not delivered: it is also true after the folder refused the records.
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
    // An idle worker is only waiting on the condition and returns once it sees stopping, so the
    // join is short. A busy one may hang in a file call that cannot be interrupted from here, so
    // it is detached instead.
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
