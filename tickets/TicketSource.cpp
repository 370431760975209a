/*
 * Reads the text form of a ticket into Task records and writes such records back as text. Both
 * directions take the column names and the kind of each value from taskColumns(). The parser goes
 * line by line: a heading opens a new task, and the column lines after it fill the last task in
 * the list. A faulty line is reported with its number and skipped, so one run can report several
 * mistakes, and the caller has to look at errors as well as at the returned tasks.
 */
#include "tickets/TicketSource.h"

#include "tickets/TicketsText.h"

#include <QStringDecoder>

#include <optional>

namespace dorvela {

namespace {

// Base 10 only: "12" gives 12, while "1.5", "0x10", an empty text or a number beyond 64 bits gives
// nullopt.
std::optional<int64_t> parseInteger(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

// Goes by the Unicode category, so a tab inside a value counts as well, and so do the characters
// from U+007F to U+009F.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// The columns a line "column = value" may give, as the error of an unknown
// one lists them.
QString sourceColumns()
{
    QStringList names;
    for (const TaskColumn& column : taskColumns()) {
        if (column.inSource != TaskColumn::InSource::Heading)
            names << column.columnName();
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QList<Task> parseTicketSource(const QByteArray& utf8, QStringList& errors)
{
    QList<Task> tasks;
    QStringList given;   // columns given in the current block
    QList<int64_t> numbers;
    auto error = [&](int line, const QString& text) {
        errors << TicketsText::tr("line %1: %2").arg(line).arg(text);
    };
    // Reads both tasks and given, so it has to run before a new heading appends its task and
    // clears given, and once more after the loop for the last block.
    auto endBlock = [&] {
        if (!tasks.isEmpty() && !given.contains(columnName(TaskField::RightAnswer)))
            error(tasks.last().sourceLine, TicketsText::tr("task [%1] has no RightAnswer").arg(tasks.last().no));
    };

    // Splitting the bytes before decoding is sound, as the byte 0x0A never occurs inside a longer
    // UTF-8 sequence. Each line gets its own decoder, so a bad line does not spoil the next.
    const QList<QByteArray> lines = utf8.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QStringDecoder decode(QStringDecoder::Utf8);
        QString line = decode(lines.at(i));
        if (decode.hasError()) {
            error(lineNo, TicketsText::tr("not UTF-8 text"));
            continue;
        }
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;

        if (trimmed.startsWith(QLatin1Char('['))) {
            endBlock();
            const std::optional<int64_t> no =
                trimmed.endsWith(QLatin1Char(']')) ? parseInteger(trimmed.mid(1, trimmed.size() - 2).trimmed()) : std::nullopt;
            // The task is appended even when its heading is wrong. Otherwise the lines that follow
            // would be stored in the task before it, or be reported as standing before the first
            // heading.
            Task task;
            task.sourceLine = lineNo;
            if (!no) {
                error(lineNo, TicketsText::tr("\"%1\" is not a task heading like [1]").arg(trimmed));
            } else if (numbers.contains(*no)) {
                error(lineNo, TicketsText::tr("task number %1 is used twice").arg(*no));
            } else {
                task.no = *no;
                numbers << *no;
            }
            tasks << task;
            given.clear();
            continue;
        }
        if (tasks.isEmpty()) {
            error(lineNo, TicketsText::tr("a column before the first task heading [No]"));
            continue;
        }
        // The first "=" separates, so a value may hold more of them: "QText = a = b" gives the
        // value "a = b".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            error(lineNo, TicketsText::tr("expected \"column = value\", found \"%1\"").arg(trimmed));
            continue;
        }
        const QString column = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        Task& task = tasks.last();
        if (given.contains(column)) {
            error(lineNo, TicketsText::tr("%1 is given twice in task [%2]").arg(column).arg(task.no));
            continue;
        }
        if (hasControlCharacter(value)) {
            error(lineNo, TicketsText::tr("the value of %1 holds a control character").arg(column));
            continue;
        }
        const TaskColumn* target = taskColumnNamed(column);
        if (!target || target->inSource == TaskColumn::InSource::Heading) {
            error(lineNo, TicketsText::tr("unknown column \"%1\" (known: %2)").arg(column, sourceColumns()));
            continue;
        }
        if (target->isText()) {
            *target->text(task) = value;
        } else if (const std::optional<int64_t> n = parseInteger(value)) {
            *target->number(task) = *n;
        } else { // RightAnswer is the one number a line gives
            error(lineNo, TicketsText::tr("RightAnswer \"%1\" is not a whole number").arg(value));
            continue;
        }
        // Reached only when the value was stored. A line refused above does not count as given, so
        // a later correct line for the same column is accepted.
        given << column;
    }
    endBlock();
    return tasks;
}

namespace {

// Writes at least two hexadecimal digits in capitals: a tab becomes \x09.
QString escaped(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

QByteArray formatTicketSource(const QList<Task>& tasks)
{
    QString out;
    for (const Task& t : tasks) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        // Lines come out in the order of taskColumns(), so the Heading column has to stand first
        // there for a block to open with its [No] line. Columns marked Always are written even
        // when empty.
        for (const TaskColumn& column : taskColumns()) {
            const QString value = column.value(t);
            if (column.inSource == TaskColumn::InSource::Heading)
                out += QStringLiteral("[%1]\n").arg(value);
            else if (column.inSource == TaskColumn::InSource::Always || !value.isEmpty())
                out += column.columnName() + QStringLiteral(" = ") + escaped(value) + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

} // namespace dorvela
