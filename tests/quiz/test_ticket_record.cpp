#include "quiz/TicketRecord.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TTicketRecord SampleRecord()
{
    TTicketResult result;
    result.Task(1) = {true, 2, 2, true};
    result.Task(2) = {true, 5, 3, false};
    result.Task(10) = {true, 1, 1, true};
    result.RightCount = 2;
    result.WrongCount = 1;
    return TicketRecordOf(result, TTicketEnd::TimeOut, 900, {"Кабинет 12, ПК \"3\"", "Иванов", "Tickets2.dbs"},
                          QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58), QTimeZone(3 * 3600)),
                          "6d1f7a2c-0000-4000-8000-000000000001");
}

TEST(TicketRecordLine, RoundTripKeepsEveryFieldAndCyrillic)
{
    const TTicketRecord record = SampleRecord();
    const QByteArray line = TicketRecordLine(record);
    ASSERT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1) << "one record, one line";
    // Cyrillic is written as UTF-8 text, not escaped.
    EXPECT_TRUE(line.contains(QStringLiteral("Кабинет").toUtf8()));

    QString why;
    const std::optional<TTicketRecord> back = ParseTicketRecordLine(QByteArrayView(line).chopped(1), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(*back, record);
    EXPECT_EQ(back->Time.date(), QDate(2026, 11, 30)) << "the date stays the computer's own";
    EXPECT_EQ(back->Tasks[1], (TRecordedAnswer{5, 3}));
    EXPECT_EQ(back->Tasks[2], (TRecordedAnswer{0, 0}));
}

TEST(TicketRecordLine, NoCutOfALineIsARecord)
{
    // A write torn at any byte must never read as a (wrong) record.
    const QByteArray line = TicketRecordLine(SampleRecord()).chopped(1);
    for (qsizetype n = 0; n < line.size(); ++n)
        EXPECT_FALSE(ParseTicketRecordLine(QByteArrayView(line).first(n))) << "cut after " << n << " bytes";
}

TEST(TicketRecordLine, DamagedLinesAreRefusedWithAReason)
{
    const QByteArray good = TicketRecordLine(SampleRecord()).chopped(1);
    auto with = [&](const char* from, const char* to) {
        QByteArray l = good;
        EXPECT_TRUE(l.contains(from)) << from;
        return l.replace(from, to);
    };
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "hello"},
        {"an array", "[1,2]"},
        {"other version", with("\"v\":1", "\"v\":2")},
        {"bad time", with("2026-11-30T", "2026-13-30T")},
        {"unknown end", with("\"timeout\"", "\"crash\"")},
        {"counts over ten", with("\"right\":2", "\"right\":11")},
        {"fractional count", with("\"wrong\":1", "\"wrong\":1.5")},
        {"nine tasks", with("[[2,2],", "[")},
        {"chosen out of range", with("[5,3]", "[6,3]")},
        {"binary junk", QByteArray("\0\xff\xfe{", 4)},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(ParseTicketRecordLine(c.line, &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
    }
}

TEST(TicketEndNames, EveryEndHasANameThatReadsBack)
{
    for (TTicketEnd end : {TTicketEnd::Finished, TTicketEnd::TimeOut, TTicketEnd::Escape, TTicketEnd::F10,
                           TTicketEnd::Interrupted})
        EXPECT_EQ(TicketEndOfName(TicketEndName(end)), end);
    EXPECT_FALSE(TicketEndOfName(u"Finished"));
}

} // namespace
