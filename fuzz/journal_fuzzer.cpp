// One input is one journal file of a results folder, as a pupil's account
// could write it. The folder is read the way dorvela-results and the
// teacher's program read it (readResultsFolder), twice: in the usual pieces
// and in two to six pieces whose edges move with the input's length, so
// that lines and pieces meet at every place.
//
// What must hold besides no fault of memory: both readings give the same
// records (a piece's edge changes nothing but what a too long line is), every
// record kept is consistent, no id is kept twice, the records come in the
// order of their time, and each record written back as a journal line reads
// back as itself.
#include "quiz/TicketRecord.h"
#include "results/ResultsFolder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace dorvela;

namespace {

const QString& fuzzFolder()
{
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/dorvela-journal-fuzz-XXXXXX"));
        if (!d->isValid())
            std::abort();
        QFile marker(d->filePath(QStringLiteral(".dorvela-results")));
        if (!marker.open(QIODevice::WriteOnly))
            std::abort();
        return d;
    }();
    static const QString path = dir->path();
    return path;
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
        if (pieces.records != whole.records || pieces.duplicates != whole.duplicates)
            std::abort();
    }
    return 0;
}
