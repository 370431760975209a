/*
 * Turns a list of ticket records into plain text three ways: a summary, an aligned list for the
 * terminal and a CSV table, and words two messages for a report that failed. The summary walks the
 * records once into a SummaryCounts, and three helpers then word its counts and sort its hashes
 * into rows. The list and the CSV go record by record and keep the order given. Names bound for
 * the terminal are escaped and shortened by shownName, while the CSV carries them whole through
 * csvField. Nothing is kept between calls.
 */
#include "results/ResultsReport.h"

#include "results/DisplayText.h"
#include "results/ResultsText.h"
#include "toolkit/TimeText.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace dorvela {

namespace {

// Identifies a task across records. The task number alone would not do, because task 3 of two
// ticket files are different questions.
struct TaskKey {
    QString ticket;
    int task = 0;
    bool operator==(const TaskKey&) const = default;
};
// Hashes the same fields that equality compares; a field added to TaskKey has to be added here
// too, or tasks that differ only in it will share a hash.
size_t qHash(const TaskKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.ticket, key.task);
}

// One chosen variant of one task, so that the same wrong choice made in many records adds up under
// one key.
struct VariantKey {
    TaskKey task;
    int chosen = 0;
    bool operator==(const VariantKey&) const = default;
};
size_t qHash(const VariantKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.task.ticket, key.task.task, key.chosen);
}

QString endText(TicketEnd end)
{
    // There is no default label, so a compiler can warn when a new TicketEnd has no case here. A
    // value outside the enum falls through to the empty text.
    switch (end) {
    case TicketEnd::Finished:
        return ResultsText::tr("finished");
    case TicketEnd::TimeOut:
        return ResultsText::tr("time out");
    case TicketEnd::Escape:
        return ResultsText::tr("Escape");
    case TicketEnd::F10:
        return ResultsText::tr("F10");
    case TicketEnd::Interrupted:
        return ResultsText::tr("interrupted");
    }
    return {};
}

// The widest a name is shown in a column.
constexpr qsizetype kNameWidth = 32;

// The name escaped for the terminal and cut to width characters.
QString shownName(const QString& name, qsizetype width = kNameWidth)
{
    // Escaping comes before measuring because it lengthens the text: one escape character becomes
    // the four characters \x1b, and the column has to hold those.
    QString shown = terminalText(name);
    if (shown.size() <= width)
        return shown;
    // One place is kept for the ellipsis, so at width 32 a name of 40 characters shows 31 of them
    // and the mark. Width must be at least 2, or the look at keep - 1 would fall before the start
    // of the text.
    qsizetype keep = width - 1;
    // A cut right after a high surrogate would leave half a character, so the whole pair is
    // dropped.
    if (shown.at(keep - 1).isHighSurrogate())
        --keep;
    return shown.left(keep) + QChar(0x2026);
}

QString taskName(const TaskKey& key)
{
    return ResultsText::tr("%1 task %2").arg(shownName(key.ticket)).arg(key.task);
}

QString percent(int part, int whole)
{
    // Adding half of whole before the integer division rounds to the nearest percent: 2 of 3 gives
    // (200 + 1) / 3 = 67. A whole of 0 gives 0 instead of dividing by it. The number is padded to
    // three places so that the percent signs line up.
    return QStringLiteral("%1%").arg(whole == 0 ? 0 : (part * 100 + whole / 2) / whole, 3);
}

QString csvField(const QString& text)
{
    // A cell that a spreadsheet program would take for a formula.
    const bool formula = !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
    // Quotes are added only where needed: a separator, a quote or a line break inside the text
    // would otherwise split the field or the row.
    if (!formula && !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // The apostrophe goes inside the quotes, so =1+2 is written as "'=1+2". Inner quotes are
    // doubled before the outer ones are put on, otherwise the outer pair would be doubled as well.
    QString quoted = formula ? u'\'' + text : text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// What the summary counts over the records.
struct SummaryCounts {
    QSet<QString> computers;
    QSet<QString> accounts;
    // Indexed by the TicketEnd value, so the enum's values must stay within 0 to 4 or the array
    // must grow with them.
    int ends[5] = {};
    int ended = 0;
    int endedRight = 0;
    QHash<TaskKey, std::pair<int, int>> tasks;           // wrong, answered
    QHash<VariantKey, std::pair<int, int>> wrongChoices; // times, right variant
};

SummaryCounts summaryCounts(const QList<TicketRecord>& records)
{
    SummaryCounts c;
    for (const TicketRecord& r : records) {
        c.computers.insert(r.computer);
        c.accounts.insert(r.account);
        ++c.ends[int(r.end)];
        // Only these two ends enter the average score; a ticket broken off by Escape, F10 or an
        // interruption would pull it down.
        if (r.end == TicketEnd::Finished || r.end == TicketEnd::TimeOut) {
            ++c.ended;
            c.endedRight += r.right;
        }
        // Answers are counted whatever the ticket's end, so a ticket that was broken off still
        // adds to the task statistics. n is the task number from 1, its place in the array is one
        // less.
        for (int n = 1; n <= 10; ++n) {
            const RecordedAnswer& a = r.tasks[size_t(n - 1)];
            if (!a.answered())
                continue;
            const TaskKey key{r.ticketFile, n};
            // A key met for the first time starts at 0 and 0. The reference stays good below
            // because only the other hash is added to after it.
            auto& counts = c.tasks[key];
            ++counts.second;
            if (a.wrong()) {
                ++counts.first;
                auto& choice = c.wrongChoices[{key, a.chosen}];
                ++choice.first;
                // Written anew each time, so if records disagree on the right variant, the last
                // one in the list is shown.
                choice.second = a.right;
            }
        }
    }
    return c;
}

// The summary's first lines: records, ends, tickets finished, the average score.
QString countsText(const SummaryCounts& c, qsizetype records)
{
    QString out;
    out += ResultsText::tr("Records: %1 from %2 computers, %3 accounts\n")
               .arg(records)
               .arg(c.computers.size())
               .arg(c.accounts.size());
    out += ResultsText::tr("Ends: finished %1, time out %2, Escape %3, F10 %4, interrupted %5\n")
               .arg(c.ends[int(TicketEnd::Finished)])
               .arg(c.ends[int(TicketEnd::TimeOut)])
               .arg(c.ends[int(TicketEnd::Escape)])
               .arg(c.ends[int(TicketEnd::F10)])
               .arg(c.ends[int(TicketEnd::Interrupted)]);
    out += ResultsText::tr("Tickets finished (all ten answered): %1\n").arg(c.ends[int(TicketEnd::Finished)]);
    // Guards the division when no ticket ended. The sum is divided as a double: 26 right over 3
    // tickets gives 8.7, with the decimal mark of the default locale.
    if (c.ended > 0)
        out += ResultsText::tr("Average score: %1 right of 10 over %n ended tickets (finished or time out)\n",
                               nullptr, c.ended)
                   .arg(QLocale().toString(double(c.endedRight) / c.ended, 'f', 1));
    else
        out += ResultsText::tr("Average score: no ticket ended (finished or time out)\n");
    return out;
}

// Every task answered, the most often wrong (by share) first.
QString tasksText(const QHash<TaskKey, std::pair<int, int>>& tasks)
{
    struct TaskRow {
        TaskKey key;
        int wrong;
        int answered;
    };
    QList<TaskRow> taskRows;
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it)
        taskRows.append({it.key(), it.value().first, it.value().second});
    // The hash gives its entries in no fixed order, so the comparison goes down to ticket and task
    // number to make the output the same each time.
    std::sort(taskRows.begin(), taskRows.end(), [](const TaskRow& a, const TaskRow& b) {
        // a / b > c / d without rounding
        const qint64 left = qint64(a.wrong) * b.answered;
        // Shares are compared by cross products in 64 bits: 3 of 4 goes before 2 of 3 because 3 *
        // 3 = 9 is more than 2 * 4 = 8. Both counts of answers are above 0, since a task gets its
        // entry with its first answer.
        const qint64 right = qint64(b.wrong) * a.answered;
        // The sides are swapped for the first two parts, which puts larger values first, while
        // names and numbers ascend. With equal shares the task with more wrong answers leads, so 2
        // of 4 goes before 1 of 2.
        return std::tie(right, b.wrong, a.key.ticket, a.key.task) < std::tie(left, a.wrong, b.key.ticket, b.key.task);
    });
    QString out = ResultsText::tr("\nTasks by share of wrong answers:\n");
    for (const TaskRow& t : taskRows)
        out += ResultsText::tr("  %1  %2 wrong (%3 of %n answers)\n", nullptr, t.answered)
                   .arg(taskName(t.key), -24)
                   .arg(percent(t.wrong, t.answered))
                   .arg(t.wrong);
    return out;
}

// The wrong variants chosen most often, the first few.
QString variantsText(const QHash<VariantKey, std::pair<int, int>>& wrongChoices)
{
    struct VariantRow {
        VariantKey key;
        int times;
        int right;
    };
    QList<VariantRow> variantRows;
    for (auto it = wrongChoices.cbegin(); it != wrongChoices.cend(); ++it)
        variantRows.append({it.key(), it.value().first, it.value().second});
    std::sort(variantRows.begin(), variantRows.end(), [](const VariantRow& a, const VariantRow& b) {
        // Only times is swapped between the sides, so the most frequent choice comes first and
        // ties go by ticket, task and variant in rising order.
        return std::tie(b.times, a.key.task.ticket, a.key.task.task, a.key.chosen)
            < std::tie(a.times, b.key.task.ticket, b.key.task.task, b.key.chosen);
    });
    constexpr qsizetype kVariantsShown = 10;
    QString out = ResultsText::tr("\nVariants most often chosen wrongly:\n");
    if (variantRows.isEmpty())
        out += ResultsText::tr("  none\n");
    for (qsizetype i = 0; i < std::min(variantRows.size(), kVariantsShown); ++i) {
        const VariantRow& v = variantRows.at(i);
        // The count is handed to tr itself, which fills %n and picks the plural form. The width
        // -24 pads the task name on the right; a longer name is not cut and pushes its line along.
        out += ResultsText::tr("  %1  variant %2 chosen %n times (right: %3)\n", nullptr, v.times)
                   .arg(taskName(v.key.task), -24)
                   .arg(v.key.chosen)
                   .arg(v.right);
    }
    return out;
}

} // namespace

QString terminalText(QStringView text)
{
    return DisplayText::escaped(text);
}

QString summaryText(const QList<TicketRecord>& records)
{
    // An empty list gets one line of its own instead of a summary full of zeros.
    if (records.isEmpty())
        return ResultsText::tr("No records.\n");
    const SummaryCounts counts = summaryCounts(records);
    return countsText(counts, records.size()) + tasksText(counts.tasks) + variantsText(counts.wrongChoices);
}

QString listText(const QList<TicketRecord>& records)
{
    QList<QStringList> rows;
    rows.append({ResultsText::tr("date"), ResultsText::tr("time"), ResultsText::tr("computer"),
                 ResultsText::tr("account"), ResultsText::tr("ticket"), ResultsText::tr("end"),
                 ResultsText::tr("right"), ResultsText::tr("wrong"), ResultsText::tr("spent")});
    for (const TicketRecord& r : records)
        rows.append({r.time.date().toString(Qt::ISODate), r.time.time().toString(QStringLiteral("HH:mm:ss")),
                     shownName(r.computer), shownName(r.account), shownName(r.ticketFile), endText(r.end),
                     QString::number(r.right), QString::number(r.wrong), formatMinSec(r.seconds)});
    // Widths are taken from all rows, heading included, before any line is built. Each row must
    // have as many cells as the heading, because widths is sized by it.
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
        // Trimming removes the padding after the last column.
        out += line.trimmed() + u'\n';
    }
    return out;
}

QByteArray csvText(const QList<TicketRecord>& records)
{
    // Column names are fixed and not translated, so a program reading the file finds the same
    // names in any language.
    QStringList heading{QStringLiteral("date"),    QStringLiteral("time"),  QStringLiteral("computer"),
                        QStringLiteral("account"), QStringLiteral("ticket"), QStringLiteral("end"),
                        QStringLiteral("right"),   QStringLiteral("wrong"), QStringLiteral("seconds")};
    for (int n = 1; n <= 10; ++n)
        heading << QStringLiteral("task%1_chosen").arg(n) << QStringLiteral("task%1_right").arg(n);

    QString out = heading.join(u',') + QStringLiteral("\r\n");
    for (const TicketRecord& r : records) {
        QStringList row{r.time.date().toString(Qt::ISODate),
                        r.time.time().toString(QStringLiteral("HH:mm:ss")),
                        csvField(r.computer),
                        csvField(r.account),
                        csvField(r.ticketFile),
                        ticketEndName(r.end),
                        QString::number(r.right),
                        QString::number(r.wrong),
                        QString::number(r.seconds)};
        for (const RecordedAnswer& a : r.tasks) {
            // An unanswered task still adds two empty fields, which keeps each later task under
            // its own heading.
            row << (a.answered() ? QString::number(a.chosen) : QString())
                << (a.answered() ? QString::number(a.right) : QString());
        }
        out += row.join(u',') + QStringLiteral("\r\n");
    }
    // The mark is put before the text as raw bytes, after the conversion to UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QString reportNotWritten(const QString& path, const QString& reason)
{
    // Both values go in with one call, so a %2 that happens to stand in the path is not replaced
    // by the reason.
    return ResultsText::tr("%1: cannot write: %2").arg(path, reason);
}

QString reportNotDrawn(const QString& path)
{
    return ResultsText::tr("%1: cannot draw the report").arg(path);
}

} // namespace dorvela
