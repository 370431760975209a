/*
 * Checks how an INI settings file is edited in memory and how one is loaded from disk. The editing
 * tests go from parse through setNumber or setText to content and compare the whole result, so a
 * stray change to a comment, a space or a line end fails as surely as a wrong value. The load
 * tests make real files in a temporary folder and look at the state reported. Nothing here saves a
 * file.
 */
#include "settings/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

using namespace dorvela;

namespace {

// The numbers are set in the order listed, which is also the order in which keys not yet in the
// file get their lines.
struct WriteCase {
    const char* name;
    QByteArray before;
    std::vector<std::pair<const char*, int>> set;
    QByteArray after;
};

class SettingsFileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SettingsFileWrite, ChangesOnlyTheLinesOfTheValuesSet)
{
    const WriteCase& c = GetParam();
    SettingsFile file = SettingsFile::parse(QStringLiteral("/none"), c.before);
    for (const auto& [key, value] : c.set)
        file.setNumber(QString::fromLatin1(key), value);
    EXPECT_EQ(file.content(), c.after);
    EXPECT_EQ(file.changed(), c.before != c.after);
    // Only the start is compared, because text() takes a semicolon as part of the value: after
    // "Beep_On =\t5 ;old" is set to 1, that line's text is "1 ;old". A missing key gives an empty
    // text and fails.
    for (const auto& [key, value] : c.set)
        EXPECT_TRUE(file.text(QString::fromLatin1(key)).value_or(QString()).startsWith(QString::number(value))) << key;
}

// A new key goes after the last value of the last [General], whatever the case of its name, and
// before the blank lines and comments leading to the next section: D=4 lands right after C=3. A
// number replaces only the old number, so spaces and a comment after it stay, but a quoted value
// goes whole, with the semicolon inside it. Setting 1 over 1 must leave changed() false.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileWrite,
    ::testing::Values(
        WriteCase{"EmptyFileGetsTheSection", "", {{"Beep_On", 1}, {"Sound_From_WinAPI", 0}},
                  "[General]\nBeep_On=1\nSound_From_WinAPI=0\n"},
        WriteCase{"SameValueChangesNothing", "[General]\n; mine\nBeep_On = 1\n", {{"Beep_On", 1}},
                  "[General]\n; mine\nBeep_On = 1\n"},
        WriteCase{"SectionAddedAfterOthersWithoutLastLineEnd", "; top\n[Journal]\nA=1", {{"Beep_On", 1}},
                  "; top\n[Journal]\nA=1\n\n[General]\nBeep_On=1\n"},
        WriteCase{"ValuesBeforeAnyHeaderAreGeneral", "Beep_On=0\nX=1\n\n[Other]\nY=2\n",
                  {{"Beep_On", 1}, {"Sound_From_WinAPI", 0}},
                  "Beep_On=1\nX=1\nSound_From_WinAPI=0\n\n[Other]\nY=2\n"},
        WriteCase{"NewKeysFollowTheLastValueOfTheLastGeneralSection",
                  "[General]\nA=1\n[Other]\nB=2\n[general]\nC=3\n\n; the journal\n[Journal]\n", {{"D", 4}},
                  "[General]\nA=1\n[Other]\nB=2\n[general]\nC=3\nD=4\n\n; the journal\n[Journal]\n"},
        WriteCase{"KeyOfAnotherSectionIsNotGeneral", "[Other]\nBeep_On=0\n[General]\n", {{"Beep_On", 1}},
                  "[Other]\nBeep_On=0\n[General]\nBeep_On=1\n"},
        WriteCase{"EveryLineOfARepeatedKeyChanges", "[General]\nBeep_On=0\nBeep_On =\t5 ;old\n", {{"Beep_On", 1}},
                  "[General]\nBeep_On=1\nBeep_On =\t1 ;old\n"},
        WriteCase{"CrLfStaysCrLf", "[General]\r\nBeep_On=0\r\n", {{"Beep_On", 1}, {"New", -2}},
                  "[General]\r\nBeep_On=1\r\nNew=-2\r\n"},
        WriteCase{"ByteOrderMarkAndOtherBytesStay", "\xEF\xBB\xBF[General]\nName=\xFF\xFE \"q\nBeep_On=0\n",
                  {{"Beep_On", 1}}, "\xEF\xBB\xBF[General]\nName=\xFF\xFE \"q\nBeep_On=1\n"},
        WriteCase{"QuotedValueIsReplacedWhole", "[General]\nBeep_On=\"0;x\"\n", {{"Beep_On", 1}},
                  "[General]\nBeep_On=1\n"}),
    [](const auto& test) { return std::string(test.param.name); });

struct DamageCase {
    const char* name;
    QByteArray content;
    QList<int> damaged;
};

class SettingsFileDamage : public ::testing::TestWithParam<DamageCase> {};

// Damage must not stop the reading, so the content of a case also needs a good Beep_On=1 in
// [General].
TEST_P(SettingsFileDamage, NamesTheLinesItCannotRead)
{
    const DamageCase& c = GetParam();
    const SettingsFile file = SettingsFile::parse(QStringLiteral("/none"), c.content);
    EXPECT_EQ(file.damagedLines(), c.damaged);
    EXPECT_EQ(file.text(QStringLiteral("Beep_On")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileDamage,
    ::testing::Values(
        DamageCase{"CommentsBlanksAndHeadersAreFine",
                   "  ; c\n# c\n\n \t\n[General] ; trailing\n Beep_On = 1\n[A b]\nx=\n", {}},
        DamageCase{"HeaderWithoutBracketStillOpensItsSection", "[Other]\n[General\nBeep_On=1\n", {2}},
        DamageCase{"LinesWithoutKeyOrEquals", "[General]\nBeep_On=1\n=2\nBeep_On 0\n", {3, 4}},
        DamageCase{"LoneCarriageReturnsEndLines", "[General]\rBeep_On=1\rjunk\r", {3}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SettingsFileLoad, TellsMissingFromUnreadable)
{
    QTemporaryDir dir;
    EXPECT_EQ(SettingsFile::load(dir.filePath(QStringLiteral("none.conf"))).status(), SettingsFile::State::Missing);
    EXPECT_EQ(SettingsFile::load(dir.path()).status(), SettingsFile::State::Unreadable);
    // A pipe is not waited on.
    const QString fifo = dir.filePath(QStringLiteral("fifo.conf"));
    // Opening a pipe for reading normally blocks until a writer comes, and none does here: a load
    // that waited would hang the test, not fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(SettingsFile::load(fifo).status(), SettingsFile::State::Unreadable);
}

TEST(SettingsFileLoad, AFileOverTheBoundIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.conf"));
    // The bound itself is still read, one byte more is not. The last size is 4294967296, whose low
    // 32 bits are zero, so a size cut to 32 bits would pass for an empty file.
    for (const qint64 size : {SettingsFile::MaxSize, SettingsFile::MaxSize + 1, qint64(4) << 30}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The semicolon puts the zero bytes that follow into a comment, not a line without "=".
        f.write("[General]\nBeep_On=0\n;");
        ASSERT_TRUE(f.resize(size)); // sparse: the rest reads as zero bytes
        f.close();
        const SettingsFile file = SettingsFile::load(path);
        if (size <= SettingsFile::MaxSize) {
            EXPECT_EQ(file.status(), SettingsFile::State::Read);
            EXPECT_EQ(file.text(u"Beep_On"), QStringLiteral("0"));
        } else {
            EXPECT_EQ(file.status(), SettingsFile::State::TooLarge) << size;
            EXPECT_FALSE(file.text(u"Beep_On"));
        }
    }
}

} // namespace

namespace {

// A text set is read back exactly as given; its line alone changes, the
// whole old value (a semicolon is part of a text) replaced.
TEST(SettingsFileText, ATextSetIsReadBackAsGiven)
{
    struct Case {
        QString value;
        QByteArray line; // as written
    };
    // Quotes are written only where the plain text would not read back the same: for spaces at an
    // edge or quotes of its own. Inside them a quote and a backslash each get a backslash in
    // front.
    const QList<Case> cases{
        {"Класс 5 А.dbs", "TicketDatabase=Класс 5 А.dbs"},
        {"a;b, c", "TicketDatabase=a;b, c"},
        {" края ", "TicketDatabase=\" края \""},
        {"\"в кавычках\"", "TicketDatabase=\"\\\"в кавычках\\\"\""},
        {"с \\ чертой ", "TicketDatabase=\"с \\\\ чертой \""},
        {"", "TicketDatabase="},
    };
    for (const Case& c : cases) {
        const QByteArray before("; comment\n[General]\nBeep_On=0\nTicketDatabase=Старый.dbs ; note\nReadAloud=1\n");
        SettingsFile file = SettingsFile::parse(QStringLiteral("/none"), before);
        ASSERT_TRUE(file.setText(u"TicketDatabase", c.value));
        EXPECT_EQ(file.text(u"TicketDatabase"), c.value) << c.value.toStdString();
        QByteArray after = before;
        after.replace("TicketDatabase=Старый.dbs ; note", c.line);
        EXPECT_EQ(file.content(), after) << c.value.toStdString();
    }
    // A line break would make a line of its own: nothing is set.
    SettingsFile file = SettingsFile::parse(QStringLiteral("/none"), "[General]\nTicketDatabase=a.dbs\n");
    EXPECT_FALSE(file.setText(u"TicketDatabase", "b.dbs\nExitPassword=x"));
    EXPECT_FALSE(file.changed());
    // A key not there gets its line in [General].
    ASSERT_TRUE(file.setText(u"TicketFolder", "~/Билеты"));
    // The same object refused a text just before, so this also shows that the refusal left no
    // trace.
    EXPECT_EQ(file.content(), QByteArray("[General]\nTicketDatabase=a.dbs\nTicketFolder=~/Билеты\n"));
}

} // namespace
