// Every shipped task's explanation is shown whole, never cut, after a right
// and after a wrong answer, on every tier the program lays out and on the
// common monitors wider or taller than their tiers; its last line holds two
// words at least, and on a monitor wider than its tier's design it leaves
// the question to be read.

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

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dorvela;

namespace {

// A shipped ticket file: the tasks as the store gives them, and each task's
// explanation as the file stores it.
struct ShippedTicket {
    Ticket ticket;
    // Runs parallel to ticket.tasks: entry i belongs to task i + 1. It is read from the raw
    // column, so text lost while the tasks are built would show up as a difference.
    QStringList explanations;
};

ShippedTicket readShipped(const QString& fileName)
{
    ShippedTicket shipped;
    TicketFile file;
    QString error;
    // gtest's ASSERT macros work just in functions that return void, so failures are recorded with
    // EXPECT here and the function returns early by hand. The caller's check for ten tasks then
    // stops the test.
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

// The words of a line: what holds a letter or a digit ("3." is one, a
// dash none).
int wordsOf(const QString& line)
{
    const QStringList tokens = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return int(std::count_if(tokens.begin(), tokens.end(), [](const QString& token) {
        return std::any_of(token.begin(), token.end(), [](QChar c) { return c.isLetterOrNumber(); });
    }));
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
    QList<QSize> monitors;
    for (const LayoutTier& tier : layoutTiers())
        monitors << QSize(tier.width, tier.height);
    monitors << QSize(1280, 800) << QSize(1366, 768) << QSize(1600, 900) << QSize(1680, 1050) << QSize(1920, 1080)
             << QSize(1920, 1200) << QSize(2560, 1440) << QSize(2560, 1600);
    Ticket ticket;
    FakeScreenHost host;
    TicketResult result;
    TicketScreen screen(host);
    TicketState state(screen, ticket, result, TicketHooks{});
    screen.setTicketState(&state);
    // The plate's lines do not depend on the task's pictures, which would
    // be read 1000 times here; the pictures' places do not change.
    screen.setTaskPicturesShown(false);
    for (const QSize& monitor : monitors) {
        useMonitor(monitor.width(), monitor.height());
        screen.prepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
        const bool wide = monitor.width() > testLayout.designWidth;
        for (const auto& [fileName, shipped] : tickets) {
            ticket = shipped.ticket;
            for (const bool rightAnswers : {true, false}) {
                state.startTicket();
                for (int task = 1; task <= 10; ++task) {
                    const int right = int(ticket.task(task).rightAnswer);
                    const int chosen = rightAnswers ? right : (right == 1 ? 2 : 1);
                    const std::string where = std::string(fileName) + " task " + std::to_string(task) + " at "
                                              + std::to_string(monitor.width()) + "x"
                                              + std::to_string(monitor.height()) + (rightAnswers ? ", right" : ", wrong");
                    state.selectVariant(chosen);
                    state.applySelection();
                    // Lines may break after a hyphen: compared without blanks.
                    const QString explanation = shipped.explanations.at(task - 1).simplified();
                    ASSERT_FALSE(explanation.isEmpty()) << where;
                    const TicketParts parts(screen);
                    ASSERT_FALSE(parts.explanationPlate->isHidden()) << where;
                    const QStringList lines = parts.explanationPlate->lines();
                    const QString shown = lines.join(QLatin1Char(' ')).simplified();
                    EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), QString(explanation).remove(QLatin1Char(' ')))
                        << where << ": the plate shows \"" << shown.toStdString() << "\"";
                    if (wordsOf(explanation) >= 2) {
                        EXPECT_GE(wordsOf(lines.last()), 2) << where << ": \"" << lines.join(" / ").toStdString() << "\"";
                    }
                    if (wide) {
                        EXPECT_FALSE(parts.explanationPlate->geometry().intersects(parts.questionLabel->geometry()))
                            << where << ": the question stays readable";
                    }
                    state.continueAfterAnswer();
                }
            }
        }
    }
}

} // namespace
