/*
 * Reads the ticket records of a folder's *.jsonl files into one list ordered by time, and marks a
 * folder as ready to receive them. ReadResultsFolder cuts the files into pieces, ReadPiece parses
 * each on a pool thread into that piece alone, and the calling thread then joins them in order,
 * which keeps line numbers and duplicate handling independent of thread timing. Trouble with one
 * file or line becomes an error or warning text, and reading goes on with the rest.
 * InitResultsFolder creates the marker that IsMarkedResultsFolder looks for.
 */
#include "ResultsFolder.h"

#include "quiz/ResultsJournal.h"
#include "quiz/TicketState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name teachers run the tool by.
constexpr char kToolName[] = "dorvela-results";

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens a regular file for reading; never follows a link, never waits on a
// pipe. -1 with errno set otherwise.
int OpenRegularFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Asks the open descriptor rather than the path, so the file checked is the very one that will
    // be read, even if the name has been given to another file meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself; the callers turn errno into their
        // message.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

QString KindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("something else");
}

// A piece of one file: the lines that begin in [Begin, End), parsed, with
// line numbers counted from the piece's first line.
struct TPiece {
    // Index into both the path list and the name list of ReadResultsFolder.
    qsizetype File = 0;
    qint64 Begin = 0;
    qint64 End = 0;

    // Lines that begin in this piece, blank and skipped ones included; the join adds these up to
    // number the lines of the whole file.
    qint64 Lines = 0;
    QList<std::pair<qint64, TTicketRecord>> Records;
    QList<std::pair<qint64, QString>> Notes; // skipped lines, the first ones
    qint64 MoreNotes = 0;
    QString Error;
};

// Runs on a pool thread and writes to its own piece alone. A line belongs to the piece it begins
// in, even when it ends in the next one, so neighbouring pieces neither lose nor repeat a line.
void ReadPiece(const QByteArray& path, TPiece& piece, const TReadLimits& limits)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        piece.Error = ErrnoText(errno);
        return;
    }
    // The byte before the piece tells whether a line begins at its start;
    // the bytes after it finish its last line.
    const qint64 from = std::max<qint64>(piece.Begin - 1, 0);
    // With Begin 100, End 200 and LineBytes 50, from is 99 and want is 152: offsets 99 to 250. A
    // line that begins at 199 and is 50 bytes long has its newline at 249, so it still fits.
    const qint64 want = piece.End + limits.LineBytes + 1 - from;
    QByteArray buffer(want, Qt::Uninitialized);
    qint64 got = 0;
    // pread may deliver less than asked or be interrupted by a signal, so it is repeated until the
    // buffer is full or 0 marks the end of the file.
    while (got < want) {
        const ssize_t n = ::pread(fd, buffer.data() + got, size_t(want - got), off_t(from + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            piece.Error = ErrnoText(errno);
            ::close(fd);
            return;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    buffer.truncate(got);

    const qsizetype end = qsizetype(piece.End - from);
    qsizetype start = 0;
    if (piece.Begin > 0) {
        // If the byte before the piece is a newline, start becomes 1, which is Begin itself.
        // Otherwise the piece opens inside a line that an earlier piece owns, and reading starts
        // after that line. With no newline at all, no line begins here.
        const qsizetype newline = buffer.indexOf('\n');
        if (newline < 0)
            return;
        start = newline + 1;
    }
    // Uses the current value of Lines as the line number, so the loop must count a line before it
    // notes anything about it.
    auto note = [&](QString text) {
        if (piece.Notes.size() < limits.WarningsShown)
            piece.Notes.append({piece.Lines, std::move(text)});
        else
            ++piece.MoreNotes;
    };
    while (start < end && start < buffer.size()) {
        ++piece.Lines;
        // The extra byte leaves room for the newline, so a line of exactly LineBytes bytes is
        // still accepted.
        const qsizetype limit = std::min<qsizetype>(buffer.size(), start + limits.LineBytes + 1);
        const char* found =
            static_cast<const char*>(std::memchr(buffer.constData() + start, '\n', size_t(limit - start)));
        if (!found) {
            if (buffer.size() - start > limits.LineBytes) {
                note(QStringLiteral("a line longer than %1 skipped")
                         .arg(limits.LineBytes % 1024 == 0 ? QStringLiteral("%1 KiB").arg(limits.LineBytes / 1024)
                                                           : QStringLiteral("%1 bytes").arg(limits.LineBytes)));
                // The search goes on from limit, as the bytes before it hold no newline. If none
                // follows in the buffer, the long line reaches past the end of the piece and no
                // other line can begin in it.
                const qsizetype next = buffer.indexOf('\n', limit);
                if (next < 0)
                    break;
                start = next + 1;
                continue;
            }
            // The file ends here.
            if (!QByteArrayView(buffer).sliced(start).trimmed().isEmpty())
                note(QStringLiteral("the last line was cut short (an interrupted write); skipped"));
            break;
        }
        const qsizetype newline = found - buffer.constData();
        // A view into buffer, made without copying; a carriage return before the newline is cut
        // off, so files with Windows line ends parse too.
        QByteArrayView line(buffer.constData() + start, newline - start);
        start = newline + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QString why;
        std::optional<TTicketRecord> record = ParseTicketRecordLine(line, &why);
        if (!record) {
            note(QStringLiteral("damaged line skipped: %1").arg(why));
            continue;
        }
        // A line can parse well and still contradict itself, so the counts are checked before the
        // record is accepted.
        why = RecordInconsistency(*record);
        if (!why.isEmpty()) {
            note(QStringLiteral("inconsistent record skipped: %1").arg(why));
            continue;
        }
        piece.Records.append({piece.Lines, std::move(*record)});
    }
}

// Warnings of one kind: the first ones, then only a count.
struct TCappedWarnings {
    explicit TCappedWarnings(int shown) : Shown(shown) {}

    int Shown;
    QStringList Texts;
    qint64 More = 0;

    void Add(QString text)
    {
        if (Texts.size() < Shown)
            Texts.append(std::move(text));
        else
            ++More;
    }
};

QString Cut(const QString& text, qsizetype length)
{
    // The ellipsis counts towards the length: a text of 50 characters cut to 40 becomes 39
    // characters and the ellipsis.
    return text.size() <= length ? text : text.left(length - 1) + QChar(0x2026);
}

} // namespace

// Recounts the answers and compares them with the record's own totals. An empty result means the
// record is consistent; otherwise the text names the first contradiction found.
QString RecordInconsistency(const TTicketRecord& record)
{
    int answered = 0;
    int right = 0;
    for (size_t i = 0; i < record.Tasks.size(); ++i) {
        const TRecordedAnswer& a = record.Tasks[i];
        if (a.Chosen > 5)
            return QStringLiteral("task %1: variant %2 chosen, not 1 to 5").arg(i + 1).arg(a.Chosen);
        if (!a.Answered()) {
            if (a.Right != 0)
                return QStringLiteral("task %1 is not answered but has a right variant").arg(i + 1);
            continue;
        }
        if (a.Right < 1 || a.Right > 5)
            return QStringLiteral("task %1: right variant %2, not 1 to 5").arg(i + 1).arg(a.Right);
        ++answered;
        right += a.Wrong() ? 0 : 1;
    }
    // For example, ten answered tasks with seven right ones must carry 7 and 3; a record saying 7
    // and 2 is refused.
    if (record.Right != right || record.Wrong != answered - right)
        return QStringLiteral("%1 right and %2 wrong, but the answers give %3 and %4")
            .arg(record.Right)
            .arg(record.Wrong)
            .arg(right)
            .arg(answered - right);
    // Other ends may leave tasks unanswered, so the count of ten is demanded of finished tickets
    // alone.
    if (record.End == TTicketEnd::Finished && answered != 10)
        return QStringLiteral("finished with %1 tasks answered, not 10").arg(answered);
    if (record.Seconds < 0 || record.Seconds > TTicketState::TimeLimit)
        return QStringLiteral("%1 seconds, beyond the ticket's %2").arg(record.Seconds).arg(TTicketState::TimeLimit);
    return {};
}

// Errors name what could not be read, warnings what was skipped or is unusual; the records that
// could be read are returned beside them.
TResultsRead ReadResultsFolder(const QString& folder, const TReadLimits& limits)
{
    TResultsRead read;
    const QDir dir(folder);
    if (!dir.exists()) {
        read.Errors << QStringLiteral("%1: no such folder").arg(folder);
        return read;
    }
    if (!dir.isReadable()) {
        read.Errors << QStringLiteral("%1: cannot read the folder").arg(folder);
        return read;
    }
    // Just a warning: records already lying in an unmarked folder are still read.
    if (!IsMarkedResultsFolder(folder))
        read.Warnings << QStringLiteral("%1: not a results folder yet (no %2 in it): the quiz writes no records here "
                                        "until `%3 init %1` is run")
                             .arg(folder, QLatin1String(JournalFolderMarker), QLatin1String(kToolName));

    // Every entry of the name, whatever it is: what is not a regular file
    // is named, never opened.
    const QStringList names = dir.entryList({QStringLiteral("*.jsonl")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    QStringList fileNames;
    QList<QByteArray> paths;
    std::vector<TPiece> pieces;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const QByteArray localPath = QFile::encodeName(path);
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link is reported as a link instead of
        // being judged by its target.
        if (::lstat(localPath.constData(), &st) != 0) {
            read.Errors << QStringLiteral("%1: cannot read: %2").arg(path, ErrnoText(errno));
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            read.Errors << QStringLiteral("%1: cannot read: it is %2, not a regular file; not read, and the quiz "
                                          "cannot write the computer's records there")
                               .arg(path, KindOf(st.st_mode));
            continue;
        }
        // Opening here finds an unreadable file before any work is planned for it, and fstat
        // refreshes st, so the size cut into pieces below is that of the opened file.
        const int fd = OpenRegularFile(localPath);
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            read.Errors << QStringLiteral("%1: cannot read: %2").arg(path, ErrnoText(errno));
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        ::close(fd);
        const qsizetype file = fileNames.size();
        fileNames << name;
        paths << localPath;
        // A file of 250 bytes with chunks of 100 gives [0, 100), [100, 200) and [200, 250). An
        // empty file gives no piece and so neither records nor warnings.
        for (qint64 begin = 0; begin < st.st_size; begin += limits.ChunkBytes) {
            TPiece& piece = pieces.emplace_back();
            piece.File = file;
            piece.Begin = begin;
            piece.End = std::min<qint64>(begin + limits.ChunkBytes, st.st_size);
        }
    }

    // Parsing is most of the work: the pieces of every file are parsed side
    // by side, a few at a time, then joined in the order of the files'
    // names and of the pieces, so that a record delivered twice is dropped
    // where it comes again.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
    // Each task keeps a reference to its element of pieces, so the vector must not grow until
    // waitForDone returns.
    for (TPiece& piece : pieces)
        pool.start([&piece, &paths, &limits] { ReadPiece(paths[piece.File], piece, limits); });
    pool.waitForDone();

    TCappedWarnings damaged(limits.WarningsShown);
    TCappedWarnings conflicts(limits.WarningsShown);
    // Maps an id to its record's index in read.Records; placeOfRecord runs parallel to that list,
    // so both must be appended to together.
    QHash<QString, qsizetype> recordOfId;
    QList<std::pair<qsizetype, qint64>> placeOfRecord; // file, line
    for (size_t first = 0; first < pieces.size();) {
        const qsizetype file = pieces[first].File;
        size_t last = first;
        while (last < pieces.size() && pieces[last].File == file)
            ++last;
        // One failed piece rejects the whole file: without its line count the later line numbers
        // would be wrong, and a part of the file would pass for all of it.
        const auto failed = std::find_if(pieces.begin() + qsizetype(first), pieces.begin() + qsizetype(last),
                                         [](const TPiece& p) { return !p.Error.isEmpty(); });
        if (failed != pieces.begin() + qsizetype(last)) {
            read.Errors << QStringLiteral("%1: cannot read: %2").arg(dir.filePath(fileNames[file]), failed->Error);
            first = last;
            continue;
        }
        const QString& name = fileNames[file];
        qint64 lines = 0;
        for (size_t i = first; i < last; ++i) {
            TPiece& piece = pieces[i];
            for (const auto& [line, text] : std::as_const(piece.Notes))
                damaged.Add(QStringLiteral("%1:%2: %3").arg(name).arg(lines + line).arg(text));
            damaged.More += piece.MoreNotes;
            for (auto& [line, record] : piece.Records) {
                // Records without an id cannot be recognised as repeats, so they are all kept.
                if (!record.Id.isEmpty()) {
                    const auto met = recordOfId.constFind(record.Id);
                    if (met != recordOfId.cend()) {
                        // An equal record is merely counted, as the same one delivered twice; a
                        // different one under the same id is reported, and the one met first
                        // stays.
                        if (read.Records.at(*met) == record) {
                            ++read.Duplicates;
                        } else {
                            const auto& [metFile, metLine] = placeOfRecord.at(*met);
                            conflicts.Add(QStringLiteral("%1:%2: skipped: the id %3 was met at %4:%5 with other "
                                                         "contents; that record is kept")
                                              .arg(name)
                                              .arg(lines + line)
                                              .arg(Cut(record.Id, 40), fileNames[metFile])
                                              .arg(metLine));
                        }
                        continue;
                    }
                    // The size before the append is the index the record is about to get.
                    recordOfId.insert(record.Id, read.Records.size());
                }
                read.Records.append(std::move(record));
                placeOfRecord.append({file, lines + line});
            }
            lines += piece.Lines;
            // Frees the piece's texts and records as soon as they are joined, so they do not stay
            // in memory until the end.
            piece = {};
        }
        first = last;
    }
    read.Warnings << damaged.Texts;
    if (damaged.More > 0)
        read.Warnings << QStringLiteral("... and %1 more damaged lines").arg(damaged.More);
    read.Warnings << conflicts.Texts;
    if (conflicts.More > 0)
        read.Warnings << QStringLiteral("... and %1 more records whose id was met before with other contents")
                             .arg(conflicts.More);

    // Sorted by the instant, computed once a record.
    std::vector<std::pair<qint64, qsizetype>> order;
    // Sorts small pairs of time and index instead of whole records. The stable sort leaves records
    // of the same millisecond in the order of file name and line.
    order.reserve(size_t(read.Records.size()));
    for (qsizetype i = 0; i < read.Records.size(); ++i)
        order.emplace_back(read.Records[i].Time.toMSecsSinceEpoch(), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TTicketRecord> sorted;
    sorted.reserve(read.Records.size());
    for (const auto& o : order)
        sorted.append(std::move(read.Records[o.second]));
    read.Records = std::move(sorted);
    return read;
}

// Because of lstat, a link bearing the marker's name does not count, which matches what
// InitResultsFolder accepts.
bool IsMarkedResultsFolder(const QString& folder)
{
    struct stat st {};
    const QByteArray marker = QFile::encodeName(folder + u'/' + QLatin1String(JournalFolderMarker));
    return ::lstat(marker.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Fills done on success and why on failure. Running it again on a marked folder changes nothing
// and succeeds.
bool InitResultsFolder(const QString& folder, QString& done, QString& why)
{
    const QFileInfo info(folder);
    // Remembered before mkpath creates the folder, since the closing message tells a new folder
    // from one that was there.
    const bool existed = info.exists();
    if (existed && !info.isDir()) {
        why = QStringLiteral("%1: not a folder").arg(folder);
        return false;
    }
    if (!existed && !QDir().mkpath(folder)) {
        why = QStringLiteral("%1: cannot make the folder").arg(folder);
        return false;
    }
    const QString marker = folder + u'/' + QLatin1String(JournalFolderMarker);
    const QByteArray localMarker = QFile::encodeName(marker);
    struct stat st {};
    if (::lstat(localMarker.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            why = QStringLiteral("%1: it is %2, not a regular file; remove it and run init again")
                      .arg(marker, KindOf(st.st_mode));
            return false;
        }
        done = QStringLiteral("%1 is a results folder already (it has %2)")
                   .arg(folder, QLatin1String(JournalFolderMarker));
        return true;
    }
    // O_EXCL with O_CREAT never follows a link, not even a dangling one.
    const int fd = ::open(localMarker.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Also reached when another process creates the marker between the lstat above and this open,
    // because O_EXCL refuses an existing file.
    if (fd < 0) {
        why = QStringLiteral("%1: cannot make it: %2").arg(marker, ErrnoText(errno));
        return false;
    }
    const QByteArray text = QByteArrayLiteral(
        "This folder is a results folder of the Dorvela quiz. The quiz writes the\n"
        "records of its tickets here (one *.jsonl file a computer and account)\n"
        "only while this file is here, so an empty mount point of a share that\n"
        "is not mounted is never written to. Made by `dorvela-results init`;\n"
        "read the records with `dorvela-results summary FOLDER`.\n");
    // A short write counts as a failure, and fsync has the text sent to the disk before success is
    // reported. The error code is saved at once, as close may overwrite it.
    bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    int error = errno;
    // Some file systems report a failed write as late as close; an earlier error is kept, being
    // nearer to the cause.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // The marker is removed again, since its mere presence would mark the folder, whatever it
    // contains.
    if (!written) {
        ::unlink(localMarker.constData());
        why = QStringLiteral("%1: cannot write it: %2").arg(marker, ErrnoText(error));
        return false;
    }
    done = existed ? QStringLiteral("%1: marked as a results folder (%2 written)")
                         .arg(folder, QLatin1String(JournalFolderMarker))
                   : QStringLiteral("%1: made and marked as a results folder (%2 written)")
                         .arg(folder, QLatin1String(JournalFolderMarker));
    return true;
}

// Conditions left unset or empty let every record through. Both dates are inclusive and compared
// without the time of day, so a record from 23:59 on the To date still matches.
bool TRecordFilter::Matches(const TTicketRecord& record) const
{
    const QDate date = record.Time.date();
    return (!From || date >= *From) && (!To || date <= *To) && (Computer.isEmpty() || record.Computer == Computer)
        && (Account.isEmpty() || record.Account == Account);
}

// Copies the matching records and keeps their order, so a list sorted by time stays sorted.
QList<TTicketRecord> Filtered(const QList<TTicketRecord>& records, const TRecordFilter& filter)
{
    QList<TTicketRecord> kept;
    for (const TTicketRecord& r : records) {
        if (filter.Matches(r))
            kept.append(r);
    }
    return kept;
}
