// Every shipped task's explanation is shown whole, never cut, after a right
// and after a wrong answer, on every tier the program lays out.

#include "quiz/ExplanationPlate.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketState.h"
#include "quiz/TicketTab_U.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Fonts.h"

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

namespace {

// A shipped ticket file: the tasks as the store gives them, and each task's
// explanation as the file stores it.
struct ShippedTicket {
    dorvela::Ticket ticket;
    QStringList explanations;
};

ShippedTicket ReadShipped(const QString& fileName)
{
    ShippedTicket shipped;
    TTicketFile file;
    QString error;
    EXPECT_TRUE(file.Open(BuiltAppFolder() + fileName, QStringLiteral("kzrtpl"), &error))
        << fileName.toStdString() << ": " << error.toStdString();
    const std::optional<TTicketTable> table = file.Query(TicketQueryLines(), &error);
    EXPECT_TRUE(table) << error.toStdString();
    if (!table)
        return shipped;
    const int column = table->ColumnIndex(QStringLiteral("Explanation"));
    EXPECT_GE(column, 0) << fileName.toStdString();
    if (column < 0)
        return shipped;
    shipped.ticket.tasks = TasksOfTicketTable(*table);
    for (const QList<TTicketTable::TCell>& row : table->Rows)
        shipped.explanations << row.at(column).Text;
    return shipped;
}

TEST(ShippedExplanations, EachIsShownWholeAfterEitherAnswerAtEveryTier)
{
    AppFolder = BuiltAppFolder();
    ASSERT_TRUE(InstallReadingFont());
    QList<std::pair<const char*, ShippedTicket>> tickets;
    for (const char* fileName : {"Tickets.dbs", "Tickets2.dbs", "Tickets3.dbs", "Tickets4.dbs"}) {
        tickets.append({fileName, ReadShipped(QString::fromLatin1(fileName))});
        ASSERT_EQ(tickets.last().second.ticket.tasks.size(), 10) << fileName;
    }
    dorvela::Ticket ticket;
    FakeScreenHost host;
    TTicketResult result;
    TFormTicket form(host);
    TTicketState state(form, ticket, result, TTicketHooks{});
    form.SetTicketState(&state);
    for (const TLayoutTier& tier : LayoutTiers()) {
        UseMonitor(tier.Width, tier.Height);
        form.PrepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
        for (const auto& [fileName, shipped] : tickets) {
            ticket = shipped.ticket;
            for (const bool rightAnswers : {true, false}) {
                state.StartTicket();
                for (int task = 1; task <= 10; ++task) {
                    const int right = int(ticket.task(task).rightAnswer);
                    const int chosen = rightAnswers ? right : (right == 1 ? 2 : 1);
                    const std::string where = std::string(fileName) + " task " + std::to_string(task) + " at "
                                              + std::to_string(tier.Width) + "x" + std::to_string(tier.Height)
                                              + (rightAnswers ? ", right" : ", wrong");
                    state.SelectVariant(chosen);
                    state.ApplySelection();
                    // Lines may break after a hyphen: compared without blanks.
                    const QString explanation = shipped.explanations.at(task - 1).simplified();
                    ASSERT_FALSE(explanation.isEmpty()) << where;
                    ASSERT_FALSE(form.L_Explanation->isHidden()) << where;
                    const QString shown = form.L_Explanation->Lines().join(QLatin1Char(' ')).simplified();
                    EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), QString(explanation).remove(QLatin1Char(' ')))
                        << where << ": the plate shows \"" << shown.toStdString() << "\"";
                    state.ContinueAfterAnswer();
                }
            }
        }
    }
}

} // namespace
