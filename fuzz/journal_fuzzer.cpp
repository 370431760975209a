// One input is one journal file of a results folder, as a pupil's account
// could write it. The folder is read the way dorvela-results and the
// teacher's program read it (readResultsFolder), twice: in the usual pieces
// and in two to six pieces whose edges move with the input's length, so
// that lines and pieces meet at every place. Then the records read are
// written as the quiz writes them, each linked to the one before, and read
// again: whole, and with one of them cut out.
//
// What must hold besides no fault of memory: both readings give the same
// records and the same warnings of the file and its chain (a piece's edge
// changes nothing but what a too long line is), every record kept is
// consistent, no id is kept twice, the records come in the order of their
// time, each record written back as a journal line reads back as itself, a
// chain the quiz wrote reads back as those records with no warning, and
// one with a record cut out before its last is warned of.
#include "quiz/TicketRecord.h"
#include "results/ResultsFolder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdint>
#include <cstdlib>

using namespace dorvela;

namespace {

// A results folder with its marker, made once; the fuzzer's folder for the
// input and another for the chains it writes.
QTemporaryDir* markedFolder()
{
    auto* d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/dorvela-journal-fuzz-XXXXXX"));
    if (!d->isValid())
        std::abort();
    QFile marker(d->filePath(QStringLiteral(".dorvela-results")));
    if (!marker.open(QIODevice::WriteOnly))
        std::abort();
    return d;
}

const QString& fuzzFolder()
{
    static QTemporaryDir* dir = markedFolder();
    static const QString path = dir->path();
    return path;
}

const QString& chainFolder()
{
    static QTemporaryDir* dir = markedFolder();
    static const QString path = dir->path();
    return path;
}

// The file written anew with these bytes, mode 0644 as the quiz keeps it.
void writeJournal(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        std::abort();
}

// The records as the quiz delivers them to its file, each line linked to
// the line before it; the one at index skip left out (none when negative).
QByteArray chainOf(const QList<TicketRecord>& records, qsizetype skip)
{
    QByteArray file;
    QByteArray before;
    for (qsizetype i = 0; i < records.size(); ++i) {
        QByteArray line = linkedRecordLine(ticketRecordLine(records[i]),
                                           before.isNull() ? QByteArray(FirstRecordLink) : recordLineLink(before));
        if (line.isEmpty())
            std::abort();
        line.chop(1);
        before = line;
        if (i != skip)
            file += line + '\n';
    }
    return file;
}

bool sameFileWarnings(const QList<JournalFileWarning>& a, const QList<JournalFileWarning>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto& x, const auto& y) {
        return x.file == y.file && x.text == y.text;
    });
}

void checkRecords(const QList<TicketRecord>& records)
{
    QSet<QString> ids;
    qint64 last = std::numeric_limits<qint64>::min();
    for (const TicketRecord& record : records) {
        if (!recordInconsistency(record).isEmpty())
            std::abort();
        if (!record.id.isEmpty()) {
            if (ids.contains(record.id))
                std::abort();
            ids.insert(record.id);
        }
        const qint64 at = record.time.toMSecsSinceEpoch();
        if (at < last)
            std::abort();
        last = at;
        QByteArray line = ticketRecordLine(record);
        if (!line.endsWith('\n'))
            std::abort();
        line.chop(1);
        const std::optional<TicketRecord> again = parseTicketRecordLine(line);
        if (!again || !(*again == record))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = fuzzFolder();
    {
        QFile file(folder + QStringLiteral("/class-1.pupil.jsonl"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const ResultsRead whole = readResultsFolder(folder);
    checkRecords(whole.records);
    if (!whole.errors.isEmpty())
        std::abort();

    // Small pieces, and a line bound longer than any line of the input
    // (which the usual one, 64 KiB, is too), so that only the pieces differ.
    qint64 longest = 0;
    qint64 from = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            longest = std::max<qint64>(longest, qint64(i) - from);
            from = qint64(i) + 1;
        }
    }
    if (longest < ReadLimits{}.lineBytes) {
        ReadLimits small;
        small.chunkBytes = std::max<qint64>(1, qint64(size) / qint64(2 + size % 5));
        small.lineBytes = std::max<qint64>(longest + 1, 16);
        small.warningsShown = 1;
        const ResultsRead pieces = readResultsFolder(folder, small);
        if (pieces.records != whole.records || pieces.duplicates != whole.duplicates
            || !sameFileWarnings(pieces.fileWarnings, whole.fileWarnings) || pieces.notes != whole.notes)
            std::abort();
    }

    // The records read, chained as the quiz writes them: read back as they
    // are, with nothing to warn of. A line added with the link is longer, so
    // the bound of a line is too.
    if (whole.records.isEmpty())
        return 0;
    ReadLimits roomy;
    roomy.lineBytes = qint64(1) << 20;
    const QString chained = chainFolder() + QStringLiteral("/class-1.pupil.jsonl");
    writeJournal(chained, chainOf(whole.records, -1));
    const ResultsRead again = readResultsFolder(chainFolder(), roomy);
    if (again.records != whole.records || !again.fileWarnings.isEmpty() || !again.warnings.isEmpty()
        || !again.notes.isEmpty() || !again.errors.isEmpty() || again.duplicates != 0)
        std::abort();
    // One record cut out, anywhere but at the end (a file cut short ends
    // where a chain may end): the reader warns of the file, and counts the
    // records still there.
    if (whole.records.size() >= 2) {
        const qsizetype cut = qsizetype(size % size_t(whole.records.size() - 1));
        writeJournal(chained, chainOf(whole.records, cut));
        const ResultsRead broken = readResultsFolder(chainFolder(), roomy);
        QList<TicketRecord> left = whole.records;
        left.removeAt(cut);
        if (broken.records != left || broken.fileWarnings.size() != 1)
            std::abort();
    }
    return 0;
}
