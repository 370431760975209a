/*
 * Keeps ticket records as lines of files in one folder and reads them back as a single list in
 * order of time, each id once. New lines go to the end of a live file, which is shortened when it
 * grows too long; ending a file renames it aside, where the list still finds it until newer ended
 * files push it out. Nothing is cached, so each read goes to the disk. The calls that write return
 * false with the reason in why.
 */
#include "quiz/DeliveredHistory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace dorvela {

namespace {

// The whole lines of a history file; a last line without its newline was
// cut short and is left out.
QList<QByteArray> wholeLines(const QByteArray& data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // Empty lines are dropped as well: "a\n\nb\nc" gives a and b.
    for (qsizetype end = data.indexOf('\n'); end >= 0; end = data.indexOf('\n', start)) {
        if (end > start)
            lines.append(data.mid(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A file that is missing or cannot be opened reads as empty, so readers see no lines rather than
// an error.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pattern in records() spells this out again; change both together, or ended files drop out of
// the list.
constexpr char kEnded[] = ".ended-";

} // namespace

DeliveredHistory::DeliveredHistory(QString folder) : folder_(std::move(folder)) {}

QString DeliveredHistory::folderOf(const QString& dataHome)
{
    return dataHome + QStringLiteral("/Velmora/Dorvela/history");
}

QList<QByteArray> DeliveredHistory::lines(const QString& fileName) const
{
    return wholeLines(readAll(pathOf(fileName)));
}

QList<TicketRecord> DeliveredHistory::records() const
{
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("*.jsonl"), QStringLiteral("*.jsonl.ended-*")}, QDir::Files, QDir::Name);
    QList<TicketRecord> records;
    QHash<QString, bool> seen;
    for (const QString& name : names) {
        for (const QByteArray& line : wholeLines(readAll(pathOf(name)))) {
            std::optional<TicketRecord> record = parseTicketRecordLine(line);
            // Lines that do not parse are passed over. Of records with the same id the first one
            // met stays, in the order of file names and then of lines.
            if (record && !seen.contains(record->id)) {
                seen.insert(record->id, true);
                records.append(std::move(*record));
            }
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const TicketRecord& a, const TicketRecord& b) { return a.time < b.time; });
    return records;
}

// The lines must bring their own newlines, the last one too, since wholeLines leaves out an
// unfinished line.
bool DeliveredHistory::append(const QString& fileName, QByteArrayView lines, QString& why)
{
    if (!QDir().mkpath(folder_)) {
        why = QStringLiteral("cannot make the history folder %1").arg(folder_);
        return false;
    }
    const QString path = pathOf(fileName);
    const QByteArray name = QFile::encodeName(path);
    // O_APPEND puts the write at the file's current end, O_NOFOLLOW refuses a symbolic link in its
    // place, and 0600 keeps a new file to its owner.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = QStringLiteral("cannot open the history %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ssize_t written = -1;
    do
        written = ::write(fd, lines.constData(), size_t(lines.size()));
    while (written < 0 && errno == EINTR);
    // A short write counts as failure, and success waits until fsync has put the lines on the
    // disk.
    const bool ok = written == lines.size() && ::fsync(fd) == 0;
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd);
    if (!ok) {
        why = QStringLiteral("cannot write the history %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    // Kept within its bound, a little past it at a time.
    const QList<QByteArray> all = this->lines(fileName);
    // The tenth of slack spares a rewrite at every append: were MaxLines 1000, the file would be
    // cut back to 1000 only on reaching 1101.
    if (all.size() > MaxLines + MaxLines / 10) {
        // QSaveFile replaces the old file only on commit, so a failure leaves it whole, with the
        // new lines already in it.
        QSaveFile rest(path);
        QByteArray data;
        for (qsizetype i = all.size() - MaxLines; i < all.size(); ++i)
            data.append(all[i]).append('\n');
        if (!rest.open(QIODevice::WriteOnly) || rest.write(data) != data.size() || !rest.commit()) {
            why = QStringLiteral("cannot shorten the history %1").arg(path);
            return false;
        }
    }
    return true;
}

bool DeliveredHistory::endFile(const QString& fileName, QString& why)
{
    const QString path = pathOf(fileName);
    if (!QFile::exists(path))
        return true;
    // UTC time in fields of fixed width makes the order of names the order of time, which the
    // removal below relies on.
    const QString ended =
        path + QLatin1String(kEnded) + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzzZ"));
    if (!QFile::rename(path, ended)) {
        why = QStringLiteral("cannot put the history %1 aside").arg(path);
        return false;
    }
    QStringList older =
        QDir(folder_).entryList({fileName + QLatin1String(kEnded) + u'*'}, QDir::Files, QDir::Name | QDir::Reversed);
    // Newest first, the file just ended included: were EndedKept 3, five files would lose the last
    // two, the oldest.
    for (qsizetype i = EndedKept; i < older.size(); ++i)
        QFile::remove(pathOf(older[i]));
    return true;
}

} // namespace dorvela
