// make_ticket_seeds <folder>: writes the ticket fuzzer's seed corpus, plain
// (unencrypted) SQLite ticket files of the shapes the quiz meets: text and
// picture tasks, the optional explanation column, an index, a view in the
// table's place, long values, a table without rows and carried pictures.
#include "TicketFixture.h"

#include <QDir>

#include <cstdio>

using namespace dorvela;

namespace {

QStringList tenTasks(const QString& extra = {})
{
    QStringList s{ticketTableStatement()};
    for (int no = 1; no <= 10; ++no)
        s << ticketRowStatement(no, no % 3 + 1);
    if (!extra.isEmpty())
        s << extra;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ticket_seeds <folder>\n");
        return 2;
    }
    const QDir dir_(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* name;
        QStringList statements;
    } seeds[] = {
        {"ten_tasks", tenTasks()},
        {"picture_task", tenTasks(QStringLiteral("insert into Tab_Tickets values (11, 'Куда?', 'Q11', 'GV', "
                                                 "'M1', 'M2', 'M3', 'M4', null, 3)"))},
        {"explanation",
         {QStringLiteral("create table Tab_Tickets (No integer, QText text, Graph text, VarGraph text, "
                         "VarText_1 text, VarText_2 text, VarText_3 text, VarText_4 text, VarText_5 text, "
                         "RightAnswer integer, Explanation text)"),
          QStringLiteral("insert into Tab_Tickets values (1, 'Вопрос', 'Q1', '', 'да', 'нет', null, null, null, "
                         "1, 'Потому что так')")}},
        {"index", tenTasks(QStringLiteral("create index ByNo on Tab_Tickets (No desc, QText)"))},
        {"view",
         {QStringLiteral("create table T (No, QText, Graph)"), QStringLiteral("insert into T values (2, 'b', 'x')"),
          QStringLiteral("create view Tab_Tickets as select * from T order by QText")}},
        {"long_values", tenTasks(QStringLiteral("insert into Tab_Tickets values (0, hex(zeroblob(3000)), "
                                                "hex(zeroblob(9000)), '', 'a', 'b', '', '', '', 1.5)"))},
        {"no_rows", {ticketTableStatement()}},
        // A 1x1 PNG for the question picture of task 1 at two tiers, one
        // that does not decode for another, and a second of the same name.
        {"pictures",
         tenTasks(QStringLiteral(
             "create table Tab_Pictures (Name text, Tier text, Picture blob); "
             "insert into Tab_Pictures values "
             "('P1', 'A', x'89504e470d0a1a0a0000000d49484452000000010000000108060000001f"
             "15c4890000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082'), "
             "('P1', 'G', x'89504e470d0a1a0a0000000d49484452000000010000000108060000001f"
             "15c4890000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082'), "
             "('p2', 'a', x'89504e470d0a1a0a00'), ('P1', 'A', x'00')"))},
    };
    for (const auto& seed : seeds) {
        QString error;
        if (!makeTicketFixture(dir_.filePath(QString::fromLatin1(seed.name)), QString(), seed.statements, &error)) {
            std::fprintf(stderr, "make_ticket_seeds: %s: %s\n", seed.name, error.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
