#include "quiz/TicketRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

constexpr int kVersion = 1;

struct TEndName {
    TTicketEnd End;
    const char16_t* Name;
};
constexpr TEndName kEndNames[] = {
    {TTicketEnd::Finished, u"finished"},
    {TTicketEnd::TimeOut, u"timeout"},
    {TTicketEnd::Escape, u"escape"},
    {TTicketEnd::F10, u"f10"},
    {TTicketEnd::Interrupted, u"interrupted"},
};

std::optional<TTicketRecord> Refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

// A whole number in [low, high], or nothing.
std::optional<int> Whole(const QJsonValue& value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    const int i = value.toInt(low - 1);
    if (double(i) != d || i < low || i > high)
        return std::nullopt;
    return i;
}

} // namespace

QString TicketEndName(TTicketEnd end)
{
    for (const TEndName& e : kEndNames) {
        if (e.End == end)
            return QString::fromUtf16(e.Name);
    }
    return {};
}

std::optional<TTicketEnd> TicketEndOfName(QStringView name)
{
    for (const TEndName& e : kEndNames) {
        if (name == QStringView(e.Name))
            return e.End;
    }
    return std::nullopt;
}

TTicketRecord TicketRecordOf(const TTicketResult& result, TTicketEnd end, int32_t seconds,
                             const TRecordPlace& place, const QDateTime& time, const QString& id)
{
    TTicketRecord r;
    r.Id = id;
    r.Time = time.toOffsetFromUtc(time.offsetFromUtc());
    r.Computer = place.Computer;
    r.Account = place.Account;
    r.TicketFile = place.TicketFile;
    r.End = end;
    for (int n = 1; n <= 10; ++n) {
        const TTaskAnswer& a = result.Task(n);
        if (a.Answered && a.Chosen != 0)
            r.Tasks[size_t(n - 1)] = {a.Chosen, a.Right};
    }
    r.Right = result.RightCount;
    r.Wrong = result.WrongCount;
    r.Seconds = seconds;
    return r;
}

QByteArray TicketRecordLine(const TTicketRecord& record)
{
    QJsonArray tasks;
    for (const TRecordedAnswer& t : record.Tasks)
        tasks.append(QJsonArray{int(t.Chosen), int(t.Right)});
    // Keys in a fixed order would read better, but QJsonObject sorts them;
    // readers never depend on the order.
    const QJsonObject o{
        {QStringLiteral("v"), kVersion},
        {QStringLiteral("id"), record.Id},
        {QStringLiteral("time"), record.Time.toString(Qt::ISODate)},
        {QStringLiteral("computer"), record.Computer},
        {QStringLiteral("account"), record.Account},
        {QStringLiteral("ticket"), record.TicketFile},
        {QStringLiteral("end"), TicketEndName(record.End)},
        {QStringLiteral("right"), record.Right},
        {QStringLiteral("wrong"), record.Wrong},
        {QStringLiteral("seconds"), record.Seconds},
        {QStringLiteral("tasks"), tasks},
    };
    QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact);
    line.append('\n');
    return line;
}

std::optional<TTicketRecord> ParseTicketRecordLine(QByteArrayView line, QString* why)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return Refuse(why, QStringLiteral("not a whole JSON object (%1)").arg(error.errorString()));
    if (!doc.isObject())
        return Refuse(why, QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    if (Whole(o.value(QStringLiteral("v")), kVersion, kVersion) != kVersion)
        return Refuse(why, QStringLiteral("no record of version %1").arg(kVersion));

    TTicketRecord r;
    r.Id = o.value(QStringLiteral("id")).toString();
    r.Time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate);
    if (!r.Time.isValid())
        return Refuse(why, QStringLiteral("no valid time"));
    r.Computer = o.value(QStringLiteral("computer")).toString();
    r.Account = o.value(QStringLiteral("account")).toString();
    r.TicketFile = o.value(QStringLiteral("ticket")).toString();
    const std::optional<TTicketEnd> end = TicketEndOfName(o.value(QStringLiteral("end")).toString());
    if (!end)
        return Refuse(why, QStringLiteral("unknown end"));
    r.End = *end;
    const std::optional<int> right = Whole(o.value(QStringLiteral("right")), 0, 10);
    const std::optional<int> wrong = Whole(o.value(QStringLiteral("wrong")), 0, 10);
    const std::optional<int> seconds = Whole(o.value(QStringLiteral("seconds")), 0, 86400);
    if (!right || !wrong || !seconds || *right + *wrong > 10)
        return Refuse(why, QStringLiteral("counts out of range"));
    r.Right = *right;
    r.Wrong = *wrong;
    r.Seconds = *seconds;
    const QJsonArray tasks = o.value(QStringLiteral("tasks")).toArray();
    if (tasks.size() != 10)
        return Refuse(why, QStringLiteral("not ten tasks"));
    for (qsizetype i = 0; i < 10; ++i) {
        const QJsonArray pair = tasks.at(i).toArray();
        const std::optional<int> chosen = pair.size() == 2 ? Whole(pair.at(0), 0, 5) : std::nullopt;
        const std::optional<int> rightVariant = pair.size() == 2 ? Whole(pair.at(1), 0, 255) : std::nullopt;
        if (!chosen || !rightVariant)
            return Refuse(why, QStringLiteral("task %1 is damaged").arg(i + 1));
        r.Tasks[size_t(i)] = {uint8_t(*chosen), uint8_t(*rightVariant)};
    }
    return r;
}
