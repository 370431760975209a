/*
 * Reads and writes the text form of a ticket: blocks that open with a heading "[No]" and hold
 * lines "column = value". ParseTicketSource walks the lines once and stores each value in the task
 * opened last. It reports faults with their line number and carries on, so the caller must look at
 * the errors before using the tasks. FormatTicketSource goes the other way and writes one block
 * for each task.
 */
#include "TicketSource.h"

#include <QStringDecoder>

#include <optional>

QStringList TicketColumns()
{
    // "No" must stay first: the parser's message on an unknown column drops the first entry,
    // because the number is given by the heading and not by a column line.
    return {QStringLiteral("No"), QStringLiteral("QText"), QStringLiteral("Graph"), QStringLiteral("VarGraph"), QStringLiteral("VarText_1"), QStringLiteral("VarText_2"),
            QStringLiteral("VarText_3"), QStringLiteral("VarText_4"), QStringLiteral("VarText_5"), QStringLiteral("RightAnswer"), OptionalTicketColumn()};
}

QString OptionalTicketColumn()
{
    return QStringLiteral("Explanation");
}

namespace {

std::optional<int64_t> ParseInteger(const QString& text)
{
    bool ok = false;
    // Fails on empty text, on anything left over after the number and on values beyond 64 bits.
    // The fixed base 10 reads "010" as ten, not as octal.
    const qlonglong n = text.toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

bool HasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Where a column's value goes in a task; null for an unknown column.
QString* Field(TTicketTask& task, const QString& column)
{
    if (column == QStringLiteral("QText"))
        return &task.QText;
    if (column == QStringLiteral("Graph"))
        return &task.Graph;
    if (column == QStringLiteral("VarGraph"))
        return &task.VarGraph;
    for (int n = 1; n <= 5; ++n) {
        if (column == QStringLiteral("VarText_%1").arg(n))
            return &task.VarText[n - 1];
    }
    if (column == OptionalTicketColumn())
        return &task.Explanation;
    // "No" and "RightAnswer" end here as well, since they are numbers and not texts. The parser
    // takes RightAnswer before it asks, so a line "No = 3" is reported as an unknown column.
    return nullptr;
}

} // namespace

QList<TTicketTask> ParseTicketSource(const QByteArray& utf8, QStringList& errors)
{
    QList<TTicketTask> tasks;
    QStringList given;   // columns given in the current block
    QList<int64_t> numbers;
    auto error = [&](int line, const QString& text) {
        errors << QStringLiteral("line %1: %2").arg(line).arg(text);
    };
    // A missing RightAnswer shows only when the block is over, so this runs at the next heading
    // and once after the last line. It reads tasks.last() and given, so it must run before a new
    // task is added and given is cleared.
    auto endBlock = [&] {
        if (!tasks.isEmpty() && !given.contains(QStringLiteral("RightAnswer")))
            error(tasks.last().Line, QStringLiteral("task [%1] has no RightAnswer").arg(tasks.last().No));
    };

    // Splitting the bytes before decoding cannot cut a character, as UTF-8 never uses the byte of
    // '\n' inside a longer one. A new decoder for each line keeps a bad byte from affecting the
    // lines after it.
    const QList<QByteArray> lines = utf8.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QStringDecoder decode(QStringDecoder::Utf8);
        QString line = decode(lines.at(i));
        if (decode.hasError()) {
            error(lineNo, QStringLiteral("not UTF-8 text"));
            continue;
        }
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        // '#' opens a comment only as the first character that is not blank; "QText = a # b" keeps
        // "a # b" as its value.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;

        if (trimmed.startsWith(QLatin1Char('['))) {
            endBlock();
            const std::optional<int64_t> no =
                trimmed.endsWith(QLatin1Char(']')) ? ParseInteger(trimmed.mid(1, trimmed.size() - 2).trimmed()) : std::nullopt;
            TTicketTask task;
            task.Line = lineNo;
            if (!no) {
                error(lineNo, QStringLiteral("\"%1\" is not a task heading like [1]").arg(trimmed));
            } else if (numbers.contains(*no)) {
                error(lineNo, QStringLiteral("task number %1 is used twice").arg(*no));
            } else {
                task.No = *no;
                numbers << *no;
            }
            // A faulty heading opens a task too, otherwise the columns below it would go to the
            // task before and be reported there as given twice.
            tasks << task;
            given.clear();
            continue;
        }
        if (tasks.isEmpty()) {
            error(lineNo, QStringLiteral("a column before the first task heading [No]"));
            continue;
        }
        // Only the first '=' divides the line: "QText = 2 + 2 = ?" gives the column "QText" and
        // the value "2 + 2 = ?".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            error(lineNo, QStringLiteral("expected \"column = value\", found \"%1\"").arg(trimmed));
            continue;
        }
        const QString column = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        TTicketTask& task = tasks.last();
        if (given.contains(column)) {
            error(lineNo, QStringLiteral("%1 is given twice in task [%2]").arg(column).arg(task.No));
            continue;
        }
        // The value is already trimmed, so a tab at its ends is dropped in silence while one
        // inside it is an error.
        if (HasControlCharacter(value)) {
            error(lineNo, QStringLiteral("the value of %1 holds a control character").arg(column));
            continue;
        }
        if (column == QStringLiteral("RightAnswer")) {
            const std::optional<int64_t> n = ParseInteger(value);
            if (!n) {
                error(lineNo, QStringLiteral("RightAnswer \"%1\" is not a whole number").arg(value));
                continue;
            }
            task.RightAnswer = *n;
        } else if (QString* field = Field(task, column)) {
            *field = value;
        } else {
            error(lineNo, QStringLiteral("unknown column \"%1\" (known: %2)")
                              .arg(column, TicketColumns().mid(1).join(QStringLiteral(", "))));
            continue;
        }
        // Reached only when the value was stored. A RightAnswer that is not a number is therefore
        // also reported as missing at the end of its block, and a second, good line for it is
        // accepted.
        given << column;
    }
    endBlock();
    return tasks;
}

namespace {

QString Escaped(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        // Control characters become \x and at least two hexadecimal digits, a line feed \x0A and a
        // tab \x09, so a value cannot spill over onto a line of its own.
        if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

QByteArray FormatTicketSource(const QList<TTicketTask>& tasks)
{
    QString out;
    for (const TTicketTask& t : tasks) {
        // out is empty only before the first task, so blank lines stand between blocks and not at
        // the top. QText, Graph and RightAnswer are written for every task, the other columns only
        // when they hold something.
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QStringLiteral("[%1]\n").arg(t.No);
        out += QStringLiteral("QText = ") + Escaped(t.QText) + QLatin1Char('\n');
        out += QStringLiteral("Graph = ") + Escaped(t.Graph) + QLatin1Char('\n');
        if (!t.VarGraph.isEmpty())
            out += QStringLiteral("VarGraph = ") + Escaped(t.VarGraph) + QLatin1Char('\n');
        for (int n = 1; n <= 5; ++n) {
            if (!t.VarText[n - 1].isEmpty())
                out += QStringLiteral("VarText_%1 = ").arg(n) + Escaped(t.VarText[n - 1]) + QLatin1Char('\n');
        }
        out += QStringLiteral("RightAnswer = %1\n").arg(t.RightAnswer);
        if (!t.Explanation.isEmpty())
            out += QStringLiteral("Explanation = ") + Escaped(t.Explanation) + QLatin1Char('\n');
    }
    return out.toUtf8();
}
