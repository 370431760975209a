// Every task of the shipped tickets draws its way over the question picture
// after the answer: whichever variant the child applies, the question
// picture changes, the right way shows in green and a wrongly chosen way in
// yellow.

#include "quiz/AnswerMark.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketState.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketParts.h"

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A failed open or query is reported but does not stop the test. The ticket then comes back
// without tasks, and the caller's check for ten tasks ends the test.
Ticket readShipped(const QString& fileName)
{
    TicketFile file;
    QString error;
    EXPECT_TRUE(file.open(builtAppFolder() + fileName, QStringLiteral("kzrtpl"), &error))
        << fileName.toStdString() << ": " << error.toStdString();
    const std::optional<TicketTable> table = file.query(ticketQueryLines(), &error);
    EXPECT_TRUE(table) << error.toStdString();
    Ticket ticket;
    // EXPECT_TRUE above does not return, so the table must be tested again before it is
    // dereferenced.
    if (table)
        ticket.tasks = tasksOfTicketTable(*table);
    return ticket;
}

// The question picture as the child sees it: the picture and what is shown
// over it.
QImage questionArea(const TicketParts& parts)
{
    // Each overlay is pasted at the difference of the two positions, which fits as long as the
    // views share a parent. The right way goes on last and covers the chosen way where both have
    // pixels. The view's own picture stays as it was, since QImage copies its data on write.
    const PictureView* question = parts.questionPicture;
    QImage shown = question->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shown);
    for (const PictureView* over : {parts.routePicture, parts.rightRoutePicture}) {
        if (!over->isHidden())
            painter.drawImage(over->pos() - question->pos(), over->image());
    }
    return shown;
}

// Pixels of a clear hue (degrees) in a picture shown over the question.
int pixelsOfHue(const PictureView* view, int from, int to)
{
    // A hidden view counts as zero, so a picture left in it cannot pass for a way that is shown.
    if (view->isHidden())
        return 0;
    // Unpremultiplied ARGB32 lets each pixel be read as a QRgb with its true colour, even where it
    // is partly transparent.
    const QImage image = view->image().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(line[x]);
            // Faint edge pixels and greyish ones are left out, and both ends of the hue range
            // count. Pure yellow has hue 60 and falls within 25 to 65; pure green has 120 and
            // falls in neither range used here.
            if (qAlpha(line[x]) > 200 && colour.hsvSaturation() >= 90 && colour.hsvHue() >= from && colour.hsvHue() <= to)
                ++count;
        }
    }
    return count;
}

constexpr int Yellow[] = {25, 65};  // the arrows' yellow
constexpr int Green[] = {140, 160}; // what rightRouteImage makes of it

// The test tries variants 1 up to this number, so filled texts must come first without a gap: two
// texts followed by empty ones give 2.
int variantCount(const Task& task)
{
    if (task.hasPictureVariants())
        return 5;
    int count = 0;
    for (const QString& text : task.variants)
        count += text.isEmpty() ? 0 : 1;
    return count;
}

TEST(ShippedWays, EveryAnswerOfEveryTaskDrawsTheWayOverTheQuestionPicture)
{
    testAppFolder = builtAppFolder();
    Ticket ticket;
    FakeScreenHost host;
    TicketResult result;
    TicketScreen screen(host);
    TicketState state(screen, ticket, result, TicketHooks{});
    screen.setTicketState(&state);
    useMonitor(800, 600);
    screen.prepareScreen();
    ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
    const TicketParts parts(screen);
    for (const char* fileName : {"Tickets.dbs", "Tickets2.dbs", "Tickets3.dbs", "Tickets4.dbs"}) {
        // The state was built on this very object, so the new tasks are assigned into it; a
        // separate local ticket would not reach the state.
        ticket = readShipped(QString::fromLatin1(fileName));
        ASSERT_EQ(ticket.tasks.size(), 10) << fileName;
        for (int task = 1; task <= 10; ++task) {
            const int right = int(ticket.task(task).rightAnswer);
            for (int chosen = 1; chosen <= variantCount(ticket.task(task)); ++chosen) {
                const std::string where = std::string(fileName) + " task " + std::to_string(task) + ", variant "
                                          + std::to_string(chosen) + (chosen == right ? " (right)" : " (wrong)");
                // Every variant gets a fresh start of the ticket, and showTask goes straight to
                // the task without answering those before it.
                state.startTicket();
                state.showTask(task);
                state.selectVariant(chosen);
                // Taken after the selection and before it is applied, so a mark made by selecting
                // alone cannot count as the change looked for below.
                const QImage asked = questionArea(parts);
                state.applySelection();
                ASSERT_TRUE(state.answerShown()) << where;
                EXPECT_NE(questionArea(parts), asked) << where << ": the question picture did not change";
                EXPECT_GT(pixelsOfHue(parts.rightRoutePicture, Green[0], Green[1]), 200)
                    << where << ": the right way is not drawn in green";
                // The yellow way is required after a wrong answer only; after a right one nothing
                // is asked of routePicture.
                if (chosen != right) {
                    EXPECT_GT(pixelsOfHue(parts.routePicture, Yellow[0], Yellow[1]), 200)
                        << where << ": the chosen way is not drawn in yellow";
                }
                // The message is evaluated only when the check fails, so errors[0] is read only
                // when there is an error. Clearing the list afterwards keeps one variant's error
                // from being reported again for the next.
                EXPECT_TRUE(host.errors.empty()) << where << ": " << host.errors[0].first.toStdString();
                host.errors.clear();
            }
        }
    }
}

} // namespace
