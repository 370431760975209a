// Writes a results folder of many journal records, as a big school's year
// would leave it: N records spread over computers, accounts, days and the
// four ticket files, with wrong answers most often on a few tasks. The
// records of computer c go to file c modulo FILES (by default one file a
// computer), so one folder's records can be laid out in one file or many.
//
//   bench_results_records FOLDER [RECORDS] [COMPUTERS] [FILES]
#include "quiz/TicketRecord.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace dorvela;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [RECORDS] [COMPUTERS] [FILES]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int records = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int computers = argc > 3 ? std::atoi(argv[3]) : 40;
    const int fileCount = argc > 4 ? std::atoi(argv[4]) : computers;
    if (records < 0 || computers < 1 || fileCount < 1) {
        std::fprintf(stderr, "RECORDS, COMPUTERS and FILES must be counts\n");
        return 2;
    }
    QDir().mkpath(folder);

    std::mt19937 random(1);
    std::vector<QByteArray> files(static_cast<size_t>(fileCount));
    const QDateTime start(QDate(2025, 9, 1), QTime(8, 0), QTimeZone(3 * 3600));
    const char* tickets[] = {"Tickets.dbs", "Tickets2.dbs", "Tickets3.dbs", "Tickets4.dbs"};
    for (int i = 0; i < records; ++i) {
        TicketResult result;
        const int answered = random() % 8 == 0 ? int(random() % 10) : 10;
        for (int n = 1; n <= answered; ++n) {
            const uint8_t right = uint8_t(1 + (n * 7) % 5);
            const bool wrong = int(random() % 100) < 10 + n * 4;
            const uint8_t chosen = wrong ? uint8_t(1 + (right + random() % 4) % 5) : right;
            result.task(n) = {true, chosen, right, chosen == right};
            (chosen == right ? result.rightCount : result.wrongCount) += 1;
        }
        const TicketEnd end = answered == 10 ? TicketEnd::Finished
            : random() % 3 == 0                 ? TicketEnd::TimeOut
            : random() % 2 == 0                 ? TicketEnd::F10
                                                : TicketEnd::Escape;
        const int computer = int(random() % unsigned(computers));
        const RecordPlace place{QStringLiteral("класс-%1").arg(computer + 1),
                                 QStringLiteral("ученик%1").arg(random() % 900),
                                 QString::fromLatin1(tickets[random() % 4])};
        const QDateTime time = start.addSecs(qint64(i) * 300);
        files[size_t(computer % fileCount)] += ticketRecordLine(ticketRecordOf(
            result, end, int32_t(end == TicketEnd::TimeOut ? 900 : 60 + random() % 800), place, time,
            QStringLiteral("%1-%2").arg(computer).arg(i)));
    }
    for (int c = 0; c < fileCount; ++c) {
        QFile f(QStringLiteral("%1/класс-%2.jsonl").arg(folder).arg(c + 1));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(files[size_t(c)]) != files[size_t(c)].size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    std::printf("%d records of %d computers in %d files\n", records, computers, fileCount);
    return 0;
}
