// Every shipped task's explanation is shown whole, never cut, after a right
// and after a wrong answer, on every tier the program lays out.

#include "quiz/ExplanationPlate.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketState.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketParts.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Fonts.h"

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A shipped ticket file: the tasks as the store gives them, and each task's
// explanation as the file stores it.
struct ShippedTicket {
    Ticket ticket;
    QStringList explanations;
};

ShippedTicket readShipped(const QString& fileName)
{
    ShippedTicket shipped;
    TicketFile file;
    QString error;
    EXPECT_TRUE(file.open(builtAppFolder() + fileName, QStringLiteral("kzrtpl"), &error))
        << fileName.toStdString() << ": " << error.toStdString();
    const std::optional<TicketTable> table = file.query(ticketQueryLines(), &error);
    EXPECT_TRUE(table) << error.toStdString();
    if (!table)
        return shipped;
    const int column = table->columnIndex(QStringLiteral("Explanation"));
    EXPECT_GE(column, 0) << fileName.toStdString();
    if (column < 0)
        return shipped;
    shipped.ticket.tasks = tasksOfTicketTable(*table);
    for (const QList<TicketTable::Cell>& row : table->rows)
        shipped.explanations << row.at(column).text;
    return shipped;
}

TEST(ShippedExplanations, EachIsShownWholeAfterEitherAnswerAtEveryTier)
{
    testAppFolder = builtAppFolder();
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    QList<std::pair<const char*, ShippedTicket>> tickets;
    for (const char* fileName : {"Tickets.dbs", "Tickets2.dbs", "Tickets3.dbs", "Tickets4.dbs"}) {
        tickets.append({fileName, readShipped(QString::fromLatin1(fileName))});
        ASSERT_EQ(tickets.last().second.ticket.tasks.size(), 10) << fileName;
    }
    Ticket ticket;
    FakeScreenHost host;
    TicketResult result;
    TicketScreen screen(host);
    TicketState state(screen, ticket, result, TicketHooks{});
    screen.setTicketState(&state);
    // The plate's lines do not depend on the task's pictures, which would
    // be read 560 times here.
    screen.setTaskPicturesShown(false);
    for (const LayoutTier& tier : layoutTiers()) {
        useMonitor(tier.width, tier.height);
        screen.prepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
        for (const auto& [fileName, shipped] : tickets) {
            ticket = shipped.ticket;
            for (const bool rightAnswers : {true, false}) {
                state.startTicket();
                for (int task = 1; task <= 10; ++task) {
                    const int right = int(ticket.task(task).rightAnswer);
                    const int chosen = rightAnswers ? right : (right == 1 ? 2 : 1);
                    const std::string where = std::string(fileName) + " task " + std::to_string(task) + " at "
                                              + std::to_string(tier.width) + "x" + std::to_string(tier.height)
                                              + (rightAnswers ? ", right" : ", wrong");
                    state.selectVariant(chosen);
                    state.applySelection();
                    // Lines may break after a hyphen: compared without blanks.
                    const QString explanation = shipped.explanations.at(task - 1).simplified();
                    ASSERT_FALSE(explanation.isEmpty()) << where;
                    ASSERT_FALSE(TicketParts(screen).explanationPlate->isHidden()) << where;
                    const QString shown = TicketParts(screen).explanationPlate->lines().join(QLatin1Char(' ')).simplified();
                    EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), QString(explanation).remove(QLatin1Char(' ')))
                        << where << ": the plate shows \"" << shown.toStdString() << "\"";
                    state.continueAfterAnswer();
                }
            }
        }
    }
}

} // namespace
