#include "ResultsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void ReadJournalData(const QByteArray& data, const QString& name, TResultsRead& read, QSet<QString>& seenIds)
{
    qsizetype start = 0;
    int number = 0;
    while (start < data.size()) {
        ++number;
        const qsizetype end = data.indexOf('\n', start);
        const qsizetype stop = end < 0 ? data.size() : end;
        QByteArrayView line(data.constData() + start, stop - start);
        start = stop + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (end < 0) {
            read.Warnings << QStringLiteral("%1:%2: the last line was cut short (an interrupted write); skipped")
                                 .arg(name)
                                 .arg(number);
            break;
        }
        QString why;
        std::optional<TTicketRecord> record = ParseTicketRecordLine(line, &why);
        if (!record) {
            read.Warnings << QStringLiteral("%1:%2: damaged line skipped: %3").arg(name).arg(number).arg(why);
            continue;
        }
        if (!record->Id.isEmpty()) {
            if (seenIds.contains(record->Id)) {
                ++read.Duplicates;
                continue;
            }
            seenIds.insert(record->Id);
        }
        read.Records.append(std::move(*record));
    }
}

TResultsRead ReadResultsFolder(const QString& folder)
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
    // System lists broken links too; pipes and devices are passed over, a
    // read of them could wait for ever.
    const QStringList names =
        dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    struct TFile {
        QString Name;
        QByteArray Data;
        TResultsRead Read;
    };
    std::vector<TFile> files;
    for (const QString& fileName : names) {
        QFile file(dir.filePath(fileName));
        const QFileInfo info(file.fileName());
        if (info.exists() && !info.isFile())
            continue;
        if (!info.exists() || !file.open(QIODevice::ReadOnly)) {
            read.Errors << QStringLiteral("%1: cannot read: %2")
                               .arg(file.fileName(), info.exists() ? file.errorString() : QStringLiteral("a broken link"));
            continue;
        }
        files.push_back({fileName, file.readAll(), {}});
    }

    // Parsing is most of the work: the files are parsed side by side, then
    // joined in the order of their names, so that a record delivered twice
    // is dropped where it comes again.
    std::atomic<size_t> next = 0;
    auto parse = [&] {
        QSet<QString> ids;
        for (size_t i = next++; i < files.size(); i = next++) {
            ids.clear();
            ReadJournalData(files[i].Data, files[i].Name, files[i].Read, ids);
            files[i].Data.clear();
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers && t < files.size(); ++t)
        threads.emplace_back(parse);
    parse();
    for (std::thread& t : threads)
        t.join();

    QSet<QString> seenIds;
    for (TFile& f : files) {
        read.Warnings << f.Read.Warnings;
        read.Duplicates += f.Read.Duplicates;
        for (TTicketRecord& r : f.Read.Records) {
            if (!r.Id.isEmpty()) {
                if (seenIds.contains(r.Id)) {
                    ++read.Duplicates;
                    continue;
                }
                seenIds.insert(r.Id);
            }
            read.Records.append(std::move(r));
        }
    }

    // Sorted by the instant, computed once a record.
    std::vector<std::pair<qint64, qsizetype>> order;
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

bool TRecordFilter::Matches(const TTicketRecord& record) const
{
    const QDate date = record.Time.date();
    return (!From || date >= *From) && (!To || date <= *To) && (Computer.isEmpty() || record.Computer == Computer)
        && (Account.isEmpty() || record.Account == Account);
}

QList<TTicketRecord> Filtered(const QList<TTicketRecord>& records, const TRecordFilter& filter)
{
    QList<TTicketRecord> kept;
    for (const TTicketRecord& r : records) {
        if (filter.Matches(r))
            kept.append(r);
    }
    return kept;
}
