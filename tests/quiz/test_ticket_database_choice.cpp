/*
 * Checks, case by case, how a setting's text is turned into a ticket file and into a ticket
 * folder. Neither test touches the disk: the files that exist, the home folder and the data folder
 * are all handed in, so the results do not depend on the machine. In both, a blank or absent
 * setting gives the default quietly, and an unacceptable one gives the default with the refused
 * flag set. The setting "*" goes through the files in turn, continuing from the number of the
 * previous turn.
 */
#include "quiz/TicketDatabaseChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace dorvela;

namespace {

struct ChoiceCase {
    const char* name;
    std::optional<QString> setting;
    // The names reported as existing. A plain file name is taken even if it is not among them, so
    // this list decides the outcome just for "*".
    QStringList present;
    // Counts from 1, with 0 for no turn yet. Numbers belong to names, not to the files found:
    // after turn 1 with Tickets2.dbs absent, the next is Tickets3.dbs with turn 3, not 2. A value
    // outside the range, such as 9 or -3, starts again from the first.
    int previousTurn;
    // A refused setting expects the default file, turn 0 and the flag. That covers anything other
    // than a bare name: slashes, backslashes, a drive prefix, "." and "..".
    TicketFileChoice expected;
    // Further names for "*", numbered after the four shipped ones: A.dbs is 5 and B.dbs is 6, and
    // after 6 the turn wraps round. A shipped name listed here gets no second number, so in
    // {Tickets3.dbs, B.dbs} it is B.dbs that has 5.
    QStringList folderFiles{};
};

class TicketFileChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TicketFileChoiceTest, FollowsTheSetting)
{
    const ChoiceCase& c = GetParam();
    const TicketFileChoice got =
        chooseTicketFile(c.setting, [&](const QString& name) { return c.present.contains(name); }, c.previousTurn,
                         c.folderFiles);
    EXPECT_EQ(got.file.toStdString(), c.expected.file.toStdString());
    EXPECT_EQ(got.turn, c.expected.turn);
    EXPECT_EQ(got.refused, c.expected.refused);
}

// Used as a set of existing files. The order here has no effect on the turns.
const QStringList kAll{"Tickets.dbs", "Tickets2.dbs", "Tickets3.dbs", "Tickets4.dbs"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketFileChoiceTest,
    ::testing::Values(
        ChoiceCase{"AbsentIsTheDefault", std::nullopt, kAll, 2, {"Tickets.dbs"}},
        ChoiceCase{"BlankIsTheDefault", QString("  "), kAll, 0, {"Tickets.dbs"}},
        ChoiceCase{"BareNameIsTaken", QString("Tickets3.dbs"), kAll, 0, {"Tickets3.dbs"}},
        ChoiceCase{"BareNameIsTakenEvenWhenMissing", QString(" Class5.dbs "), {}, 0, {"Class5.dbs"}},
        ChoiceCase{"RelativePathIsRefused", QString("sub/Tickets.dbs"), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"ParentIsRefused", QString(".."), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"ParentPathIsRefused", QString("../Tickets2.dbs"), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"AbsolutePathIsRefused", QString("/etc/passwd"), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"BackslashPathIsRefused", QString("a\\Tickets.dbs"), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"DriveIsRefused", QString("C:Tickets.dbs"), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"DotIsRefused", QString("."), kAll, 0, {"Tickets.dbs", 0, true}},
        ChoiceCase{"StarFirstStartTakesTheFirst", QString("*"), kAll, 0, {"Tickets.dbs", 1}},
        ChoiceCase{"StarTakesTheNext", QString("*"), kAll, 1, {"Tickets2.dbs", 2}},
        ChoiceCase{"StarTakesTheLast", QString(" * "), kAll, 3, {"Tickets4.dbs", 4}},
        ChoiceCase{"StarWrapsAround", QString("*"), kAll, 4, {"Tickets.dbs", 1}},
        ChoiceCase{"StarSkipsMissingFiles", QString("*"), {"Tickets.dbs", "Tickets3.dbs"}, 1, {"Tickets3.dbs", 3}},
        ChoiceCase{"StarWrapsPastMissingFiles", QString("*"), {"Tickets2.dbs", "Tickets3.dbs"}, 3, {"Tickets2.dbs", 2}},
        ChoiceCase{"StarWithOneFileKeepsIt", QString("*"), {"Tickets.dbs"}, 1, {"Tickets.dbs", 1}},
        ChoiceCase{"StarWithoutFilesIsTheDefault", QString("*"), {}, 2, {"Tickets.dbs", 0}},
        ChoiceCase{"StarIgnoresATurnOutOfRange", QString("*"), kAll, 9, {"Tickets.dbs", 1}},
        ChoiceCase{"StarIgnoresANegativeTurn", QString("*"), kAll, -3, {"Tickets.dbs", 1}},
        ChoiceCase{"StarGoesOnToTheFolder", QString("*"), kAll + QStringList{"A.dbs", "B.dbs"}, 4, {"A.dbs", 5},
                   {"A.dbs", "B.dbs"}},
        ChoiceCase{"StarWrapsAfterTheFolder", QString("*"), {"Tickets2.dbs", "B.dbs"}, 6, {"Tickets2.dbs", 2},
                   {"A.dbs", "B.dbs"}},
        ChoiceCase{"StarTakesOnlyTheFolder", QString("*"), {"A.dbs", "B.dbs"}, 0, {"A.dbs", 5}, {"A.dbs", "B.dbs"}},
        ChoiceCase{"StarCountsAShippedNameOnce", QString("*"), {"Tickets3.dbs", "B.dbs"}, 3, {"B.dbs", 5},
                   {"Tickets3.dbs", "B.dbs"}}),
    [](const auto& test) { return std::string(test.param.name); });

struct FolderCase {
    const char* name;
    std::optional<QString> setting;
    const char* expected;
    bool refused;
};

class TicketFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(TicketFolderTest, FollowsTheSetting)
{
    const FolderCase& c = GetParam();
    // Starts as the opposite of what is expected, so the function has to write the flag in both
    // directions; if it left the flag alone, the check would fail.
    bool refused = !c.refused;
    EXPECT_EQ(ticketFolderOf(c.setting, "/home/pupil", "/home/pupil/.local/share", &refused).toStdString(), c.expected);
    EXPECT_EQ(refused, c.refused);
}

// An accepted folder is trimmed and ends in exactly one separator, so "/srv/t//" becomes
// "/srv/t/". "~" stands for the home folder alone or before a slash, while "~teacher/t" and a
// relative path are refused and give the default under the data folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, TicketFolderTest,
    ::testing::Values(FolderCase{"AbsentIsTheDefault", std::nullopt, "/home/pupil/.local/share/Velmora/Dorvela/tickets/", false},
                      FolderCase{"BlankIsTheDefault", QString(" "), "/home/pupil/.local/share/Velmora/Dorvela/tickets/", false},
                      FolderCase{"AbsoluteIsTaken", QString(" /srv/class/tickets "), "/srv/class/tickets/", false},
                      FolderCase{"TrailingSeparatorIsKeptOnce", QString("/srv/t//"), "/srv/t/", false},
                      FolderCase{"HomeIsExpanded", QString("~/Билеты"), "/home/pupil/Билеты/", false},
                      FolderCase{"HomeAlone", QString("~"), "/home/pupil/", false},
                      FolderCase{"RelativeIsRefused", QString("tickets"), "/home/pupil/.local/share/Velmora/Dorvela/tickets/", true},
                      FolderCase{"OtherHomeIsRefused", QString("~teacher/t"), "/home/pupil/.local/share/Velmora/Dorvela/tickets/", true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
