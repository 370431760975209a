/*
 * Checks that a finished ticket's record survives being written as one line of JSON and read back,
 * and that damaged lines are refused. A TicketResult becomes a record, the record a line, and the
 * parser turns the line back into a record to compare. The writer ends the line with a newline
 * which the parser is not given, so the tests chop one byte first. A line can also carry a link
 * computed from another line, which must read back without altering the record.
 */
#include "quiz/TicketRecord.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Tasks 3 to 9 stay unanswered, and the quotes in the first text need escaping in JSON. The damage
// cases below search the line for these exact values, so a change here must be carried over there.
TicketRecord sampleRecord()
{
    TicketResult result;
    result.task(1) = {true, 2, 2, true};
    result.task(2) = {true, 5, 3, false};
    result.task(10) = {true, 1, 1, true};
    result.rightCount = 2;
    result.wrongCount = 1;
    return ticketRecordOf(result, TicketEnd::TimeOut, 900, {"Кабинет 12, ПК \"3\"", "Иванов", "Tickets2.dbs"},
                          QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58), QTimeZone(3 * 3600)),
                          "6d1f7a2c-0000-4000-8000-000000000001");
}

TEST(TicketRecordLine, RoundTripKeepsEveryFieldAndCyrillic)
{
    const TicketRecord record = sampleRecord();
    const QByteArray line = ticketRecordLine(record);
    ASSERT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1) << "one record, one line";
    // Cyrillic is written as UTF-8 text, not escaped.
    EXPECT_TRUE(line.contains(QStringLiteral("Кабинет").toUtf8()));

    QString why;
    const std::optional<TicketRecord> back = parseTicketRecordLine(QByteArrayView(line).chopped(1), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(*back, record);
    // The sample time is 20:59:58 in UTC. Converted to a zone four or more hours ahead, it would
    // fall on 1 December.
    EXPECT_EQ(back->time.date(), QDate(2026, 11, 30)) << "the date stays the computer's own";
    EXPECT_EQ(back->tasks[1], (RecordedAnswer{5, 3}));
    // Index 2 is task 3, which was not answered and reads back as two zeros.
    EXPECT_EQ(back->tasks[2], (RecordedAnswer{0, 0}));
}

TEST(TicketRecordLine, NoCutOfALineIsARecord)
{
    // A write torn at any byte must never read as a (wrong) record.
    const QByteArray line = ticketRecordLine(sampleRecord()).chopped(1);
    // Starts with the empty line and stops one byte short of the whole, since the uncut line is a
    // valid record.
    for (qsizetype n = 0; n < line.size(); ++n)
        EXPECT_FALSE(parseTicketRecordLine(QByteArrayView(line).first(n))) << "cut after " << n << " bytes";
}

TEST(TicketRecordLine, DamagedLinesAreRefusedWithAReason)
{
    const QByteArray good = ticketRecordLine(sampleRecord()).chopped(1);
    // Damages a copy of the good line. The check that the text is present matters: without a match
    // the line would stay intact and the case would test nothing.
    auto with = [&](const char* from, const char* to) {
        QByteArray l = good;
        EXPECT_TRUE(l.contains(from)) << from;
        return l.replace(from, to);
    };
    // Each changed line breaks one rule and otherwise stays as written. Taking out the first pair
    // leaves nine tasks, and a choice of 6 is refused where 5 is accepted. The binary case gives
    // its length because it begins with a zero byte, where a plain string would end.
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
        // Declared anew for each case, so a reason left by an earlier line cannot satisfy the
        // check.
        QString why;
        EXPECT_FALSE(parseTicketRecordLine(c.line, &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
    }
}

// A line's link to the record before it: set, read back, and refused when
// it is no link; a line without one reads as before.
TEST(TicketRecordLine, TheLinkToTheRecordBeforeReadsBack)
{
    const QByteArray plain = ticketRecordLine(sampleRecord());
    // The link is computed from the line without its newline, the same bytes the parser is given.
    const QByteArray link = recordLineLink(QByteArrayView(plain).chopped(1));
    EXPECT_EQ(link.size(), 64);
    EXPECT_EQ(link, recordLineLink(QByteArrayView(plain).chopped(1))) << "the same line, the same link";
    for (const QByteArray& given : {link, QByteArray(FirstRecordLink)}) {
        const QByteArray linked = linkedRecordLine(plain, given);
        ASSERT_TRUE(linked.endsWith('\n'));
        // Starts with a value that is no link, so the parser has to overwrite it; for the plain
        // line further down it must even empty it.
        QByteArray read = "none";
        const std::optional<TicketRecord> back = parseTicketRecordLine(QByteArrayView(linked).chopped(1), nullptr, &read);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, sampleRecord()) << "the record is the same whatever its link";
        EXPECT_EQ(read, given);
        EXPECT_EQ(linkedRecordLine(linked, given), linked) << "linking again changes nothing";
    }
    QByteArray read = "none";
    ASSERT_TRUE(parseTicketRecordLine(QByteArrayView(plain).chopped(1), nullptr, &read));
    EXPECT_TRUE(read.isEmpty());
    // linkedRecordLine puts in whatever it is given, and the refusal comes from the parser. The
    // last entry has the length of a real link, so its leading g is what must be refused.
    for (const char* bad : {"", "FIRST", "0123", "zz", "g123456789012345678901234567890123456789012345678901234567890123"}) {
        QString why;
        EXPECT_FALSE(parseTicketRecordLine(QByteArrayView(linkedRecordLine(plain, bad)).chopped(1), &why)) << bad;
        EXPECT_FALSE(why.isEmpty());
    }
    // Still valid JSON, but the link is a number instead of a string.
    QByteArray numeric = plain;
    numeric.replace("{", "{\"prev\":7,");
    EXPECT_FALSE(parseTicketRecordLine(QByteArrayView(numeric).chopped(1)));
    EXPECT_TRUE(linkedRecordLine("not json", link).isNull());
}

TEST(TicketEndNames, EveryEndHasANameThatReadsBack)
{
    for (TicketEnd end : {TicketEnd::Finished, TicketEnd::TimeOut, TicketEnd::Escape, TicketEnd::F10,
                           TicketEnd::Interrupted})
        EXPECT_EQ(ticketEndOfName(ticketEndName(end)), end);
    // Names are matched as they are written to the line, such as "timeout", so the enumerator's
    // own spelling is not accepted.
    EXPECT_FALSE(ticketEndOfName(u"Finished"));
}

} // namespace
