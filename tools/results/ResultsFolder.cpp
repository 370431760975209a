#include "ResultsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    QSet<QString> seenIds;
    // System lists broken links too; pipes and devices are passed over, a
    // read of them could wait for ever.
    const QStringList names =
        dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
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
        ReadJournalData(file.readAll(), fileName, read, seenIds);
    }
    std::stable_sort(read.Records.begin(), read.Records.end(),
                     [](const TTicketRecord& a, const TTicketRecord& b) { return a.Time < b.Time; });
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
