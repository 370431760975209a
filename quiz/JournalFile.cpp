#include "quiz/JournalFile.h"

#include "quiz/ResultsJournal.h"
#include "quiz/TicketRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvela::journalfile {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// How much of a journal file is read to compare it with the history: its
// end, which holds what the history holds many times over.
constexpr qint64 kCheckedBytes = qint64(64) << 20;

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

} // namespace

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

// A damaged copy of the file was set aside in its folder.
bool hasDamagedCopy(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1String(DamagedJournalInfix);
    const QStringList names = QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return n.startsWith(prefix); });
}

} // namespace dorvela::journalfile
