// Every shipped task's explanation is shown whole, never cut, after a right
// and after a wrong answer, on every tier the program lays out.

#include "quiz/ExplanationPlate.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketState.h"
#include "quiz/TicketTab_U.h"
#include "quiz/Tickets_DB.h"
#include "toolkit/AppFolder.h"

#include "support/FakeScreenHost.h"
#include "support/FakeTicketRows.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

namespace {

// The rows of a shipped ticket file, as the store would give them.
FakeTicketRows ShippedRows(const QString& fileName)
{
    FakeTicketRows rows;
    TTicketFile file;
    QString error;
    EXPECT_TRUE(file.Open(BuiltAppFolder() + fileName, QStringLiteral("kzrtpl"), &error))
        << fileName.toStdString() << ": " << error.toStdString();
    const std::optional<TTicketTable> table = file.Query(TicketQueryLines(), &error);
    EXPECT_TRUE(table) << error.toStdString();
    if (!table)
        return rows;
    for (const QList<TTicketTable::TCell>& row : table->Rows) {
        QHash<QString, QString> values;
        for (int c = 0; c < table->Columns.size(); ++c)
            values.insert(table->Columns.at(c), row.at(c).Text);
        rows.rows.append(values);
    }
    return rows;
}

TEST(ShippedExplanations, EachIsShownWholeAfterEitherAnswerAtEveryTier)
{
    AppFolder = BuiltAppFolder();
    QList<std::pair<const char*, FakeTicketRows>> tickets;
    for (const char* fileName : {"Tickets.dbs", "Tickets2.dbs", "Tickets3.dbs", "Tickets4.dbs"}) {
        tickets.append({fileName, ShippedRows(QString::fromLatin1(fileName))});
        ASSERT_GE(tickets.last().second.rows.size(), 10) << fileName;
    }
    FakeTicketRows rows;
    FakeScreenHost host;
    TTicketResult result;
    TFormTicket form(host);
    TTicketState state(form, rows, result, TTicketHooks{});
    form.SetTicketState(&state);
    for (const TLayoutTier& tier : LayoutTiers()) {
        UseMonitor(tier.Width, tier.Height);
        form.PrepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
        for (const auto& [fileName, ticketRows] : tickets) {
            rows.rows = ticketRows.rows;
            for (const bool rightAnswers : {true, false}) {
                state.StartTicket();
                for (int task = 1; task <= 10; ++task) {
                    const QHash<QString, QString>& row = rows.rows.at(task - 1);
                    const int right = row.value(QStringLiteral("RightAnswer")).toInt();
                    const int chosen = rightAnswers ? right : (right == 1 ? 2 : 1);
                    const std::string where = std::string(fileName) + " task " + std::to_string(task) + " at "
                                              + std::to_string(tier.Width) + "x" + std::to_string(tier.Height)
                                              + (rightAnswers ? ", right" : ", wrong");
                    state.SelectVariant(chosen);
                    state.ApplySelection();
                    // Lines may break after a hyphen: compared without blanks.
                    const QString explanation = row.value(QStringLiteral("Explanation")).simplified();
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
