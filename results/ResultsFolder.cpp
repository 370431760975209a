#include "results/ResultsFolder.h"

#include "results/ResultsText.h"
#include "quiz/ResultsJournal.h"
#include "quiz/TicketState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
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

    // The chain of the piece's record lines: its first record, checked
    // against the piece before when the pieces are joined, its last, and
    // where it breaks within the piece.
    bool hasRecord = false;
    qint64 headLine = 0;
    QByteArray headBytes;
    QByteArray headLink;
    QByteArray lastBytes;
    bool linkSeen = false; // a record of the piece has a link
    qint64 firstBreak = -1;
    qint64 breaks = 0;
    qint64 unlinked = 0; // records written before records were linked
};

// The record line's place in the piece's chain; previous is the record
// line before it in the piece.
void chainStep(QByteArrayView line, const QByteArray& link, Piece& piece, QByteArrayView& previous)
{
    if (link.isEmpty())
        ++piece.unlinked;
    if (!piece.hasRecord) {
        piece.hasRecord = true;
        piece.headLine = piece.lines;
        piece.headBytes = line.toByteArray();
        piece.headLink = link;
        piece.linkSeen = !link.isEmpty();
        previous = line;
        return;
    }
    if (line == previous)
        return; // the same line again: delivered twice
    // An unlinked record after linked ones, a chain begun again, or a link
    // to another line than the one before.
    const bool broken = link.isEmpty() ? piece.linkSeen
                                       : link == QByteArrayView(FirstRecordLink) || link != recordLineLink(previous);
    piece.linkSeen = piece.linkSeen || !link.isEmpty();
    if (broken) {
        if (piece.firstBreak < 0)
            piece.firstBreak = piece.lines;
        ++piece.breaks;
    }
    previous = line;
}

// Notes a skipped line of the piece: the first ones, then only a count.
void addNote(Piece& piece, const ReadLimits& limits, QString text)
{
    if (piece.notes.size() < limits.warningsShown)
        piece.notes.append({piece.lines, std::move(text)});
    else
        ++piece.moreNotes;
}

// Reads up to want bytes of the regular file at path from offset from;
// false with the reason in error.
bool readBytes(const QByteArray& path, qint64 from, qint64 want, QByteArray& buffer, QString& error)
{
    const int fd = openRegularFile(path);
    if (fd < 0) {
        error = errnoText(errno);
        return false;
    }
    buffer = QByteArray(want, Qt::Uninitialized);
    qint64 got = 0;
    while (got < want) {
        const ssize_t n = ::pread(fd, buffer.data() + got, size_t(want - got), off_t(from + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    buffer.truncate(got);
    return true;
}

// One whole line of the piece (without its newline): a record, or a note
// of why it is skipped. Blank lines are passed over.
void parseLine(QByteArrayView line, Piece& piece, const ReadLimits& limits, QByteArrayView& previous)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.trimmed().isEmpty())
        return;
    QString why;
    QByteArray link;
    std::optional<TicketRecord> record = parseTicketRecordLine(line, &why, &link);
    if (!record) {
        addNote(piece, limits, ResultsText::tr("damaged line skipped: %1").arg(why));
        return;
    }
    chainStep(line, link, piece, previous);
    why = recordInconsistency(*record);
    if (!why.isEmpty()) {
        addNote(piece, limits, ResultsText::tr("inconsistent record skipped: %1").arg(why));
        return;
    }
    piece.records.append({piece.lines, std::move(*record)});
}

// The lines of the buffer that begin in [start, end): each parsed, a line
// longer than the limit skipped, and a last line without its newline (the
// file ends there) noted when it is not blank.
void parseLines(const QByteArray& buffer, qsizetype start, qsizetype end, Piece& piece, const ReadLimits& limits)
{
    QByteArrayView previous;
    while (start < end && start < buffer.size()) {
        ++piece.lines;
        const qsizetype limit = std::min<qsizetype>(buffer.size(), start + limits.lineBytes + 1);
        const char* found =
            static_cast<const char*>(std::memchr(buffer.constData() + start, '\n', size_t(limit - start)));
        if (!found) {
            if (buffer.size() - start > limits.lineBytes) {
                addNote(piece, limits,
                        ResultsText::tr("a line longer than %1 skipped")
                            .arg(limits.lineBytes % 1024 == 0
                                     ? ResultsText::tr("%1 KiB").arg(limits.lineBytes / 1024)
                                     : ResultsText::tr("%1 bytes").arg(limits.lineBytes)));
                const qsizetype next = buffer.indexOf('\n', limit);
                if (next < 0)
                    break;
                start = next + 1;
                continue;
            }
            // The file ends here.
            if (!QByteArrayView(buffer).sliced(start).trimmed().isEmpty())
                addNote(piece, limits, ResultsText::tr("the last line was cut short (an interrupted write); skipped"));
            break;
        }
        const qsizetype newline = found - buffer.constData();
        const QByteArrayView line(buffer.constData() + start, newline - start);
        start = newline + 1;
        parseLine(line, piece, limits, previous);
    }
    if (piece.hasRecord)
        piece.lastBytes = previous.toByteArray();
}

void readPiece(const QByteArray& path, Piece& piece, const ReadLimits& limits)
{
    // The byte before the piece tells whether a line begins at its start;
    // the bytes after it finish its last line.
    const qint64 from = std::max<qint64>(piece.begin - 1, 0);
    QByteArray buffer;
    if (!readBytes(path, from, piece.end + limits.lineBytes + 1 - from, buffer, piece.error))
        return;

    qsizetype start = 0;
    if (piece.begin > 0) {
        const qsizetype newline = buffer.indexOf('\n');
        if (newline < 0)
            return;
        start = newline + 1;
    }
    parseLines(buffer, start, qsizetype(piece.end - from), piece, limits);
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

// False, with the error in read, when the folder cannot be read; a warning
// in read when the quiz does not write there yet.
bool checkFolder(const QDir& dir, const QString& folder, ResultsRead& read)
{
    if (!dir.exists()) {
        read.errors << ResultsText::tr("%1: no such folder").arg(folder);
        return false;
    }
    if (!dir.isReadable()) {
        read.errors << ResultsText::tr("%1: cannot read the folder").arg(folder);
        return false;
    }
    if (!isMarkedResultsFolder(folder))
        read.warnings << ResultsText::tr("%1: not a results folder yet (no %2 in it): the quiz writes no records here "
                                         "until `%3 init %1` is run")
                             .arg(folder, QLatin1String(JournalFolderMarker), QLatin1String(kToolName));
    return true;
}

// The journal files of a folder, and the pieces they are parsed in: every
// piece of the first file, then of the next.
struct Journals {
    QStringList names;
    QList<QByteArray> paths; // the local path of each name
    QList<struct stat> facts; // of each name
    QStringList damagedCopies;
    std::vector<Piece> pieces;
};

// The size of the journal file at path when it is a regular file that can
// be opened; it is found without following a link or opening anything
// else. Nothing, with the reason in errors, otherwise.
std::optional<qint64> journalSize(const QString& path, const QByteArray& localPath, QStringList& errors,
                                  struct stat& st)
{
    if (::lstat(localPath.constData(), &st) != 0) {
        errors << ResultsText::tr("%1: cannot read: %2").arg(path, errnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        errors << ResultsText::tr("%1: cannot read: it is %2, not a regular file; not read, and the quiz "
                                  "cannot write the computer's records there")
                      .arg(path, kindOf(st.st_mode));
        return std::nullopt;
    }
    const int fd = openRegularFile(localPath);
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        errors << ResultsText::tr("%1: cannot read: %2").arg(path, errnoText(errno));
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    ::close(fd);
    return qint64(st.st_size);
}

Journals journalFiles(const QDir& dir, const ReadLimits& limits, QStringList& errors)
{
    // Every entry of the name, whatever it is: what is not a regular file
    // is named, never opened.
    const QStringList names = dir.entryList({QStringLiteral("*.jsonl")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    Journals journals;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const QByteArray localPath = QFile::encodeName(path);
        struct stat st {};
        const std::optional<qint64> size = journalSize(path, localPath, errors, st);
        if (!size)
            continue;
        const qsizetype file = journals.names.size();
        journals.names << name;
        journals.paths << localPath;
        journals.facts << st;
        for (qint64 begin = 0; begin < *size; begin += limits.chunkBytes) {
            Piece& piece = journals.pieces.emplace_back();
            piece.file = file;
            piece.begin = begin;
            piece.end = std::min<qint64>(begin + limits.chunkBytes, *size);
        }
    }
    journals.damagedCopies = dir.entryList({QStringLiteral("*.jsonl") + QLatin1String(DamagedJournalInfix) + u'*'},
                                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    return journals;
}

void addFileWarning(ResultsRead& read, const QString& file, const QString& text)
{
    read.fileWarnings.append({file, text});
    read.warnings << QStringLiteral("%1: %2").arg(file, text);
}

// The name of the account with that user id, or the id itself where this
// computer does not know it (as the quiz names such an account).
QString accountOfUser(uid_t uid, bool& known)
{
    char buffer[4096];
    struct passwd entry {};
    struct passwd* found = nullptr;
    known = ::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found;
    return known ? QString::fromLocal8Bit(found->pw_name) : QString::number(uid);
}

// Whether the folder shows each file's own owner: not when files of two or
// more accounts all show one, as a share mounted for one user does.
bool ownersShown(const Journals& journals)
{
    QSet<QString> accounts;
    QSet<uid_t> owners;
    for (qsizetype i = 0; i < journals.names.size(); ++i) {
        const QString& name = journals.names[i];
        const qsizetype at = name.indexOf(u'@');
        if (at < 0)
            continue;
        accounts.insert(name.left(at));
        owners.insert(journals.facts[i].st_uid);
    }
    return accounts.size() < 2 || owners.size() > 1;
}

// What the files' modes and owners say of who can write them.
void checkWriters(const Journals& journals, ResultsRead& read)
{
    const bool shown = ownersShown(journals);
    if (!shown) {
        bool known = false;
        read.warnings << ResultsText::tr("every journal file shows one owner (%1), as a share mounted for one user "
                                         "does: the owners are not checked")
                             .arg(accountOfUser(journals.facts.front().st_uid, known));
    }
    for (qsizetype i = 0; i < journals.names.size(); ++i) {
        const QString& name = journals.names[i];
        const struct stat& st = journals.facts[i];
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            addFileWarning(read, name,
                           ResultsText::tr("others can write it (mode %1): someone other than its account may "
                                           "have changed its records")
                               .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
        if (!shown)
            continue;
        bool known = false;
        const QString owner = accountOfUser(st.st_uid, known);
        // An id this computer does not know is compared only with a name
        // that is an id itself.
        bool numeric = false;
        name.left(std::max<qsizetype>(0, name.indexOf(u'@'))).toUInt(&numeric);
        if (!known && !numeric)
            continue;
        if (journalFileIsOfAccount(name, owner) == false)
            addFileWarning(read, name,
                           ResultsText::tr("its owner is the account %1, not the one its name gives: another account "
                                           "may have made it")
                               .arg(owner));
    }
}

// Parsing is most of the work: the pieces of every file are parsed side by
// side, a few at a time.
void parsePieces(Journals& journals, const ReadLimits& limits, const ReadProgress& progress)
{
    qint64 totalBytes = 0;
    for (const Piece& piece : journals.pieces)
        totalBytes += piece.end - piece.begin;
    std::atomic<qint64> doneBytes = 0;
    const QList<QByteArray>& paths = journals.paths;
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
    for (Piece& piece : journals.pieces)
        pool.start([&piece, &paths, &limits, &progress, &doneBytes, totalBytes] {
            readPiece(paths[piece.file], piece, limits);
            const qint64 done = doneBytes += piece.end - piece.begin;
            if (progress)
                progress(done, totalBytes);
        });
    pool.waitForDone();
}

// Joins the parsed pieces into the read in the order of the files' names
// and of the pieces, so that a record delivered twice is dropped where it
// comes again; the skipped lines become warnings "file:line: why".
class RecordJoin {
public:
    RecordJoin(const QDir& dir, const QStringList& fileNames, const ReadLimits& limits, ResultsRead& read)
        : dir_(dir)
        , fileNames_(fileNames)
        , read_(read)
        , damaged_(limits.warningsShown)
        , conflicts_(limits.warningsShown)
    {
    }

    void join(std::vector<Piece>& pieces)
    {
        for (size_t first = 0; first < pieces.size();) {
            size_t last = first;
            while (last < pieces.size() && pieces[last].file == pieces[first].file)
                ++last;
            joinFile(std::span(pieces).subspan(first, last - first));
            first = last;
        }
        read_.warnings << damaged_.texts;
        if (damaged_.more > 0)
            read_.warnings << ResultsText::tr("... and %1 more damaged lines").arg(damaged_.more);
        read_.warnings << conflicts_.texts;
        if (conflicts_.more > 0)
            read_.warnings << ResultsText::tr("... and %1 more records whose id was met before with other contents")
                                  .arg(conflicts_.more);
        if (unlinked_ > 0)
            read_.notes << ResultsText::tr("%1 record lines in %2 files were written before records were linked to "
                                           "the ones before them: a change to them cannot be told")
                                  .arg(unlinked_)
                                  .arg(unlinkedFiles_);
    }

private:
    // Every piece of one file; none of it when a piece could not be read.
    void joinFile(std::span<Piece> pieces)
    {
        const qsizetype file = pieces.front().file;
        const auto failed =
            std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return !p.error.isEmpty(); });
        if (failed != pieces.end()) {
            read_.errors << ResultsText::tr("%1: cannot read: %2").arg(dir_.filePath(fileNames_[file]), failed->error);
            return;
        }
        const QString& name = fileNames_[file];
        checkChain(name, pieces);
        qint64 lines = 0;
        for (Piece& piece : pieces) {
            for (const auto& [line, text] : std::as_const(piece.notes))
                damaged_.add(QStringLiteral("%1:%2: %3").arg(name).arg(lines + line).arg(text));
            damaged_.more += piece.moreNotes;
            for (auto& [line, record] : piece.records)
                addRecord(file, lines + line, record);
            lines += piece.lines;
            piece = {};
        }
    }

    // The chain of the file's records across its pieces: one warning where
    // it breaks.
    void checkChain(const QString& name, std::span<Piece> pieces)
    {
        QByteArray last;
        bool any = false;
        bool linkSeen = false;
        qint64 firstBreak = -1;
        qint64 breaks = 0;
        qint64 unlinked = 0;
        qint64 lines = 0;
        for (const Piece& piece : pieces) {
            if (piece.hasRecord) {
                const QByteArray& link = piece.headLink;
                if (!(any && piece.headBytes == last)) {
                    const bool broken = link.isEmpty() ? linkSeen
                                      : link == QByteArrayView(FirstRecordLink)
                                          ? any
                                          : !any || link != recordLineLink(last);
                    if (broken) {
                        if (firstBreak < 0)
                            firstBreak = lines + piece.headLine;
                        ++breaks;
                    }
                }
                if (piece.firstBreak >= 0 && firstBreak < 0)
                    firstBreak = lines + piece.firstBreak;
                breaks += piece.breaks;
                linkSeen = linkSeen || piece.linkSeen;
                unlinked += piece.unlinked;
                last = piece.lastBytes;
                any = true;
            }
            lines += piece.lines;
        }
        if (unlinked > 0) {
            unlinked_ += unlinked;
            ++unlinkedFiles_;
        }
        if (breaks > 0)
            addFileWarning(read_, name,
                           (breaks == 1 ? ResultsText::tr("the chain of its records breaks at line %1: a record was "
                                                          "cut out, changed, moved or put in by someone other than "
                                                          "the quiz")
                                              .arg(firstBreak)
                                        : ResultsText::tr("the chain of its records breaks at line %1 and %2 more "
                                                          "times: records were cut out, changed, moved or put in "
                                                          "by someone other than the quiz")
                                              .arg(firstBreak)
                                              .arg(breaks - 1)));
    }

    // The record at that line of the file, unless its id was met before.
    void addRecord(qsizetype file, qint64 line, TicketRecord& record)
    {
        if (!record.id.isEmpty()) {
            const auto met = recordOfId_.constFind(record.id);
            if (met != recordOfId_.cend()) {
                if (read_.records.at(*met) == record) {
                    ++read_.duplicates;
                } else {
                    const auto& [metFile, metLine] = placeOfRecord_.at(*met);
                    conflicts_.add(ResultsText::tr("%1:%2: skipped: the id %3 was met at %4:%5 with other "
                                                   "contents; that record is kept")
                                       .arg(fileNames_[file])
                                       .arg(line)
                                       .arg(cut(record.id, 40), fileNames_[metFile])
                                       .arg(metLine));
                }
                return;
            }
            recordOfId_.insert(record.id, read_.records.size());
        }
        read_.records.append(std::move(record));
        placeOfRecord_.append({file, line});
    }

    const QDir& dir_;
    const QStringList& fileNames_;
    ResultsRead& read_;
    CappedWarnings damaged_;
    CappedWarnings conflicts_;
    QHash<QString, qsizetype> recordOfId_;
    QList<std::pair<qsizetype, qint64>> placeOfRecord_; // file, line
    qint64 unlinked_ = 0;
    qint64 unlinkedFiles_ = 0;
};

// Sorted by the instant, computed once a record.
void sortByTime(QList<TicketRecord>& records)
{
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        order.emplace_back(records[i].time.toMSecsSinceEpoch(), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TicketRecord> sorted;
    sorted.reserve(records.size());
    for (const auto& o : order)
        sorted.append(std::move(records[o.second]));
    records = std::move(sorted);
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
    if (!checkFolder(dir, folder, read))
        return read;
    Journals journals = journalFiles(dir, limits, read.errors);
    parsePieces(journals, limits, progress);
    RecordJoin(dir, journals.names, limits, read).join(journals.pieces);
    if (!journals.names.isEmpty())
        checkWriters(journals, read);
    for (const QString& copy : std::as_const(journals.damagedCopies))
        addFileWarning(read, copy,
                       ResultsText::tr("a copy the quiz set aside on finding its file cut or changed, before it "
                                       "restored the file's records; not counted"));
    sortByTime(read.records);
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
