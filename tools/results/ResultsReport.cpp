/*
 * Turns a list of ticket records into three texts: a summary, an aligned list and a CSV table. The
 * summary tallies the records in one pass into hashes keyed by task and by chosen variant, then
 * copies the tallies into rows and sorts them, since a hash has no order of its own. Names reach
 * the summary and the list escaped and cut to a column's width, while the CSV keeps them whole and
 * applies its own quoting. No state is kept between calls.
 */
#include "ResultsReport.h"

#include "toolkit/TimeText.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace {

// The ticket file is part of the key because task 3 of one file is not task 3 of another.
struct TTaskKey {
    QString Ticket;
    int Task = 0;
    bool operator==(const TTaskKey&) const = default;
};
// QHash finds this through the key's own namespace. It may depend only on fields that == compares,
// or equal keys could hash differently and one task would be counted in two places.
size_t qHash(const TTaskKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Ticket, key.Task);
}

struct TVariantKey {
    TTaskKey Task;
    int Chosen = 0;
    bool operator==(const TVariantKey&) const = default;
};
size_t qHash(const TVariantKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Task.Ticket, key.Task.Task, key.Chosen);
}

// The switch has no default, so a compiler can warn when a new end is not handled here; a value
// outside the enum gives an empty text.
QString EndText(TTicketEnd end)
{
    switch (end) {
    case TTicketEnd::Finished:
        return QStringLiteral("finished");
    case TTicketEnd::TimeOut:
        return QStringLiteral("time out");
    case TTicketEnd::Escape:
        return QStringLiteral("Escape");
    case TTicketEnd::F10:
        return QStringLiteral("F10");
    case TTicketEnd::Interrupted:
        return QStringLiteral("interrupted");
    }
    return {};
}

// The widest a name is shown in a column.
constexpr qsizetype kNameWidth = 32;

// The name escaped for the terminal and cut to width characters.
QString ShownName(const QString& name, qsizetype width = kNameWidth)
{
    // Escaping comes before the cut, so the width counts what is really shown: one control
    // character takes four places, as in \x1b.
    QString shown = TerminalText(name);
    if (shown.size() <= width)
        return shown;
    // One place is kept for the ellipsis: of 40 characters 31 stay, which makes 32 with it. If the
    // last one kept is the first half of a surrogate pair, the cut moves back by one so that no
    // half character remains. The width must be at least 2, or the index would fall before the
    // text.
    qsizetype keep = width - 1;
    if (shown.at(keep - 1).isHighSurrogate())
        --keep;
    return shown.left(keep) + QChar(0x2026);
}

QString TaskName(const TTaskKey& key)
{
    return QStringLiteral("%1 task %2").arg(ShownName(key.Ticket)).arg(key.Task);
}

// Rounds to the nearest whole percent in integers by adding half the divisor first: 2 of 3 gives
// (200 + 1) / 3 = 67. A whole of 0 gives 0 instead of a division by zero, and the padding to three
// places keeps the column straight.
QString Percent(int part, int whole)
{
    return QStringLiteral("%1%").arg(whole == 0 ? 0 : (part * 100 + whole / 2) / whole, 3);
}

QString CsvField(const QString& text)
{
    // A cell that a spreadsheet program would take for a formula.
    const bool formula = !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
    if (!formula && !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // The apostrophe goes in before the quoting, so =1+1 becomes "'=1+1". Inner quotes are doubled
    // before the outer pair is added; in the other order the outer pair would be doubled too.
    QString quoted = formula ? u'\'' + text : text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString TerminalText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The test is made on each UTF-16 unit. Surrogates lie outside the ranges below, so
        // characters written as a pair pass through unchanged.
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0);
        // Marks that turn the direction of text, and the line and paragraph separators.
        const bool layout = u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e)
            || (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029;
        if (control)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QChar(u'0'));
        else if (layout)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

QString SummaryText(const QList<TTicketRecord>& records)
{
    if (records.isEmpty())
        return QStringLiteral("No records.\n");

    QSet<QString> computers;
    QSet<QString> accounts;
    // Indexed by the number of the end, so the enum's values must stay within 0 to 4; a sixth end
    // needs a larger array.
    int ends[5] = {};
    int ended = 0;
    int endedRight = 0;
    QHash<TTaskKey, std::pair<int, int>> tasks; // wrong, answered
    QHash<TVariantKey, std::pair<int, int>> wrongChoices; // times, right variant
    for (const TTicketRecord& r : records) {
        computers.insert(r.Computer);
        accounts.insert(r.Account);
        ++ends[int(r.End)];
        // The average takes in only tickets that were finished or ran out of time. The answers of
        // the others still count in the task tallies below.
        if (r.End == TTicketEnd::Finished || r.End == TTicketEnd::TimeOut) {
            ++ended;
            endedRight += r.Right;
        }
        for (int n = 1; n <= 10; ++n) {
            const TRecordedAnswer& a = r.Tasks[size_t(n - 1)];
            if (!a.Answered())
                continue;
            const TTaskKey key{r.TicketFile, n};
            auto& counts = tasks[key];
            ++counts.second;
            if (a.Wrong()) {
                ++counts.first;
                auto& choice = wrongChoices[{key, a.Chosen}];
                ++choice.first;
                // Should records disagree on the right variant of a task, the last one in the list
                // decides what is shown.
                choice.second = a.Right;
            }
        }
    }

    QString out;
    out += QStringLiteral("Records: %1 from %2 computers, %3 accounts\n")
               .arg(records.size())
               .arg(computers.size())
               .arg(accounts.size());
    out += QStringLiteral("Ends: finished %1, time out %2, Escape %3, F10 %4, interrupted %5\n")
               .arg(ends[int(TTicketEnd::Finished)])
               .arg(ends[int(TTicketEnd::TimeOut)])
               .arg(ends[int(TTicketEnd::Escape)])
               .arg(ends[int(TTicketEnd::F10)])
               .arg(ends[int(TTicketEnd::Interrupted)]);
    out += QStringLiteral("Tickets finished (all ten answered): %1\n").arg(ends[int(TTicketEnd::Finished)]);
    // There can be records and yet no ended ticket, and the test then avoids dividing by zero.
    // Scores of 8 and 7 give 15 / 2 = 7.5.
    if (ended > 0)
        out += QStringLiteral("Average score: %1 right of 10 over %2 ended tickets (finished or time out)\n")
                   .arg(double(endedRight) / ended, 0, 'f', 1)
                   .arg(ended);
    else
        out += QStringLiteral("Average score: no ticket ended (finished or time out)\n");

    struct TTaskRow {
        TTaskKey Key;
        int Wrong;
        int Answered;
    };
    QList<TTaskRow> taskRows;
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it)
        taskRows.append({it.key(), it.value().first, it.value().second});
    // The larger share comes first, then the larger number of wrong answers; a and b change sides
    // in the tuples to make these two descend. 2 of 3 against 3 of 5 compares 2 * 5 = 10 with 3 *
    // 3 = 9, so 2 of 3 leads. Ticket and number settle the remaining ties.
    std::sort(taskRows.begin(), taskRows.end(), [](const TTaskRow& a, const TTaskRow& b) {
        // a / b > c / d without rounding
        const qint64 left = qint64(a.Wrong) * b.Answered;
        const qint64 right = qint64(b.Wrong) * a.Answered;
        return std::tie(right, b.Wrong, a.Key.Ticket, a.Key.Task) < std::tie(left, a.Wrong, b.Key.Ticket, b.Key.Task);
    });
    out += QStringLiteral("\nTasks by share of wrong answers:\n");
    for (const TTaskRow& t : taskRows)
        out += QStringLiteral("  %1  %2 wrong (%3 of %4 answers)\n")
                   .arg(TaskName(t.Key), -24)
                   .arg(Percent(t.Wrong, t.Answered))
                   .arg(t.Wrong)
                   .arg(t.Answered);

    struct TVariantRow {
        TVariantKey Key;
        int Times;
        int Right;
    };
    QList<TVariantRow> variantRows;
    for (auto it = wrongChoices.cbegin(); it != wrongChoices.cend(); ++it)
        variantRows.append({it.key(), it.value().first, it.value().second});
    // Times descend, the other keys ascend. Without those keys equal rows would follow the hash's
    // order, which can differ from run to run.
    std::sort(variantRows.begin(), variantRows.end(), [](const TVariantRow& a, const TVariantRow& b) {
        return std::tie(b.Times, a.Key.Task.Ticket, a.Key.Task.Task, a.Key.Chosen)
            < std::tie(a.Times, b.Key.Task.Ticket, b.Key.Task.Task, b.Key.Chosen);
    });
    constexpr qsizetype kVariantsShown = 10;
    out += QStringLiteral("\nVariants most often chosen wrongly:\n");
    if (variantRows.isEmpty())
        out += QStringLiteral("  none\n");
    for (qsizetype i = 0; i < std::min(variantRows.size(), kVariantsShown); ++i) {
        const TVariantRow& v = variantRows.at(i);
        out += QStringLiteral("  %1  variant %2 chosen %3 times (right: %4)\n")
                   .arg(TaskName(v.Key.Task), -24)
                   .arg(v.Key.Chosen)
                   .arg(v.Times)
                   .arg(v.Right);
    }
    return out;
}

QString ListText(const QList<TTicketRecord>& records)
{
    QList<QStringList> rows;
    rows.append({QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("computer"), QStringLiteral("account"),
                 QStringLiteral("ticket"), QStringLiteral("end"), QStringLiteral("right"), QStringLiteral("wrong"),
                 QStringLiteral("spent")});
    for (const TTicketRecord& r : records)
        rows.append({r.Time.date().toString(Qt::ISODate), r.Time.time().toString(QStringLiteral("HH:mm:ss")),
                     ShownName(r.Computer), ShownName(r.Account), ShownName(r.TicketFile), EndText(r.End),
                     QString::number(r.Right), QString::number(r.Wrong), FormatMinSec(r.Seconds)});
    // The heading is a row like the others, so first() has a row even without records and no
    // column is narrower than its title.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row.at(i).size());
    }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += row.at(i).leftJustified(widths[i]) + QStringLiteral("  ");
        // Trimming removes the padding behind the last column.
        out += line.trimmed() + u'\n';
    }
    return out;
}

QByteArray CsvText(const QList<TTicketRecord>& records)
{
    QStringList heading{QStringLiteral("date"),    QStringLiteral("time"),  QStringLiteral("computer"),
                        QStringLiteral("account"), QStringLiteral("ticket"), QStringLiteral("end"),
                        QStringLiteral("right"),   QStringLiteral("wrong"), QStringLiteral("seconds")};
    // Ten pairs are fixed here, while a row below writes one pair for each element of Tasks. The
    // two must agree, or values end up under the wrong headings.
    for (int n = 1; n <= 10; ++n)
        heading << QStringLiteral("task%1_chosen").arg(n) << QStringLiteral("task%1_right").arg(n);

    QString out = heading.join(u',') + QStringLiteral("\r\n");
    for (const TTicketRecord& r : records) {
        QStringList row{r.Time.date().toString(Qt::ISODate),
                        r.Time.time().toString(QStringLiteral("HH:mm:ss")),
                        CsvField(r.Computer),
                        CsvField(r.Account),
                        CsvField(r.TicketFile),
                        TicketEndName(r.End),
                        QString::number(r.Right),
                        QString::number(r.Wrong),
                        QString::number(r.Seconds)};
        for (const TRecordedAnswer& a : r.Tasks) {
            // An unanswered task still adds two empty fields, which keeps the later tasks in their
            // columns.
            row << (a.Answered() ? QString::number(a.Chosen) : QString())
                << (a.Answered() ? QString::number(a.Right) : QString());
        }
        out += row.join(u',') + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}
