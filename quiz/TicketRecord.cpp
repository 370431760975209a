/*
 * Turns a ticket's outcome into one journal line and reads such lines back. ticketRecordOf gathers
 * the record, ticketRecordLine writes it as JSON, and linkedRecordLine adds the link that
 * recordLineLink computes from the line before. parseTicketRecordLine accepts a line only if its
 * version, time, end, counts, tasks and link all hold, and otherwise gives a reason.
 */
#include "quiz/TicketRecord.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace dorvela {

namespace {

// The reader accepts exactly this number, so raising it makes it refuse lines already written.
constexpr int kVersion = 1;
constexpr char kLinkKey[] = "prev";

struct EndName {
    TicketEnd end;
    const char16_t* name;
};
// Serves both directions. An end without a row here would be written as an empty name, and the
// reader would refuse that line; renaming one does the same to lines already in a journal.
constexpr EndName kEndNames[] = {
    {TicketEnd::Finished, u"finished"},
    {TicketEnd::TimeOut, u"timeout"},
    {TicketEnd::Escape, u"escape"},
    {TicketEnd::F10, u"f10"},
    {TicketEnd::Interrupted, u"interrupted"},
};

std::optional<TicketRecord> refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

// A whole number in [low, high], or nothing.
std::optional<int> whole(const QJsonValue& value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // toInt gives low - 1 when the number is no whole int, which the checks below turn away: 2.5
    // with low 0 gives -1, which is neither equal to 2.5 nor in range.
    const int i = value.toInt(low - 1);
    if (double(i) != d || i < low || i > high)
        return std::nullopt;
    return i;
}

} // namespace

QString ticketEndName(TicketEnd end)
{
    for (const EndName& e : kEndNames) {
        if (e.end == end)
            return QString::fromUtf16(e.name);
    }
    return {};
}

std::optional<TicketEnd> ticketEndOfName(QStringView name)
{
    for (const EndName& e : kEndNames) {
        if (name == QStringView(e.name))
            return e.end;
    }
    return std::nullopt;
}

TicketRecord ticketRecordOf(const TicketResult& result, TicketEnd end, int32_t seconds,
                             const RecordPlace& place, const QDateTime& time, const QString& id)
{
    TicketRecord r;
    r.id = id;
    // The same instant with a fixed offset. A plain local time would be written without any
    // offset, and its reader could not tell which zone was meant.
    r.time = time.toOffsetFromUtc(time.offsetFromUtc());
    r.computer = place.computer;
    r.account = place.account;
    r.ticketFile = place.ticketFile;
    r.end = end;
    for (int n = 1; n <= 10; ++n) {
        const TaskAnswer& a = result.task(n);
        // Tasks skipped here keep the pair 0, 0, which is how the journal says "not answered".
        if (a.answered && a.chosen != 0)
            r.tasks[size_t(n - 1)] = {a.chosen, a.right};
    }
    r.right = result.rightCount;
    r.wrong = result.wrongCount;
    r.seconds = seconds;
    return r;
}

QByteArray ticketRecordLine(const TicketRecord& record)
{
    QJsonArray tasks;
    for (const RecordedAnswer& t : record.tasks)
        tasks.append(QJsonArray{int(t.chosen), int(t.right)});
    // Keys in a fixed order would read better, but QJsonObject sorts them;
    // readers never depend on the order.
    const QJsonObject o{
        {QStringLiteral("v"), kVersion},
        {QStringLiteral("id"), record.id},
        {QStringLiteral("time"), record.time.toString(Qt::ISODate)},
        {QStringLiteral("computer"), record.computer},
        {QStringLiteral("account"), record.account},
        {QStringLiteral("ticket"), record.ticketFile},
        {QStringLiteral("end"), ticketEndName(record.end)},
        {QStringLiteral("right"), record.right},
        {QStringLiteral("wrong"), record.wrong},
        {QStringLiteral("seconds"), record.seconds},
        {QStringLiteral("tasks"), tasks},
    };
    // The compact form has no line breaks, and those inside texts are escaped, so the newline
    // added below is the only one and ends the record.
    QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact);
    line.append('\n');
    return line;
}

QByteArray recordLineLink(QByteArrayView line)
{
    // Every byte given counts, so a newline left on the line would yield a different link. The 32
    // bytes of the hash become the 64 lowercase digits that isRecordLink expects.
    return QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex();
}

bool isRecordLink(QByteArrayView link)
{
    if (link == QByteArrayView(FirstRecordLink))
        return true;
    return link.size() == 64
        && std::all_of(link.begin(), link.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QByteArray linkedRecordLine(QByteArrayView line, QByteArrayView link)
{
    // Takes off one newline at most; the result gets its own again at the end.
    if (line.endsWith('\n'))
        line.chop(1);
    QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray());
    if (!doc.isObject())
        return {};
    QJsonObject o = doc.object();
    // Replaces a link the line already has. The object is written anew, so its bytes may differ
    // from those passed in: the link of the next record must be computed from the line returned
    // here, not from the argument.
    o.insert(QLatin1String(kLinkKey), QString::fromLatin1(link));
    QByteArray linked = QJsonDocument(o).toJson(QJsonDocument::Compact);
    linked.append('\n');
    return linked;
}

// On a refusal only why is set; link is written after all checks have passed, so it keeps its old
// value until then.
std::optional<TicketRecord> parseTicketRecordLine(QByteArrayView line, QString* why, QByteArray* link)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(why, QStringLiteral("not a whole JSON object (%1)").arg(error.errorString()));
    if (!doc.isObject())
        return refuse(why, QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    // An empty optional also differs from kVersion, so a missing or fractional version is refused
    // like a wrong one.
    if (whole(o.value(QStringLiteral("v")), kVersion, kVersion) != kVersion)
        return refuse(why, QStringLiteral("no record of version %1").arg(kVersion));

    TicketRecord r;
    // Missing texts are read as empty and do not refuse the line, unlike the time, the end and the
    // numbers.
    r.id = o.value(QStringLiteral("id")).toString();
    r.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate);
    if (!r.time.isValid())
        return refuse(why, QStringLiteral("no valid time"));
    r.computer = o.value(QStringLiteral("computer")).toString();
    r.account = o.value(QStringLiteral("account")).toString();
    r.ticketFile = o.value(QStringLiteral("ticket")).toString();
    const std::optional<TicketEnd> end = ticketEndOfName(o.value(QStringLiteral("end")).toString());
    if (!end)
        return refuse(why, QStringLiteral("unknown end"));
    r.end = *end;
    const std::optional<int> right = whole(o.value(QStringLiteral("right")), 0, 10);
    const std::optional<int> wrong = whole(o.value(QStringLiteral("wrong")), 0, 10);
    const std::optional<int> seconds = whole(o.value(QStringLiteral("seconds")), 0, 86400);
    // The sum may be below ten, since a ticket can end with tasks unanswered: 7 and 2 pass, 7 and
    // 4 do not.
    if (!right || !wrong || !seconds || *right + *wrong > 10)
        return refuse(why, QStringLiteral("counts out of range"));
    r.right = *right;
    r.wrong = *wrong;
    r.seconds = *seconds;
    const QJsonArray tasks = o.value(QStringLiteral("tasks")).toArray();
    // A missing value or one that is no array reads as an empty array and is refused here too.
    if (tasks.size() != 10)
        return refuse(why, QStringLiteral("not ten tasks"));
    for (qsizetype i = 0; i < 10; ++i) {
        const QJsonArray pair = tasks.at(i).toArray();
        // The size is checked first, so a pair with a third element is damaged rather than cut
        // down. The ranges of both numbers fit a byte, so the casts below lose nothing.
        const std::optional<int> chosen = pair.size() == 2 ? whole(pair.at(0), 0, 5) : std::nullopt;
        const std::optional<int> rightVariant = pair.size() == 2 ? whole(pair.at(1), 0, 255) : std::nullopt;
        if (!chosen || !rightVariant)
            return refuse(why, QStringLiteral("task %1 is damaged").arg(i + 1));
        r.tasks[size_t(i)] = {uint8_t(*chosen), uint8_t(*rightVariant)};
    }
    const QJsonValue linkValue = o.value(QLatin1String(kLinkKey));
    // Only an absent key means a line without a link; a null or a number under it is refused as
    // damaged.
    if (!linkValue.isUndefined()) {
        const QByteArray given = linkValue.toString().toLatin1();
        if (!linkValue.isString() || !isRecordLink(given))
            return refuse(why, QStringLiteral("a damaged link to the record before"));
        if (link)
            *link = given;
    } else if (link) {
        // Cleared so that a caller using one buffer for many lines does not take the previous
        // line's link for this one's.
        link->clear();
    }
    return r;
}

} // namespace dorvela
