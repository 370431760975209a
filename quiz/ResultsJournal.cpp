#include "quiz/ResultsJournal.h"

#include "quiz/DeliveredHistory.h"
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
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

// The spool holds the account's records only.
constexpr mode_t kSpoolMode = 0600;

// How much of a journal file is read to compare it with the history: its
// end, which holds what the history holds many times over.
constexpr qint64 kCheckedBytes = qint64(64) << 20;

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

// Checks an open journal file: a regular file of this account with one name,
// which no one else can write once its mode is made JournalFileMode. The
// file's facts are left in st.
bool ownJournalFile(int fd, struct stat& st, QString& why)
{
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        why = QStringLiteral("not a regular file of this account: not written");
        return false;
    }
    if ((st.st_mode & 07777) != JournalFileMode) {
        // A file made under a umask that let others write, or by an older
        // version, is made the journal's mode; a share that keeps its own
        // modes may refuse.
        ::fchmod(fd, JournalFileMode);
        if (::fstat(fd, &st) != 0) {
            why = QStringLiteral("cannot read its mode: %1").arg(errnoText(errno));
            return false;
        }
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = QStringLiteral("others can write the file (mode %1) and it cannot be made %2: not written")
                  .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
                  .arg(JournalFileMode, 4, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

// Appends lines to the file at path, which is made with mode when missing;
// see appendWholeLines.
bool appendLines(const QString& path, QByteArrayView lines, QString& why, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // Neither a link nor a pipe planted at the name is followed or waited
    // for.
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        why = errno == ELOOP ? QStringLiteral("a link, not a file: not written through")
                             : QStringLiteral("cannot open: %1").arg(errnoText(errno));
        return false;
    }
    struct stat st {};
    bool fit = false;
    if (mode == JournalFileMode) {
        fit = ownJournalFile(fd, st, why);
    } else {
        fit = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
        if (!fit)
            why = QStringLiteral("not a regular file of this account: not written");
        else if ((st.st_mode & 07777) != mode)
            ::fchmod(fd, mode);
    }
    if (!fit) {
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

// The journal file as it is now: whether it is there, and its last
// kCheckedBytes. False, with the reason in why, when it is no file the quiz
// may write.
bool readJournalFile(const QString& path, bool& exists, QByteArray& content, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    exists = fd >= 0 || errno != ENOENT;
    content.clear();
    if (!exists)
        return true;
    if (fd < 0) {
        why = errno == ELOOP ? QStringLiteral("a link, not a file: not written through")
                             : QStringLiteral("cannot open: %1").arg(errnoText(errno));
        return false;
    }
    struct stat st {};
    bool ok = ownJournalFile(fd, st, why);
    if (ok) {
        const qint64 from = std::max<qint64>(0, qint64(st.st_size) - kCheckedBytes);
        content.resize(qsizetype(st.st_size - from));
        qint64 got = 0;
        while (got < content.size()) {
            const ssize_t n = ::pread(fd, content.data() + got, size_t(content.size() - got), off_t(from + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        content.truncate(qsizetype(got));
        if (from > 0) {
            // The first line read is only the end of one.
            const qsizetype newline = content.indexOf('\n');
            content.remove(0, newline < 0 ? content.size() : newline + 1);
        }
    }
    ::close(fd);
    return ok;
}

// The record lines of a journal file (whole lines that are records, each
// without its newline), in their order; lines cut short or damaged are left
// out: readers skip them, and the quiz never delivers one.
QList<QByteArrayView> recordLinesOf(QByteArrayView content)
{
    QList<QByteArrayView> records;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            break; // cut short
        QByteArrayView line = content.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty() && parseTicketRecordLine(line))
            records.append(line);
        start = end + 1;
    }
    return records;
}

// How a journal file stands against the history of what was delivered to it.
struct FileCheck {
    bool whole = false;
    QList<QByteArray> tail; // records of the spool that a delivery cut short left in the file
    QString damage;         // why it is not whole
};

// The file holds every line the history holds, in their order, and after
// them only records of the spool as they would be delivered.
FileCheck checkAgainstHistory(const QList<QByteArrayView>& file, const QList<QByteArray>& kept,
                              const QHash<QString, TicketRecord>& spooled)
{
    FileCheck check;
    qsizetype f = file.size() - 1;
    while (f >= 0 && file[f] != QByteArrayView(kept.last())) {
        const std::optional<TicketRecord> record = parseTicketRecordLine(file[f]);
        const auto inSpool = spooled.constFind(record->id);
        if (inSpool == spooled.cend() || !(*inSpool == *record)) {
            check.damage = QStringLiteral("record line %1 of %2 is not one this computer delivered")
                               .arg(f + 1)
                               .arg(file.size());
            return check;
        }
        check.tail.prepend(file[f].toByteArray());
        --f;
    }
    qsizetype k = kept.size() - 1;
    for (; k >= 0 && f >= 0; --k, --f) {
        if (file[f] != QByteArrayView(kept[k])) {
            check.damage = QStringLiteral("record line %1 differs from what this computer delivered").arg(f + 1);
            return check;
        }
    }
    if (k >= 0) {
        check.damage = QStringLiteral("it holds %1 of the %2 records this computer delivered there")
                           .arg(kept.size() - 1 - k)
                           .arg(kept.size());
        return check;
    }
    check.whole = true;
    return check;
}

// Puts the damaged file aside and makes it anew from the history. The
// name it was put aside under goes to aside.
bool restoreJournalFile(const QString& path, const QList<QByteArray>& kept, bool exists, QString& aside, QString& why)
{
    if (exists) {
        aside = path + QLatin1String(DamagedJournalInfix)
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzzZ"));
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
            why = QStringLiteral("the damaged file cannot be set aside: %1").arg(errnoText(errno));
            return false;
        }
    }
    const QByteArray name = QFile::encodeName(path);
    // Made anew, never through anything planted at the name meanwhile.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          JournalFileMode);
    if (fd < 0) {
        why = QStringLiteral("cannot make it anew: %1").arg(errnoText(errno));
        return false;
    }
    ::fchmod(fd, JournalFileMode);
    QByteArray data;
    for (const QByteArray& line : kept)
        data.append(line).append('\n');
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size() && ::fsync(fd) == 0;
    if (!ok)
        why = QStringLiteral("cannot write it anew: %1").arg(errnoText(errno));
    return ::close(fd) == 0 && ok;
}

bool isMarkedFolder(const QString& marker)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(marker).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A damaged copy of the file was set aside in its folder.
bool hasDamagedCopy(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1String(DamagedJournalInfix);
    const QStringList names = QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return n.startsWith(prefix); });
}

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
    return appendLines(path, lines, why, JournalFileMode);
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
    if (QDir().mkpath(QFileInfo(place_.spool).absolutePath()) && appendLines(place_.spool, line, why, kSpoolMode)) {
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
    if (!exists && !kept.isEmpty() && !hasDamagedCopy(place.filePath())) {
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
    const FileCheck check =
        exists ? checkAgainstHistory(file, kept, spooled) : FileCheck{false, {}, QStringLiteral("it is gone")};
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
    if (!restoreJournalFile(place.filePath(), kept, exists, aside, why))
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
    const QList<QByteArrayView> given = recordLinesOf(lines);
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
    if (!readJournalFile(place_.filePath(), exists, content, why)
        || !mendJournalFile(place_, history, kept, exists, recordLinesOf(content), spooled, why, historyKept))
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
    std::condition_variable changed;
    std::deque<QByteArray> unspooled; // records the spool could not take
    bool pending = true;              // the spool is to be delivered (at start too)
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

namespace {

constexpr char kDeliveryOption[] = "--deliver-journal";

// Every file but the standard ones closed in the process spawned.
void closeInheritedFiles(posix_spawn_file_actions_t& files)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#else
    // Those open now; a file that is closed by then is passed over.
    const QStringList open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System);
    for (const QString& name : open) {
        bool number = false;
        const int fd = name.toInt(&number);
        if (number && fd > 2)
            posix_spawn_file_actions_addclose(&files, fd);
    }
#endif
}

} // namespace

ResultsJournal::Deliver deliveryProcess(const QString& executable)
{
    return [program = QFile::encodeName(executable)](JournalWriter& writer) {
        const JournalPlace& place = writer.place();
        const QList<QByteArray> arguments{program,
                                          kDeliveryOption,
                                          QFile::encodeName(place.folder),
                                          place.createFolder ? "1" : "0",
                                          QFile::encodeName(place.fileName),
                                          QFile::encodeName(place.spool),
                                          QFile::encodeName(place.history)};
        std::vector<char*> argv;
        for (const QByteArray& a : arguments)
            argv.push_back(const_cast<char*>(a.constData()));
        argv.push_back(nullptr);
        // Nothing of this program but the standard files goes with it: a
        // delivery that hangs on the share holds no lock of this program's.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        closeInheritedFiles(files);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t mask;
        sigemptyset(&mask);
        sigaddset(&mask, SIGPIPE); // a write to a file that is no file fails, never ends it
        posix_spawnattr_setsigmask(&attributes, &mask);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (failed != 0) {
            qCWarning(lcResults).noquote() << "cannot start the delivery" << QString::fromLocal8Bit(argv[0]) << ':'
                                           << errnoText(failed) << "- delivered from this program";
            return writer.deliverSpool();
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
}

std::optional<int> runJournalDelivery(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], kDeliveryOption) != 0)
        return std::nullopt;
    if (argc != 7)
        return 2;
    JournalPlace place;
    place.folder = QFile::decodeName(argv[2]);
    place.createFolder = std::strcmp(argv[3], "1") == 0;
    place.fileName = QFile::decodeName(argv[4]);
    place.spool = QFile::decodeName(argv[5]);
    place.history = QFile::decodeName(argv[6]);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    return JournalWriter(std::move(place)).deliverSpool() ? 0 : 1;
}

} // namespace dorvela
