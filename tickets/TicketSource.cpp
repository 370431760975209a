#include "tickets/TicketSource.h"

#include "tickets/TicketsText.h"

#include <QStringDecoder>

#include <optional>

namespace dorvela {

QStringList ticketColumns()
{
    return {QStringLiteral("No"), QStringLiteral("QText"), QStringLiteral("Graph"), QStringLiteral("VarGraph"), QStringLiteral("VarText_1"), QStringLiteral("VarText_2"),
            QStringLiteral("VarText_3"), QStringLiteral("VarText_4"), QStringLiteral("VarText_5"), QStringLiteral("RightAnswer"), optionalTicketColumn(),
            QStringLiteral("VarDescr_1"), QStringLiteral("VarDescr_2"), QStringLiteral("VarDescr_3"),
            QStringLiteral("VarDescr_4"), QStringLiteral("VarDescr_5")};
}

QString optionalTicketColumn()
{
    return QStringLiteral("Explanation");
}

bool isOptionalTicketColumn(const QString& column)
{
    return column == optionalTicketColumn() || column.startsWith(QStringLiteral("VarDescr_"));
}

namespace {

std::optional<int64_t> parseInteger(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Where a column's value goes in a task; null for an unknown column.
QString* field(TicketTask& task, const QString& column)
{
    if (column == QStringLiteral("QText"))
        return &task.qText;
    if (column == QStringLiteral("Graph"))
        return &task.graph;
    if (column == QStringLiteral("VarGraph"))
        return &task.varGraph;
    for (int n = 1; n <= 5; ++n) {
        if (column == QStringLiteral("VarText_%1").arg(n))
            return &task.varText[n - 1];
    }
    if (column == optionalTicketColumn())
        return &task.explanation;
    for (int n = 1; n <= 5; ++n) {
        if (column == QStringLiteral("VarDescr_%1").arg(n))
            return &task.varDescr[n - 1];
    }
    return nullptr;
}

} // namespace

QList<TicketTask> parseTicketSource(const QByteArray& utf8, QStringList& errors)
{
    QList<TicketTask> tasks;
    QStringList given;   // columns given in the current block
    QList<int64_t> numbers;
    auto error = [&](int line, const QString& text) {
        errors << TicketsText::tr("line %1: %2").arg(line).arg(text);
    };
    auto endBlock = [&] {
        if (!tasks.isEmpty() && !given.contains(QStringLiteral("RightAnswer")))
            error(tasks.last().line, TicketsText::tr("task [%1] has no RightAnswer").arg(tasks.last().no));
    };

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
            TicketTask task;
            task.line = lineNo;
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
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            error(lineNo, TicketsText::tr("expected \"column = value\", found \"%1\"").arg(trimmed));
            continue;
        }
        const QString column = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        TicketTask& task = tasks.last();
        if (given.contains(column)) {
            error(lineNo, TicketsText::tr("%1 is given twice in task [%2]").arg(column).arg(task.no));
            continue;
        }
        if (hasControlCharacter(value)) {
            error(lineNo, TicketsText::tr("the value of %1 holds a control character").arg(column));
            continue;
        }
        if (column == QStringLiteral("RightAnswer")) {
            const std::optional<int64_t> n = parseInteger(value);
            if (!n) {
                error(lineNo, TicketsText::tr("RightAnswer \"%1\" is not a whole number").arg(value));
                continue;
            }
            task.rightAnswer = *n;
        } else if (QString* target = field(task, column)) {
            *target = value;
        } else {
            error(lineNo, TicketsText::tr("unknown column \"%1\" (known: %2)")
                              .arg(column, ticketColumns().mid(1).join(QStringLiteral(", "))));
            continue;
        }
        given << column;
    }
    endBlock();
    return tasks;
}

namespace {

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

QByteArray formatTicketSource(const QList<TicketTask>& tasks)
{
    QString out;
    for (const TicketTask& t : tasks) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QStringLiteral("[%1]\n").arg(t.no);
        out += QStringLiteral("QText = ") + escaped(t.qText) + QLatin1Char('\n');
        out += QStringLiteral("Graph = ") + escaped(t.graph) + QLatin1Char('\n');
        if (!t.varGraph.isEmpty())
            out += QStringLiteral("VarGraph = ") + escaped(t.varGraph) + QLatin1Char('\n');
        for (int n = 1; n <= 5; ++n) {
            if (!t.varText[n - 1].isEmpty())
                out += QStringLiteral("VarText_%1 = ").arg(n) + escaped(t.varText[n - 1]) + QLatin1Char('\n');
        }
        out += QStringLiteral("RightAnswer = %1\n").arg(t.rightAnswer);
        if (!t.explanation.isEmpty())
            out += QStringLiteral("Explanation = ") + escaped(t.explanation) + QLatin1Char('\n');
        for (int n = 1; n <= 5; ++n) {
            if (!t.varDescr[n - 1].isEmpty())
                out += QStringLiteral("VarDescr_%1 = ").arg(n) + escaped(t.varDescr[n - 1]) + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

} // namespace dorvela
