#include "quiz/TicketDatabaseChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace dorvela;

namespace {

struct ChoiceCase {
    const char* name;
    std::optional<QString> setting;
    QStringList present;
    int previousTurn;
    TicketFileChoice expected;
};

class TicketFileChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TicketFileChoiceTest, FollowsTheSetting)
{
    const ChoiceCase& c = GetParam();
    const TicketFileChoice got =
        chooseTicketFile(c.setting, [&](const QString& name) { return c.present.contains(name); }, c.previousTurn);
    EXPECT_EQ(got.file.toStdString(), c.expected.file.toStdString());
    EXPECT_EQ(got.turn, c.expected.turn);
    EXPECT_EQ(got.refused, c.expected.refused);
}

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
        ChoiceCase{"StarIgnoresANegativeTurn", QString("*"), kAll, -3, {"Tickets.dbs", 1}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
