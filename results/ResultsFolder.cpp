#include "results/ResultsFolder.h"

#include "results/ResultsText.h"
#include "quiz/ResultsJournal.h"
#include "quiz/TicketState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvela {

namespace {

// The name teachers run the tool by.
constexpr char kToolName[] = "dorvela-results";

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens a regular file for reading; never follows a link, never waits on a
// pipe. -1 with errno set otherwise.
int openRegularFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return ResultsText::tr("a symbolic link");
    if (S_ISDIR(mode))
        return ResultsText::tr("a folder");
    if (S_ISFIFO(mode))
        return ResultsText::tr("a named pipe");
    if (S_ISSOCK(mode))
        return ResultsText::tr("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return ResultsText::tr("a device");
    return ResultsText::tr("something else");
}

// A piece of one file: the lines that begin in [Begin, End), parsed, with
// line numbers counted from the piece's first line.
struct Piece {
    qsizetype file = 0;
    qint64 begin = 0;
    qint64 end = 0;

    qint64 lines = 0;
    QList<std::pair<qint64, TicketRecord>> records;
    QList<std::pair<qint64, QString>> notes; // skipped lines, the first ones
    qint64 moreNotes = 0;
    QString error;
};

void readPiece(const QByteArray& path, Piece& piece, const ReadLimits& limits)
{
    const int fd = openRegularFile(path);
    if (fd < 0) {
        piece.error = errnoText(errno);
        return;
    }
    // The byte before the piece tells whether a line begins at its start;
    // the bytes after it finish its last line.
    const qint64 from = std::max<qint64>(piece.begin - 1, 0);
    const qint64 want = piece.end + limits.lineBytes + 1 - from;
    QByteArray buffer(want, Qt::Uninitialized);
    qint64 got = 0;
    while (got < want) {
        const ssize_t n = ::pread(fd, buffer.data() + got, size_t(want - got), off_t(from + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            piece.error = errnoText(errno);
            ::close(fd);
            return;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    buffer.truncate(got);

    const qsizetype end = qsizetype(piece.end - from);
    qsizetype start = 0;
    if (piece.begin > 0) {
        const qsizetype newline = buffer.indexOf('\n');
        if (newline < 0)
            return;
        start = newline + 1;
    }
    auto note = [&](QString text) {
        if (piece.notes.size() < limits.warningsShown)
            piece.notes.append({piece.lines, std::move(text)});
        else
            ++piece.moreNotes;
    };
    while (start < end && start < buffer.size()) {
        ++piece.lines;
        const qsizetype limit = std::min<qsizetype>(buffer.size(), start + limits.lineBytes + 1);
        const char* found =
            static_cast<const char*>(std::memchr(buffer.constData() + start, '\n', size_t(limit - start)));
        if (!found) {
            if (buffer.size() - start > limits.lineBytes) {
                note(ResultsText::tr("a line longer than %1 skipped")
                         .arg(limits.lineBytes % 1024 == 0 ? ResultsText::tr("%1 KiB").arg(limits.lineBytes / 1024)
                                                           : ResultsText::tr("%1 bytes").arg(limits.lineBytes)));
                const qsizetype next = buffer.indexOf('\n', limit);
                if (next < 0)
                    break;
                start = next + 1;
                continue;
            }
            // The file ends here.
            if (!QByteArrayView(buffer).sliced(start).trimmed().isEmpty())
                note(ResultsText::tr("the last line was cut short (an interrupted write); skipped"));
            break;
        }
        const qsizetype newline = found - buffer.constData();
        QByteArrayView line(buffer.constData() + start, newline - start);
        start = newline + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QString why;
        std::optional<TicketRecord> record = parseTicketRecordLine(line, &why);
        if (!record) {
            note(ResultsText::tr("damaged line skipped: %1").arg(why));
            continue;
        }
        why = recordInconsistency(*record);
        if (!why.isEmpty()) {
            note(ResultsText::tr("inconsistent record skipped: %1").arg(why));
            continue;
        }
        piece.records.append({piece.lines, std::move(*record)});
    }
}

// Warnings of one kind: the first ones, then only a count.
struct CappedWarnings {
    explicit CappedWarnings(int limit) : shown(limit) {}

    int shown;
    QStringList texts;
    qint64 more = 0;

    void add(QString text)
    {
        if (texts.size() < shown)
            texts.append(std::move(text));
        else
            ++more;
    }
};

QString cut(const QString& text, qsizetype length)
{
    return text.size() <= length ? text : text.left(length - 1) + QChar(0x2026);
}

} // namespace

QString recordInconsistency(const TicketRecord& record)
{
    int answered = 0;
    int right = 0;
    for (size_t i = 0; i < record.tasks.size(); ++i) {
        const RecordedAnswer& a = record.tasks[i];
        if (a.chosen > 5)
            return ResultsText::tr("task %1: variant %2 chosen, not 1 to 5").arg(i + 1).arg(a.chosen);
        if (!a.answered()) {
            if (a.right != 0)
                return ResultsText::tr("task %1 is not answered but has a right variant").arg(i + 1);
            continue;
        }
        if (a.right < 1 || a.right > 5)
            return ResultsText::tr("task %1: right variant %2, not 1 to 5").arg(i + 1).arg(a.right);
        ++answered;
        right += a.wrong() ? 0 : 1;
    }
    if (record.right != right || record.wrong != answered - right)
        return ResultsText::tr("%1 right and %2 wrong, but the answers give %3 and %4")
            .arg(record.right)
            .arg(record.wrong)
            .arg(right)
            .arg(answered - right);
    if (record.end == TicketEnd::Finished && answered != 10)
        return ResultsText::tr("finished with %1 tasks answered, not 10").arg(answered);
    if (record.seconds < 0 || record.seconds > TicketState::TimeLimit)
        return ResultsText::tr("%1 seconds, beyond the ticket's %2").arg(record.seconds).arg(TicketState::TimeLimit);
    return {};
}

ResultsRead readResultsFolder(const QString& folder, const ReadLimits& limits, const ReadProgress& progress)
{
    ResultsRead read;
    const QDir dir(folder);
    if (!dir.exists()) {
        read.errors << ResultsText::tr("%1: no such folder").arg(folder);
        return read;
    }
    if (!dir.isReadable()) {
        read.errors << ResultsText::tr("%1: cannot read the folder").arg(folder);
        return read;
    }
    if (!isMarkedResultsFolder(folder))
        read.warnings << ResultsText::tr("%1: not a results folder yet (no %2 in it): the quiz writes no records here "
                                         "until `%3 init %1` is run")
                             .arg(folder, QLatin1String(JournalFolderMarker), QLatin1String(kToolName));

    // Every entry of the name, whatever it is: what is not a regular file
    // is named, never opened.
    const QStringList names = dir.entryList({QStringLiteral("*.jsonl")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    QStringList fileNames;
    QList<QByteArray> paths;
    std::vector<Piece> pieces;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const QByteArray localPath = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(localPath.constData(), &st) != 0) {
            read.errors << ResultsText::tr("%1: cannot read: %2").arg(path, errnoText(errno));
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            read.errors << ResultsText::tr("%1: cannot read: it is %2, not a regular file; not read, and the quiz "
                                           "cannot write the computer's records there")
                               .arg(path, kindOf(st.st_mode));
            continue;
        }
        const int fd = openRegularFile(localPath);
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            read.errors << ResultsText::tr("%1: cannot read: %2").arg(path, errnoText(errno));
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        ::close(fd);
        const qsizetype file = fileNames.size();
        fileNames << name;
        paths << localPath;
        for (qint64 begin = 0; begin < st.st_size; begin += limits.chunkBytes) {
            Piece& piece = pieces.emplace_back();
            piece.file = file;
            piece.begin = begin;
            piece.end = std::min<qint64>(begin + limits.chunkBytes, st.st_size);
        }
    }

    // Parsing is most of the work: the pieces of every file are parsed side
    // by side, a few at a time, then joined in the order of the files'
    // names and of the pieces, so that a record delivered twice is dropped
    // where it comes again.
    qint64 totalBytes = 0;
    for (const Piece& piece : pieces)
        totalBytes += piece.end - piece.begin;
    std::atomic<qint64> doneBytes = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
    for (Piece& piece : pieces)
        pool.start([&piece, &paths, &limits, &progress, &doneBytes, totalBytes] {
            readPiece(paths[piece.file], piece, limits);
            const qint64 done = doneBytes += piece.end - piece.begin;
            if (progress)
                progress(done, totalBytes);
        });
    pool.waitForDone();

    CappedWarnings damaged(limits.warningsShown);
    CappedWarnings conflicts(limits.warningsShown);
    QHash<QString, qsizetype> recordOfId;
    QList<std::pair<qsizetype, qint64>> placeOfRecord; // file, line
    for (size_t first = 0; first < pieces.size();) {
        const qsizetype file = pieces[first].file;
        size_t last = first;
        while (last < pieces.size() && pieces[last].file == file)
            ++last;
        const auto failed = std::find_if(pieces.begin() + qsizetype(first), pieces.begin() + qsizetype(last),
                                         [](const Piece& p) { return !p.error.isEmpty(); });
        if (failed != pieces.begin() + qsizetype(last)) {
            read.errors << ResultsText::tr("%1: cannot read: %2").arg(dir.filePath(fileNames[file]), failed->error);
            first = last;
            continue;
        }
        const QString& name = fileNames[file];
        qint64 lines = 0;
        for (size_t i = first; i < last; ++i) {
            Piece& piece = pieces[i];
            for (const auto& [line, text] : std::as_const(piece.notes))
                damaged.add(QStringLiteral("%1:%2: %3").arg(name).arg(lines + line).arg(text));
            damaged.more += piece.moreNotes;
            for (auto& [line, record] : piece.records) {
                if (!record.id.isEmpty()) {
                    const auto met = recordOfId.constFind(record.id);
                    if (met != recordOfId.cend()) {
                        if (read.records.at(*met) == record) {
                            ++read.duplicates;
                        } else {
                            const auto& [metFile, metLine] = placeOfRecord.at(*met);
                            conflicts.add(ResultsText::tr("%1:%2: skipped: the id %3 was met at %4:%5 with other "
                                                          "contents; that record is kept")
                                              .arg(name)
                                              .arg(lines + line)
                                              .arg(cut(record.id, 40), fileNames[metFile])
                                              .arg(metLine));
                        }
                        continue;
                    }
                    recordOfId.insert(record.id, read.records.size());
                }
                read.records.append(std::move(record));
                placeOfRecord.append({file, lines + line});
            }
            lines += piece.lines;
            piece = {};
        }
        first = last;
    }
    read.warnings << damaged.texts;
    if (damaged.more > 0)
        read.warnings << ResultsText::tr("... and %1 more damaged lines").arg(damaged.more);
    read.warnings << conflicts.texts;
    if (conflicts.more > 0)
        read.warnings << ResultsText::tr("... and %1 more records whose id was met before with other contents")
                             .arg(conflicts.more);

    // Sorted by the instant, computed once a record.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(read.records.size()));
    for (qsizetype i = 0; i < read.records.size(); ++i)
        order.emplace_back(read.records[i].time.toMSecsSinceEpoch(), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TicketRecord> sorted;
    sorted.reserve(read.records.size());
    for (const auto& o : order)
        sorted.append(std::move(read.records[o.second]));
    read.records = std::move(sorted);
    return read;
}

bool isMarkedResultsFolder(const QString& folder)
{
    struct stat st {};
    const QByteArray marker = QFile::encodeName(folder + u'/' + QLatin1String(JournalFolderMarker));
    return ::lstat(marker.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool initResultsFolder(const QString& folder, QString& done, QString& why)
{
    const QFileInfo info(folder);
    const bool existed = info.exists();
    if (existed && !info.isDir()) {
        why = ResultsText::tr("%1: not a folder").arg(folder);
        return false;
    }
    if (!existed && !QDir().mkpath(folder)) {
        why = ResultsText::tr("%1: cannot make the folder").arg(folder);
        return false;
    }
    const QString marker = folder + u'/' + QLatin1String(JournalFolderMarker);
    const QByteArray localMarker = QFile::encodeName(marker);
    struct stat st {};
    if (::lstat(localMarker.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            why = ResultsText::tr("%1: it is %2, not a regular file; remove it and run init again")
                      .arg(marker, kindOf(st.st_mode));
            return false;
        }
        done = ResultsText::tr("%1 is a results folder already (it has %2)")
                   .arg(folder, QLatin1String(JournalFolderMarker));
        return true;
    }
    // O_EXCL with O_CREAT never follows a link, not even a dangling one.
    const int fd = ::open(localMarker.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = ResultsText::tr("%1: cannot make it: %2").arg(marker, errnoText(errno));
        return false;
    }
    const QByteArray text = QByteArrayLiteral(
        "This folder is a results folder of the Dorvela quiz. The quiz writes the\n"
        "records of its tickets here (one *.jsonl file a computer and account)\n"
        "only while this file is here, so an empty mount point of a share that\n"
        "is not mounted is never written to. Made by `dorvela-results init`;\n"
        "read the records with `dorvela-results summary FOLDER`.\n");
    bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(localMarker.constData());
        why = ResultsText::tr("%1: cannot write it: %2").arg(marker, errnoText(error));
        return false;
    }
    done = existed ? ResultsText::tr("%1: marked as a results folder (%2 written)")
                         .arg(folder, QLatin1String(JournalFolderMarker))
                   : ResultsText::tr("%1: made and marked as a results folder (%2 written)")
                         .arg(folder, QLatin1String(JournalFolderMarker));
    return true;
}

bool RecordFilter::matches(const TicketRecord& record) const
{
    const QDate date = record.time.date();
    return (!from || date >= *from) && (!to || date <= *to) && (computer.isEmpty() || record.computer == computer)
        && (account.isEmpty() || record.account == account) && (ticket.isEmpty() || record.ticketFile == ticket);
}

QList<TicketRecord> filtered(const QList<TicketRecord>& records, const RecordFilter& filter)
{
    QList<TicketRecord> kept;
    for (const TicketRecord& r : records) {
        if (filter.matches(r))
            kept.append(r);
    }
    return kept;
}

} // namespace dorvela
