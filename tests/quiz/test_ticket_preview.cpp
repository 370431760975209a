// The preview draws the quiz's own ticket screen, and the texts it finds
// cut short are those that screen really cuts.
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketPreview.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketParts.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Fonts.h"
#include "toolkit/PictureView.h"

#include "support/ScreenSetup.h"

#include <QBuffer>
#include <QLabel>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Ten equal tasks whose texts all fit, so that whatever a test finds comes from the field it
// changed. Task numbers count from 1 and the list from 0: tasks[1] is task 2.
Ticket shortTicket()
{
    Ticket ticket;
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Что показывает регулировщик?"),
                             .picture = QStringLiteral("Q01"),
                             .variants = {QStringLiteral("Стоять"), QStringLiteral("Ехать прямо")},
                             .rightAnswer = 1,
                             .explanation = QStringLiteral("Жезл поднят вверх: всем стоять.")});
    return ticket;
}

TEST(TicketPreview, TextsCutShortAreThoseTheScreenCuts)
{
    // Where a text is cut depends on the width of its letters, so the font has to be in place
    // before anything is laid out.
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    TicketPreview preview(builtAppFolder());
    const QString sentence = QStringLiteral("Регулировщик стоит к тебе грудью, и поэтому переходить нельзя. ");

    Ticket ticket = shortTicket();
    // The unchanged ticket must give an empty list first; otherwise the entries expected below
    // could not be put down to the long texts.
    EXPECT_EQ(textsCutShort(preview, ticket), QList<CutText>{});
    EXPECT_TRUE(preview.errors().isEmpty()) << preview.errors().join(", ").toStdString();

    // The sentence has 63 characters with its closing blank, so five make 315 and left(290) ends
    // inside the fifth. Four of them, trimmed, give the 251 used for task 5.
    ticket.tasks[1].explanation = sentence.repeated(5).left(290).trimmed(); // within the 300 kept
    ticket.tasks[1].variants[0] = sentence.trimmed(); // no room beside the variants
    ticket.tasks[2].variants[1] = sentence.repeated(2).trimmed();
    ticket.tasks[3].question = sentence.repeated(4).trimmed();
    ticket.tasks[4].explanation = sentence.repeated(4).trimmed(); // 251 characters: fits from the smallest tier on
    const QList<CutText> cut = textsCutShort(preview, ticket);
    QStringList found;
    for (const CutText& c : cut)
        found << QStringLiteral("%1 %2 %3x%4").arg(c.task).arg(c.column).arg(c.monitor.width()).arg(c.monitor.height());
    // The whole list is compared, so order counts and an extra entry fails. Task 2's variant of 62
    // characters and task 5's explanation are missing from it because they must fit, while the
    // variant of 125 characters in task 3 must not.
    EXPECT_EQ(found, (QStringList{"2 Explanation 800x600", "3 VarText_2 800x600", "4 QText 800x600"}));
    // Stops here on an empty list, since at(0) below needs an entry.
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_TRUE(cut.at(0).shown.endsWith(QChar(0x2026))) << cut.at(0).shown.toStdString();
}

TEST(TicketPreview, ShowsTheTaskBeforeAndAfterAnAnswerWithTheTicketsPictures)
{
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    TicketPreview preview(builtAppFolder());
    // A refused size must not keep the next layOut from succeeding.
    ASSERT_FALSE(preview.layOut({640, 480}));
    ASSERT_TRUE(preview.layOut({1280, 1024}));
    Ticket ticket = shortTicket();
    // The size of 50 by 20 is what shows below that the picture came from the ticket's own PNG.
    QImage carried(50, 20, QImage::Format_ARGB32);
    carried.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    carried.save(&buffer, "PNG");
    auto pictures = std::make_shared<TicketPictures>();
    // The key has to equal the task's picture name, which is Q01 throughout shortTicket.
    pictures->insert(QStringLiteral("Q01"), png);
    ticket.pictures = pictures;

    preview.show(ticket, 3);
    EXPECT_EQ(TicketParts(preview.screen()).questionPicture->image().size(), QSize(50, 20));
    EXPECT_TRUE(TicketParts(preview.screen()).explanationPlate->isHidden());
    EXPECT_EQ(preview.image().size(), QSize(1280, 1024));
    // The third argument is the chosen variant. Here 2 is a wrong answer, as the right one is 1,
    // and the explanation must appear all the same.
    preview.show(ticket, 3, 2);
    EXPECT_FALSE(TicketParts(preview.screen()).explanationPlate->isHidden());
    EXPECT_EQ(TicketParts(preview.screen()).explanationPlate->text(), ticket.task(3).explanation);
    EXPECT_TRUE(preview.errors().isEmpty());

    // A task without a picture previews none, not the one shown before.
    ticket.tasks[3].picture.clear();
    // Task 3's picture was shown last, so one left behind would still measure 50 by 20 instead of
    // being null.
    preview.show(ticket, 4);
    EXPECT_TRUE(TicketParts(preview.screen()).questionPicture->image().isNull());
    EXPECT_TRUE(preview.errors().isEmpty()) << preview.errors().join(", ").toStdString();
}

} // namespace
