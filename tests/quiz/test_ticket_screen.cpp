/*
 * Drives the ticket page the way a child at the machine would, with keys, mouse events and timer
 * ticks, and then compares its controls, pictures, reports and page changes with what is expected.
 * TicketState holds the rules, TicketScreen draws them and passes input back, and the two are
 * joined by setTicketState before prepareScreen. TicketParts gives access to the controls inside a
 * screen. Expected pictures are read from the program's own picture folder, chosen through
 * testLayout, so the monitor must be set before a screen is prepared or a picture is read. The
 * layout tests build their own screens for each monitor, while the behaviour tests share one
 * fixture at 800x600.
 */
#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketParts.h"
#include "quiz/TicketState.h"
#include "support/KeyPrinter.h"
#include "toolkit/AppFolder.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/Fonts.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/TiledPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "support/FakeScreenHost.h"
#include "support/PageImage.h"
#include "support/ScreenSetup.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Ten text tasks with three variants each, variant 2 right, the shipped
// question pictures; a test changes tasks as it needs.
struct FakeTicket : Ticket {
    // The variants are picked to exercise the numbering: the first is plain, the second already
    // begins with its own number and the third already ends in a full stop. Variants 4 and 5 stay
    // empty, which makes a three-variant task. Picture names are padded to two digits, so task 3
    // asks for Q03 and task 10 for Q10.
    FakeTicket()
    {
        for (int n = 1; n <= 10; ++n)
            tasks.append({.question = QStringLiteral("Вопрос %1").arg(n),
                          .picture = QStringLiteral("Q%1").arg(n, 2, 10, QLatin1Char('0')),
                          .variants = {QStringLiteral("Ехать прямо"), QStringLiteral("2 шага назад"),
                                       QStringLiteral("Стоять.")},
                          .rightAnswer = 2});
    }
    // Turns task n, counted from 1, into one with picture variants. The five variant texts are
    // replaced by names, so variant 3 at index 2 becomes MVL_3, the picture expected over the
    // question once variant 3 is chosen. The right answer is left at 2; a test that needs another
    // sets it as well. n must lie between 1 and the number of tasks, because it is used as an
    // index unchecked.
    void makeGraphic(int n, const QString& varGraph = QStringLiteral("GVDIR"))
    {
        Task& task = tasks[n - 1];
        task.variantPicture = varGraph;
        for (int v = 1; v <= 5; ++v)
            task.variants[size_t(v - 1)] = QStringLiteral("MVL_%1").arg(v);
    }
};

// The folder is taken from testLayout at the moment of the call, so the result belongs to the
// monitor set last. Ask for the expected picture after useMonitor, or it will come from another
// tier's set.
QImage picture(const QString& fileName)
{
    Picture picture;
    loadScrambledPicture(picture, builtAppFolder() + testLayout.pictureFolder + fileName, PictureFormat::PictureKey);
    return toQImage(std::move(picture));
}

// What a route control shows over the question picture: a picture of the
// question picture's size with the control's part in its place.
QImage shownOver(const PictureView* over, const PictureView* route)
{
    // The two positions are subtracted, so both controls must have the same parent. With the
    // question picture at (200, 100) and the route at (230, 140), the route is drawn at (30, 40),
    // which makes it comparable with a route file that is as large as the question picture.
    QImage shown(over->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    // Source mode writes the route's pixels with their alpha as they are, so no blending can
    // change a value before the exact comparison.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(route->pos() - over->pos(), route->image());
    return shown;
}

// A cell that cannot be cut comes back as a null image, not as a blank one of the cell's size.
QImage cell(const PictureStrip& strip, int col, int row)
{
    Picture cell;
    return strip.getCell(col, row, cell) ? toQImage(std::move(cell)) : QImage();
}

// A strip file read as the page reads it, its corners keyed out in colour
// when masked.
PictureStrip fileStrip(const QString& fileName, int cols, int rows, bool masked = false, uint32_t key = 0)
{
    // The file holds no grid of its own as far as this helper is concerned: cols and rows come
    // from the caller and decide where a cell begins, so they have to agree with the numbers used
    // for the page. The colour key matters for masked strips, and the callers that leave masked
    // off leave the key at 0 too.
    PictureStrip strip;
    strip.cols = cols;
    strip.rows = rows;
    strip.masked = masked;
    strip.maskColor = key;
    loadScrambledPicture(strip.picture, builtAppFolder() + testLayout.pictureFolder + fileName,
                         PictureFormat::PictureKey);
    return strip;
}

// Cell (col, row) of a strip file, cut as the screen cuts it.
QImage fileCell(const QString& fileName, int cols, int rows, int col, int row)
{
    // The Skip, Apply and continue buttons are read as one column of four rows. The tests take row
    // 0 as the resting look and row 3 as the greyed one.
    return cell(fileStrip(fileName, cols, rows), col, row);
}

// The strips of the question buttons, the clock's digits and the variant
// cursor, keyed as the page keys them.
PictureStrip questionButtonStrip()
{
    // The column is the question's number, counted from 1, and the row its state: 0 for an
    // unanswered task not on view, 1 for the task on view and 3 for an answered one. Task 5 on
    // view is therefore cell (5, 1), and after its answer cell (5, 3).
    return fileStrip(QStringLiteral("QBD.BPF"), 12, 4, true, 0xFFFFFF);
}

PictureStrip clockStrip()
{
    return fileStrip(QStringLiteral("DIGTM.BPF"), 13, 1);
}

PictureStrip cursorStrip()
{
    return fileStrip(QStringLiteral("ANICUR.BPF"), 14, 1, true, 0xFF00FF);
}

QColor textColour(const QLabel* label)
{
    // Colours are read from the palette, not from painted pixels, so these checks need no
    // rendering and are not disturbed by smoothed letter edges.
    return label->palette().color(QPalette::WindowText);
}

QColor shapeColour(const QWidget* shape)
{
    return shape->palette().color(QPalette::Window);
}

// The contrast ratio of a label's text against what lies behind it: its own
// plate when it has one, else the panel (relative luminance, sRGB).
double readability(const QLabel* label, const QWidget* panel)
{
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB curve, since luminance has to be summed from linear light. A channel at
        // 0.5 becomes (0.555 / 1.055) to the power 2.4, about 0.21, far below half; the straight
        // branch serves the darkest values.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // The three weights add up to 1, so black gives 0 and white gives 1.
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // A label that does not fill its own background lets the panel show through, so the panel's
    // colour is what the reader sees behind the letters.
    const QColor back = label->autoFillBackground() ? label->palette().color(QPalette::Window) : shapeColour(panel);
    const double a = luminance(textColour(label)), b = luminance(back);
    // The lighter colour goes on top, so it makes no difference which of the two is the text. The
    // 0.05 keeps the division finite for black: black on white gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos = {2, 2}, Qt::MouseButton button = Qt::LeftButton)
{
    // The position is in the control's own coordinates and the global one is derived from it. Qt
    // reports in the last-but-one argument the buttons still held after the event, so a release
    // passes none while a press passes the button itself.
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    // sendEvent delivers at once and straight to this control, without looking for what lies under
    // the pointer. A hidden control or a point outside it can thus be tested, and the result can
    // be checked on the next line.
    QApplication::sendEvent(w, &event);
}

// The pointer comes onto the control, is pressed there and dragged off it.
void pressAndDragOff(QWidget* w)
{
    // The order is that of a real pointer: enter, press, then the move away. No release is sent,
    // so the caller can look at the control while the button is still held and then choose where
    // to let go.
    QEnterEvent enter(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
    sendMouse(w, QEvent::MouseButtonPress);
    const QPointF off(-30, -30);
    // A move is caused by no button, hence NoButton, but the left one is still held, and that is
    // what makes it a drag. The point (-30, -30) is outside the control whatever its size.
    QMouseEvent move(QEvent::MouseMove, off, w->mapToGlobal(off), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void click(QWidget* w)
{
    sendMouse(w, QEvent::MouseButtonPress);
    sendMouse(w, QEvent::MouseButtonRelease);
}

// Googletest builds a new fixture for each test, so the ticket, the result, the recorded events
// and the host's lists start fresh. Process-wide settings such as testAppFolder and the monitor do
// not; SetUp sets them again.
class TicketScreenTest : public ::testing::Test {
protected:
    // The folder, font, monitor and ticket state must be in place before prepareScreen, which
    // loads the pictures and lays out the controls. An ASSERT that fails here also keeps the test
    // body from running, so later failures are not mere echoes of a bad start.
    void SetUp() override
    {
        testAppFolder = builtAppFolder();
        ASSERT_TRUE(installReadingFont(builtAppFolder()));
        useMonitor(800, 600);
        form_.setTicketState(&state_);
        form_.prepareScreen();
        // The streamed text is evaluated when the assertion fails and not otherwise, so errors[0]
        // is read when there is at least one error.
        ASSERT_TRUE(host_.errors.empty()) << host_.errors[0].first.toStdString();
    }

    // Builds the callbacks through which TicketState reaches the world outside the page. They
    // record names in events_ or page changes in host_.shown, which lets a test check both what
    // happened and in which order.
    TicketHooks hooks()
    {
        TicketHooks hooks;
        hooks.playWinSignal = [this](const std::function<void()>& then) {
            events_ << "win";
            // Continues at once where the program would go on after the signal. Without this call
            // the end of the ticket would stop here, and neither the results nor the finish page
            // would follow.
            then();
        };
        hooks.playLoseSignal = [this](const std::function<void()>& then) {
            events_ << "lose";
            then();
        };
        hooks.showResults = [this] { events_ << "results"; };
        hooks.showResultsPage = [this] { host_.showPage(FakeScreenHost::pageOf(ScreenId::Finish)); };
        hooks.showMenuPage = [this] { host_.showPage(FakeScreenHost::pageOf(ScreenId::Menu)); };
        return hooks;
    }

    // A key and, where it flashes a button, the flash and what follows it.
    void down(QKeyCombination key)
    {
        // An action behind a flashing button, such as Enter on Apply, takes place when the flash
        // is over, and that needs the event loop to run. Waiting here means the answer is already
        // applied when down returns. The loop has no limit of its own, so a flash that did not end
        // would hang the test.
        form_.handleKey(key);
        while (form_.flashing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    void up(QKeyCombination key)
    {
        // Kept apart from down so that a test can hold a key: Enter repeated without a release
        // between does not act again.
        form_.keyUp(key);
    }
    void press(QKeyCombination key)
    {
        down(key);
        up(key);
    }
    // The clock as it shows text.
    QImage clock(const QString& text)
    {
        // Builds the expected clock from the same strip the page uses, at the size of the clock
        // control. QImage comparison also looks at size and format, so both have to match. The
        // text needs five characters, one for each place.
        QImage clock(TicketParts(form_).clockPicture->size(), QImage::Format_ARGB32_Premultiplied);
        clock.fill(Qt::black);
        QPainter painter(&clock);
        for (int p = 0; p < 5; ++p) {
            const QChar c = text.at(p);
            // Digits sit at their own index, the colon at 10 and the dash at 11, so "15:00" takes
            // cells 1, 5, 10, 0, 0 and "--:--" takes 11, 11, 10, 11, 11. Any other character would
            // also be drawn as the dash.
            const int index = c.isDigit() ? c.digitValue() : c == QLatin1Char(':') ? 10 : 11;
            painter.drawImage(p * clockStrip().width(), 0, cell(clockStrip(), index, 0));
        }
        return clock;
    }

    // The order of these members is needed. form_ takes host_, and state_ takes form_, fake_,
    // result_ and the hooks, so each must exist before the one that refers to it; destruction runs
    // the other way round. The hooks capture this and are not called while the fixture is still
    // being built.
    FakeScreenHost host_;
    FakeTicket fake_;
    TicketResult result_;
    QStringList events_;
    TicketScreen form_{host_};
    TicketState state_{form_, fake_, result_, hooks()};
};

// Each tier as the child sees it, against the reference pictures kept in
// tests/quiz/reference: the first task with its text variants, and a task
// with picture variants; beside them what holds on every tier whatever the
// coordinates: every control inside the monitor, a question of two lines
// clear of the picture variants, the tip and the route hidden until a
// variant is chosen.
TEST(TicketScreenLayout, EachTierShowsItsTasksAsTheReferencePictures)
{
    testAppFolder = builtAppFolder();
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    // The flag says for which monitors a reference picture is compared. The others still go
    // through the geometric checks, which hold whatever the coordinates are.
    const struct { int w, h; bool reference; } monitors[] = {{800, 600, true},   {1024, 768, false},
                                                             {1280, 1024, true}, {1920, 1080, true},
                                                             {2560, 1440, false}, {3840, 2160, false}};
    for (const auto& m : monitors) {
        useMonitor(m.w, m.h);
        SCOPED_TRACE(m.w);
        FakeScreenHost host;
        FakeTicket ticket;
        ticket.makeGraphic(2);
        TicketResult result;
        TicketScreen screen(host);
        // Empty hooks are enough here, because no ticket is played to its end in this test.
        TicketState state(screen, ticket, result, TicketHooks());
        screen.setTicketState(&state);
        screen.prepareScreen();
        // The rectangle below is 10 pixels taller than the monitor, so a control that ends at y =
        // 610 passes at 800x600, while the other three edges allow nothing. Geometry is measured
        // from the control's parent.
        EXPECT_TRUE(host.errors.empty());
        // Every control lies inside the monitor.
        for (const QWidget* control : screen.page()->findChildren<QWidget*>())
            EXPECT_TRUE(QRect(0, 0, m.w, m.h + 10).contains(control->geometry()))
                << control->objectName().toStdString();
        state.startTicket();
        // isHidden tells whether the control itself was hidden, so the check does not depend on
        // the page being on view. isVisible would also be false for a control whose parent is not
        // shown.
        EXPECT_TRUE(TicketParts(screen).tipPicture->isHidden());
        EXPECT_TRUE(TicketParts(screen).routePicture->isHidden());
        const QString tier = QStringLiteral("%1x%2").arg(m.w).arg(m.h);
        if (m.reference) {
            EXPECT_TRUE(looksLike(screen.page(), QStringLiteral("quiz/reference/ticket-text-%1.png").arg(tier)));
        }
        state.questionButtonClick(2);
        ASSERT_EQ(state.currentTask(), 2);
        // A question of two lines stays clear of the picture variants below it.
        EXPECT_LE(TicketParts(screen).questionLabel->y() + 2 * TicketParts(screen).questionLabel->fontMetrics().lineSpacing(),
                  TicketParts(screen).variantsPicture->y());
        if (m.reference) {
            EXPECT_TRUE(looksLike(screen.page(), QStringLiteral("quiz/reference/ticket-pictures-%1.png").arg(tier)));
        }
    }
}

// LargeText: every text of the page at least 1.5 times the size it has
// without it, on every tier laid out whole: the question holds all its lines
// clear of the pictures, the variant lines one under the other above the
// buttons, the explanation whole after an answer.
TEST(TicketScreenLayout, LargeTextsAreLargerAndWholeOnEveryTier)
{
    testAppFolder = builtAppFolder();
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    const QString longQuestion = QStringLiteral("Ты едешь в оранжевой машине. Руки регулировщика вытянуты в стороны, "
                                                "машина у его правого бока. Куда можно ехать?");
    const QString explanation = QStringLiteral("Машина стоит у бока регулировщика, руки вытянуты в стороны: можно "
                                               "ехать прямо и направо.");
    // A normal and a large screen are built side by side on each monitor, so that every size is
    // judged against the ordinary layout of the same tier and not against fixed numbers.
    for (const auto& [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {2560, 1440}}) {
        useMonitor(w, h);
        SCOPED_TRACE(w);
        FakeScreenHost host;
        FakeTicket ticket;
        ticket.tasks[0].question = longQuestion;
        ticket.tasks[0].variants = {QStringLiteral("Машинам можно ехать только прямо"),
                                    QStringLiteral("Пешеходам можно переходить дорогу"),
                                    QStringLiteral("Трамваю можно поворачивать налево"),
                                    QStringLiteral("Движение машин и пешеходов запрещено"),
                                    QStringLiteral("Ни по какому: переходить нельзя")};
        ticket.tasks[0].explanation = explanation;
        ticket.makeGraphic(2);
        ticket.tasks[1].question = longQuestion;
        ticket.tasks[1].explanation = explanation;
        // Both states play the same ticket, but each writes into its own result, so the answers
        // given on the large screen do not touch the normal one.
        TicketResult result, normalResult;
        TicketScreen normal(host), large(host);
        // Set before prepareScreen, which fixes the fonts and the layout for the chosen text size.
        large.setLargeText(true);
        TicketState normalState(normal, ticket, normalResult), state(large, ticket, result);
        normal.setTicketState(&normalState);
        large.setTicketState(&state);
        normal.prepareScreen();
        large.prepareScreen();
        normalState.startTicket();
        state.startTicket();
        const TicketParts small(normal), big(large);
        // The half pixel allows for rounding, since font sizes are whole pixels: a normal size of
        // 17 asks for 25.5, and 25 is still accepted.
        EXPECT_GE(big.questionLabel->font().pixelSize(), 1.5 * small.questionLabel->font().pixelSize() - 0.5);
        EXPECT_GE(big.variantLabels[0]->font().pixelSize(), 1.5 * small.variantLabels[0]->font().pixelSize() - 0.5);

        // A label passes if its lines, broken at its width, fit into its height, or if it does not
        // wrap and its single line fits both ways.
        const auto whole = [](const QLabel* label) {
            return label->heightForWidth(label->width()) <= label->height() || (!label->wordWrap()
                   && label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height());
        };
        EXPECT_TRUE(whole(big.questionLabel)) << "the question's lines all shown";
        // Carries the lowest edge reached so far down the page. With the question ending at 200,
        // the first line may start at 200 or below; if it stands at 210 and is 30 tall, the next
        // may not start above 240. After the loop it is the bottom of the last line, to be
        // compared with the buttons.
        int below = big.questionLabel->y() + big.questionLabel->height();
        for (const QLabel* label : big.variantLabels) {
            EXPECT_TRUE(whole(label)) << label->text().toStdString();
            EXPECT_GE(label->y(), below) << "under the question and the line before";
            EXPECT_LE(label->x() + label->width(), w);
            below = label->y() + label->height();
        }
        EXPECT_LE(below, big.applyPicture->y()) << "above the buttons";
        // Variant 1 is wrong here, since the ticket's right answer is 2. Calling the state
        // directly skips the button's flash, so the feedback is there on the next line with no
        // event loop.
        state.selectVariant(1);
        state.applyAnswer();
        EXPECT_FALSE(big.explanationPlate->isHidden());
        // Joining the lines with single spaces must give back the text exactly, which proves that
        // no word was dropped and nothing was cut short with an ellipsis.
        EXPECT_EQ(big.explanationPlate->lines().join(' '), explanation) << "the explanation whole";
        EXPECT_LE(big.explanationPlate->y() + big.explanationPlate->height(), big.variantLabels[0]->y());
        state.continueAfterAnswer();

        ASSERT_EQ(state.currentTask(), 2);
        EXPECT_TRUE(whole(big.questionLabel));
        EXPECT_GE(big.questionLabel->y(), big.questionPicture->y() + big.questionPicture->height());
        EXPECT_LE(big.variantsPicture->y() + big.variantsPicture->height(), big.applyPicture->y())
            << "the picture of variants stays above the buttons";
        // Large text may move the question, but the picture of variants keeps the place it has on
        // the normal screen.
        EXPECT_EQ(big.variantsPicture->y(), small.variantsPicture->y());
        state.selectVariant(1);
        state.applyAnswer();
        EXPECT_EQ(big.explanationPlate->lines().join(' '), explanation);
        // Over the question or, on a monitor wider than 4:3, beside the
        // picture of variants with the question left to read.
        const QRect plate = big.explanationPlate->geometry();
        EXPECT_TRUE(QRect(0, 0, w, h).contains(plate));
        // Compares the sides in whole numbers to avoid division. 1920x1080 gives 5760 against 4320
        // and counts as wide; 1280x1024 gives 3840 against 4096 and does not, and 800x600 gives
        // 2400 on both sides, so exactly 4:3 is not wide either.
        if (w * 3 > h * 4) {
            EXPECT_FALSE(plate.intersects(big.questionLabel->geometry())) << "the question stays readable";
            EXPECT_FALSE(plate.intersects(big.variantsPicture->geometry()));
        } else {
            // With no room at the side the plate may cover the question. It has to end by the top
            // of the picture of variants or by the bottom of the question, whichever is lower.
            EXPECT_LE(plate.y() + plate.height(),
                      std::max(big.variantsPicture->y(), big.questionLabel->y() + big.questionLabel->height()));
        }
        state.continueAfterAnswer();
        ASSERT_EQ(state.currentTask(), 3);
        // The picture task before gave the question another place and width, so this catches a
        // layout that is not put back when a text task follows.
        EXPECT_EQ(big.questionLabel->width(), small.questionLabel->width()) << "a text task after a picture task";
    }
}

// The common monitors, each as its tier lays it out: the header (its band,
// caption, question buttons and clock) at the monitor's top, with no band
// of background above it however much taller the monitor is than its
// tier; from 1024x768 up the question, the variants and the explanation in
// letters whose capitals are 13 pixels tall at least; after an answer on
// a picture task of a monitor wider than its tier, the explanation beside
// the picture of variants, the question still to be read. The answered
// screens of the four commonest wide monitors against their references.
TEST(TicketScreenLayout, CommonMonitorsShowTheHeaderAtTheTopAndTheQuestionWithTheExplanation)
{
    testAppFolder = builtAppFolder();
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    // Several of these monitors are larger than the tier they use, which is where the header could
    // drift down with the centred design or the explanation could land on the question.
    const struct { int w, h; bool reference; } monitors[] = {
        {800, 600, false},   {1024, 768, false},  {1280, 800, false},  {1280, 1024, false},
        {1366, 768, true},   {1600, 900, true},   {1680, 1050, false}, {1920, 1080, true},
        {1920, 1200, true},  {2560, 1440, false}, {2560, 1600, false}, {3840, 2160, false}};
    for (const auto& m : monitors) {
        useMonitor(m.w, m.h);
        const QString monitor = QStringLiteral("%1x%2").arg(m.w).arg(m.h);
        SCOPED_TRACE(monitor.toStdString());
        FakeScreenHost host;
        FakeTicket ticket;
        ticket.tasks[0].question = QStringLiteral("Правая рука регулировщика вытянута вперёд. По какому переходу "
                                                  "тебе можно перейти улицу?");
        ticket.tasks[0].explanation = QStringLiteral("Рука вперёд — пешеходы идут только за спиной регулировщика, "
                                                     "по переходу 3.");
        ticket.makeGraphic(2);
        ticket.tasks[1].question = QStringLiteral("Руки регулировщика вытянуты в стороны, машина у его левого бока. "
                                                  "Куда можно ехать?");
        // Task 1 keeps 2 as its right answer and task 2 gets 3, so choosing variant 1 is wrong in
        // both and brings up the marks for a wrong answer.
        ticket.tasks[1].rightAnswer = 3;
        ticket.tasks[1].explanation = QStringLiteral("Руки в стороны, машина у бока — у левого, как и у правого: "
                                                     "можно ехать прямо и направо.");
        TicketResult result;
        TicketScreen screen(host);
        TicketState state(screen, ticket, result, TicketHooks());
        screen.setTicketState(&state);
        screen.prepareScreen();
        ASSERT_TRUE(host.errors.empty());
        const TicketParts parts(screen);

        // These places are fixed by prepareScreen, so they can be checked before the ticket
        // starts.
        const QRect band = parts.backgroundTile->geometry();
        EXPECT_EQ(band.top(), 0);
        EXPECT_EQ(band.width(), m.w);
        // The casts give the list one element type; the pointers belong to different classes and
        // the type of the list could not be deduced otherwise.
        for (const QWidget* header : {static_cast<const QWidget*>(parts.taskTextPicture),
                                      static_cast<const QWidget*>(parts.clockPicture),
                                      static_cast<const QWidget*>(parts.questionButtons[0]),
                                      static_cast<const QWidget*>(parts.questionButtons[9])})
            EXPECT_TRUE(band.contains(header->geometry())) << header->objectName().toStdString();
        EXPECT_LT(band.bottom(), parts.questionPicture->y()) << "the band above the question picture";

        // The lowest tier is left out: its letters are smaller than the limit asked of the others.
        // Capital height is measured because the pixel size of a font says little about how tall
        // its letters look.
        if (testLayout.layoutTier >= 1) {
            for (const QFont& font : {parts.questionLabel->font(), parts.variantLabels[0]->font(),
                                      parts.explanationPlate->font()})
                EXPECT_GE(QFontMetricsF(font).capHeight(), 13.0) << font.pixelSize();
        }

        state.startTicket();
        state.selectVariant(1);
        state.applyAnswer();
        ASSERT_FALSE(parts.explanationPlate->isHidden());
        if (m.reference) {
            EXPECT_TRUE(looksLike(screen.page(), QStringLiteral("quiz/reference/ticket-answered-text-%1.png").arg(monitor)));
        }
        state.continueAfterAnswer();
        ASSERT_EQ(state.currentTask(), 2);
        state.selectVariant(1);
        state.applyAnswer();
        const QRect plate = parts.explanationPlate->geometry();
        // The geometry just taken means something only while the plate is on view, so the test
        // stops here if it is not.
        ASSERT_FALSE(parts.explanationPlate->isHidden());
        EXPECT_FALSE(parts.questionLabel->isHidden());
        EXPECT_EQ(parts.explanationPlate->lines().join(' '), ticket.tasks[1].explanation);
        EXPECT_TRUE(QRect(0, 0, m.w, m.h).contains(plate));
        EXPECT_FALSE(plate.intersects(parts.variantsPicture->geometry()));
        // Wider than the design means there is free space beside it. On such a monitor the plate
        // must leave the question alone; on the rest the question may be covered.
        if (m.w > testLayout.designWidth) {
            EXPECT_FALSE(plate.intersects(parts.questionLabel->geometry())) << "the question stays readable";
            // On a monitor 1080 pixels tall the plate may not begin above y = 540.
            EXPECT_GE(plate.top(), m.h / 2) << "on the lower half, with the answer's marks";
        }
        if (m.reference) {
            EXPECT_TRUE(looksLike(screen.page(), QStringLiteral("quiz/reference/ticket-answered-pictures-%1.png").arg(monitor)));
        }
    }
}

// The plate's lines at any width: the last holds two words (a number, "3.",
// is a word, a dash none); a short word is not left at a line's end nor a
// number or a dash at a line's start; nothing is lost and no line is wider
// than the plate's inside.
TEST(ExplanationPlateLines, NoWordStandsAloneOnTheLastLine)
{
    ASSERT_TRUE(installReadingFont(builtAppFolder()));
    ExplanationPlate plate(nullptr, QStringLiteral("plate"));
    // The 6 is the inset at the left and right of the text. The width check further down subtracts
    // it twice, so a plate 180 wide leaves 168 for a line; change both together.
    plate.setPlateStyle(readingFont(-18), 6, 5, 9, 2);
    const QFontMetrics fm(plate.font());
    const QString texts[] = {
        QStringLiteral("Рука вперёд — пешеходы идут только за спиной регулировщика, по переходу 3."),
        QStringLiteral("Жезл поднят вверх: стоят все, и машины, и пешеходы — 3."),
        QStringLiteral("Когда рука вытянута вперёд, пешеходы идут только за спиной регулировщика. Перед его "
                       "грудью жезл: там едут машины."),
        QStringLiteral("Стоять."),
    };
    // Counts pieces that hold at least one letter or digit. "переходу 3." counts as two words,
    // while "— 3." counts as one because the dash adds nothing.
    const auto words = [](const QString& line) {
        int n = 0;
        for (const QString& token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            n += std::any_of(token.begin(), token.end(), [](QChar c) { return c.isLetterOrNumber(); }) ? 1 : 0;
        return n;
    };
    for (const QString& text : texts) {
        // Walks 103 widths from 180 to 894. The odd step moves the break through many places in
        // each text, since a rule that holds at one width can fail a few pixels further on.
        for (int width = 180; width <= 900; width += 7) {
            const QStringList lines = plate.wrapLines(text, width);
            const std::string where = text.toStdString() + " at " + std::to_string(width) + ": "
                                      + lines.join(" / ").toStdString();
            // The checks that follow take the last line, so an empty list has to end the test
            // here.
            ASSERT_FALSE(lines.isEmpty()) << where;
            EXPECT_EQ(lines.join(' '), text) << where;
            // A text of one word, like the last of the four, cannot meet the rule and is excused.
            if (words(text) >= 2) {
                EXPECT_GE(words(lines.last()), 2) << where;
            }
            for (qsizetype i = 0; i < lines.size(); ++i) {
                EXPECT_LE(fm.horizontalAdvance(lines[i]), width - 2 * 6) << where;
                // The first line begins as the text does, so the rule about line starts applies
                // from the second line on.
                if (i > 0) {
                    EXPECT_FALSE(lines[i].front().isNumber() || lines[i].startsWith(QStringLiteral("—"))) << where;
                }
                if (i + 1 < lines.size()) {
                    // Takes the last word of a line that has another after it. Words of one or two
                    // letters, such as "по" or "и", belong to the word that follows; "3." passes
                    // because it is not made of letters alone. The last line is exempt, as nothing
                    // follows it.
                    const QString end = lines[i].section(QLatin1Char(' '), -1);
                    EXPECT_FALSE(end.size() <= 2 && std::all_of(end.begin(), end.end(), [](QChar c) { return c.isLetter(); }))
                        << where;
                }
            }
        }
    }
}

TEST(TicketScreenLayout, AMissingFixedPictureIsReportedAndEndsTheProgram)
{
    QTemporaryDir empty;
    // The folder is joined to file names by plain concatenation, so it needs its closing slash,
    // which QTemporaryDir's path does not have.
    testAppFolder = empty.path() + QLatin1Char('/');
    useMonitor(800, 600);
    FakeScreenHost host;
    TicketScreen screen(host);
    screen.prepareScreen(); // every load fails; the remaining steps still run
    QStringList reported;
    // The second value of a report says whether the program is to end. It must be true for the
    // pictures the page cannot do without, and the tests further down expect false for those named
    // by a ticket.
    for (const auto& [message, close] : host.errors) {
        EXPECT_TRUE(close) << message.toStdString();
        reported << message;
    }
    const QString prefix = QStringLiteral("Ошибка чтения файла: ");
    for (const char* file : {"BGRND.BPF", "DUMMY.BPF", "FRAME.BPF", "TASK.BPF", "QBD.BPF", "DIGTM.BPF", "ANICUR.BPF",
                             "ANIRECT.BPF", "BTNAPPLY.BPF", "BTNSKIP.BPF", "HELP.BPF"})
        EXPECT_TRUE(reported.contains(prefix + QLatin1String(file))) << file;
    // Shows that the layout was still carried out although not one picture could be loaded.
    EXPECT_EQ(TicketParts(screen).questionLabel->pos(), QPoint(80, 328));
    screen.drawTimeText(QStringLiteral("15:00")); // no strip, no clock: nothing happens
}

TEST_F(TicketScreenTest, TextVariantsAreNumberedAndCounted)
{
    fake_.tasks[0].variants[3] = "";
    state_.startTicket();
    EXPECT_EQ(TicketParts(form_).questionLabel->text(), QStringLiteral("Вопрос 1"));
    // The page adds the number and the closing full stop where they are missing. "Ехать прямо"
    // gains both, "2 шага назад" already starts with its number and gains only the stop, and
    // "Стоять." gains only the number.
    EXPECT_EQ(TicketParts(form_).variantLabels[0]->text(), QStringLiteral("1. Ехать прямо."));
    EXPECT_EQ(TicketParts(form_).variantLabels[1]->text(), QStringLiteral("2 шага назад."));
    EXPECT_EQ(TicketParts(form_).variantLabels[2]->text(), QStringLiteral("3. Стоять."));
    EXPECT_TRUE(TicketParts(form_).variantLabels[3]->text().isEmpty());
    EXPECT_TRUE(TicketParts(form_).variantLabels[4]->text().isEmpty());
    EXPECT_EQ(state_.variantCount(), 3);
    EXPECT_TRUE(TicketParts(form_).variantsPicture->isHidden());
    for (const ClickablePicture* zone : TicketParts(form_).variantZones)
        EXPECT_TRUE(zone->isHidden());
    // No variant is chosen yet, and the question picture is compared pixel for pixel with its
    // file.
    EXPECT_EQ(TicketParts(form_).questionPicture->image(), picture("Q01.BPF"));
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(TicketScreenTest, GraphicVariantsShowTheirPictureAndFiveZones)
{
    fake_.makeGraphic(1);
    state_.startTicket();
    EXPECT_EQ(state_.variantCount(), 5);
    for (const QLabel* label : TicketParts(form_).variantLabels)
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_FALSE(TicketParts(form_).variantsPicture->isHidden());
    EXPECT_EQ(TicketParts(form_).variantsPicture->image(), picture("GVDIR.BPF"));
    for (const ClickablePicture* zone : TicketParts(form_).variantZones)
        EXPECT_FALSE(zone->isHidden());

    // Selecting variant 3 by a click moves the frame and shows the man picture.
    click(TicketParts(form_).variantZones[2]);
    EXPECT_EQ(state_.selectedVariant(), 3);
    EXPECT_FALSE(TicketParts(form_).variantFrame->isHidden());
    // The width is divided before it is multiplied, as whole zones are meant: a picture 403 wide
    // has zones of 80, so the frame for variant 3 stands 160 to the right, not 161.
    EXPECT_EQ(TicketParts(form_).variantFrame->x(), TicketParts(form_).variantsPicture->x() + TicketParts(form_).variantsPicture->width() / 5 * 2);
    EXPECT_FALSE(TicketParts(form_).routePicture->isHidden());
    // The route control holds just a part of the route picture, so it is first put back in its
    // place on an empty picture of full size.
    EXPECT_EQ(shownOver(TicketParts(form_).questionPicture, TicketParts(form_).routePicture), picture("MVL_3.BPF"));
    EXPECT_TRUE(TicketParts(form_).applyPicture->isEnabled());
    EXPECT_FALSE(TicketParts(form_).tipPicture->isHidden());
    EXPECT_TRUE(TicketParts(form_).variantFrameTimer->isActive());
    EXPECT_TRUE(host_.errors.empty());

    // Up and Down do nothing here; Right moves on; the labels take no clicks.
    press(Qt::Key_Up);
    // Picture variants lie side by side, so Left and Right move between them and the vertical keys
    // are left for text variants, which stand one under the other.
    press(Qt::Key_Down);
    click(TicketParts(form_).variantLabels[0]);
    EXPECT_EQ(state_.selectedVariant(), 3);
    press(Qt::Key_Right);
    EXPECT_EQ(state_.selectedVariant(), 4);
    EXPECT_EQ(shownOver(TicketParts(form_).questionPicture, TicketParts(form_).routePicture), picture("MVL_4.BPF"));
}

TEST_F(TicketScreenTest, PicturesNamedByTheTicketOnlyInform)
{
    // Remembered before any task is shown, to prove that a picture of another size, or none at
    // all, does not shift the place.
    const QPoint questionPlace = TicketParts(form_).questionPicture->pos();
    fake_.tasks[1].picture = "GVDIR"; // another size: same top left corner
    fake_.tasks[2].picture = "NOPE";
    fake_.tasks[3].picture = "../FORM.A/Q01";
    fake_.makeGraphic(5, QStringLiteral("NOPE"));
    state_.startTicket();
    state_.showTask(2);
    EXPECT_EQ(TicketParts(form_).questionPicture->pos(), questionPlace);
    EXPECT_EQ(TicketParts(form_).questionPicture->size(), picture("GVDIR.BPF").size());
    EXPECT_TRUE(host_.errors.empty());

    state_.showTask(3);
    ASSERT_EQ(host_.errors.size(), 1u);
    // A picture named by the ticket can be wrong without the program being broken, so the report
    // carries false and the ticket goes on.
    EXPECT_EQ(host_.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: NOPE.BPF"), false));
    EXPECT_EQ(TicketParts(form_).questionPicture->pos(), questionPlace);

    // A name that reaches outside the picture folder is not opened.
    state_.showTask(4);
    ASSERT_EQ(host_.errors.size(), 2u);
    EXPECT_EQ(host_.errors[1], std::make_pair(QStringLiteral("Ошибка чтения файла: ../FORM.A/Q01.BPF"), false));

    // A missing variants picture: the picture and zones keep their visibility.
    state_.showTask(5);
    ASSERT_EQ(host_.errors.size(), 3u); // the question picture Q05 exists
    EXPECT_EQ(host_.errors[2], std::make_pair(QStringLiteral("Ошибка чтения файла: NOPE.BPF"), false));
    // The tasks shown before had text variants, so the picture was already hidden and the failed
    // load leaves it so. The variants themselves still count as five, because they come from the
    // task and not from the picture.
    EXPECT_TRUE(TicketParts(form_).variantsPicture->isHidden());
    EXPECT_EQ(state_.variantCount(), 5);
}

// A name no file can have is refused before anything is read, and the
// report shows only its beginning, whatever its length.
TEST_F(TicketScreenTest, AHugePictureNameIsReportedShort)
{
    // Far longer than any file name can be, so a report that repeated it whole would be
    // unreadable.
    fake_.tasks[2].picture = QString(1000000, QLatin1Char('A'));
    state_.startTicket();
    state_.showTask(3);
    ASSERT_EQ(host_.errors.size(), 1u);
    // Forty characters of the name are kept, then one ellipsis character and the extension.
    EXPECT_EQ(host_.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: ") + QString(40, QLatin1Char('A'))
                                                 + QChar(0x2026) + QStringLiteral(".BPF"),
                                             false));
    // The next task has a good picture, so the number of reports must stay at one.
    state_.showTask(4);
    EXPECT_EQ(host_.errors.size(), 1u);
}

TEST_F(TicketScreenTest, TheClockReadsDashesOutsideATicketAndCountsDown)
{
    // Checked before startTicket: a prepared page with no ticket running has dashes and not a
    // time.
    EXPECT_EQ(TicketParts(form_).clockPicture->image(), clock("--:--"));
    state_.startTicket();
    EXPECT_EQ(TicketParts(form_).clockPicture->image(), clock("15:00"));
    EXPECT_TRUE(TicketParts(form_).timeLimitTimer->isActive());
    EXPECT_EQ(TicketParts(form_).timeLimitTimer->interval(), 1000);
    // The tick is called directly, so the test need not wait a real second; the interval was
    // checked separately just before.
    state_.timeLimitSecondPassed();
    EXPECT_EQ(TicketParts(form_).clockPicture->image(), clock("14:59"));
    form_.drawTimeText(QStringLiteral("1:00")); // not five characters: unchanged
    EXPECT_EQ(TicketParts(form_).clockPicture->image(), clock("14:59"));

    // Leaving the page stops the clock and shows the dashes.
    form_.page()->show();
    // The page is shown first so that hiding it is a real change.
    form_.page()->hide();
    EXPECT_FALSE(TicketParts(form_).timeLimitTimer->isActive());
    EXPECT_EQ(TicketParts(form_).clockPicture->image(), clock("--:--"));
}

TEST_F(TicketScreenTest, TimeOutEndsTheTicketLost)
{
    state_.startTicket();
    press(Qt::Key_1);
    press(Qt::Key_Return); // feedback on screen when the time runs out
    // Fifteen minutes are 900 ticks. The loop also ends as soon as the clock stops, so a ticket
    // that ended too early would show up in the time left and in timeSpent below.
    for (int i = 0; i < 900 && TicketParts(form_).timeLimitTimer->isActive(); ++i)
        state_.timeLimitSecondPassed();
    EXPECT_EQ(TicketParts(form_).clockPicture->image(), clock("00:00"));
    // One order for both: the signal comes first and the results follow from its continuation. No
    // ticket whose time ran out is won, whatever was answered.
    EXPECT_EQ(events_, QStringList({"lose", "results"}));
    ASSERT_FALSE(host_.shown.empty());
    EXPECT_EQ(host_.shown.back(), FakeScreenHost::pageOf(ScreenId::Finish));
    EXPECT_EQ(result_.timeSpent, 900);
}

TEST_F(TicketScreenTest, AWrongTextAnswerMarksBothVariantsReadably)
{
    // Right is 3 and the answer given will be 2, so the test sees the right line, the wrong line
    // and one that is neither.
    fake_.tasks[0].rightAnswer = 3;
    state_.startTicket();
    press(Qt::Key_2);
    EXPECT_EQ(textColour(TicketParts(form_).variantLabels[1]), TicketScreen::SelectedVariantColour) << "the selected variant";
    // A ratio of 4.5 to 1 is the usual lower limit for readable body text.
    EXPECT_GE(readability(TicketParts(form_).variantLabels[1], TicketParts(form_).bottomPanel), 4.5);
    EXPECT_FALSE(TicketParts(form_).variantCursor->isHidden());
    const QLabel* selected = TicketParts(form_).variantLabels[1];
    // The cursor is centred on the line's height, each half rounded down on its own: a line at 404
    // that is 25 tall and a cursor of 14 give 404 + 12 - 7 = 409.
    EXPECT_EQ(TicketParts(form_).variantCursor->y(),
              selected->y() + selected->height() / 2 - TicketParts(form_).variantCursor->height() / 2);
    press(Qt::Key_Return);

    EXPECT_TRUE(state_.answerShown());
    EXPECT_EQ(shapeColour(TicketParts(form_).bottomPanel), TicketScreen::WrongColour);
    EXPECT_EQ(textColour(TicketParts(form_).variantLabels[2]), TicketScreen::RightTextColour);
    EXPECT_EQ(textColour(TicketParts(form_).variantLabels[1]), TicketScreen::WrongColour);
    EXPECT_EQ(textColour(TicketParts(form_).variantLabels[0]), QColor(Qt::black));
    for (const QLabel* label : {TicketParts(form_).variantLabels[0], TicketParts(form_).variantLabels[1], TicketParts(form_).variantLabels[2], TicketParts(form_).questionLabel})
        EXPECT_GE(readability(label, TicketParts(form_).bottomPanel), 4.5) << "every text on the red: " << label->text().toStdString();
    // The red text on the red half stays readable on a light plate.
    EXPECT_TRUE(TicketParts(form_).variantLabels[1]->autoFillBackground());
    EXPECT_EQ(TicketParts(form_).variantLabels[1]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(TicketParts(form_).variantLabels[0]->autoFillBackground());
    const QLabel* wrong = TicketParts(form_).variantLabels[1];
    // The white plate reaches beyond the letters, so the label grows and its margins must make up
    // for it. A label moved to (176, 402) with margins of 4 and 2 still puts its text at (180,
    // 404).
    EXPECT_EQ(wrong->mapToParent(wrong->contentsRect().topLeft()), QPoint(180, 404)) << "the text stays in place";
    EXPECT_TRUE(wrong->geometry().contains(QRect(QPoint(180, 404), wrong->contentsRect().size())));

    EXPECT_TRUE(TicketParts(form_).applyPicture->isHidden());
    EXPECT_FALSE(TicketParts(form_).tipPicture->isHidden());
    EXPECT_EQ(TicketParts(form_).tipPicture->image(), picture("MSGNOCORR.BPF"));
    EXPECT_TRUE(TicketParts(form_).skipPicture->isEnabled());
    // The continue button is the Skip control with other pictures, and which set it shows depends
    // on the answer being right or wrong.
    EXPECT_EQ(TicketParts(form_).skipPicture->image(), fileCell("BTNCONTNO.BPF", 1, 4, 0, 0));
    EXPECT_EQ(TicketParts(form_).questionButtons[0]->image(), cell(questionButtonStrip(), 1, 3));
    EXPECT_FALSE(TicketParts(form_).variantCursor->isHidden()) << "the cursor stays where it was";

    // Going on: the question mode of task 2, Skip with its own pictures.
    up(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_FALSE(state_.answerShown());
    EXPECT_EQ(state_.currentTask(), 2);
    EXPECT_EQ(shapeColour(TicketParts(form_).bottomPanel), QColor(111, 159, 196));
    EXPECT_EQ(TicketParts(form_).skipPicture->image(), fileCell("BTNSKIP.BPF", 1, 4, 0, 0));
    EXPECT_FALSE(TicketParts(form_).applyPicture->isHidden());
    EXPECT_FALSE(TicketParts(form_).applyPicture->isEnabled());
    EXPECT_EQ(TicketParts(form_).applyPicture->image(), fileCell("BTNAPPLY.BPF", 1, 4, 0, 3));
    EXPECT_TRUE(TicketParts(form_).tipPicture->isHidden());
    for (const QLabel* label : TicketParts(form_).variantLabels) {
        EXPECT_EQ(textColour(label), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
    }
    // Place and margins have to go back together; if one were left over from the plate, this line
    // of text would stand a few pixels off on the next task.
    EXPECT_EQ(TicketParts(form_).variantLabels[1]->pos(), QPoint(180, 404));
    EXPECT_EQ(TicketParts(form_).variantLabels[1]->contentsMargins(), QMargins());
    EXPECT_EQ(TicketParts(form_).questionButtons[0]->image(), cell(questionButtonStrip(), 1, 3)) << "answered keeps its look";
    EXPECT_EQ(TicketParts(form_).questionButtons[1]->image(), cell(questionButtonStrip(), 2, 1));
    EXPECT_TRUE(host_.errors.empty());
}

// Where the plate may not go: the message, the continue button, the
// variants and their marks; and it stays in the lower half of the design.
void expectPlateClear(const TicketScreen& screen, const std::string& where)
{
    // Call it while the plate is on view after an answer. The text in where goes into each
    // message, because the same checks run for several monitors and kinds of task.
    const QRect plate = TicketParts(screen).explanationPlate->geometry();
    EXPECT_FALSE(plate.intersects(TicketParts(screen).tipPicture->geometry())) << where;
    EXPECT_FALSE(plate.intersects(TicketParts(screen).skipPicture->geometry())) << where;
    for (const QLabel* label : TicketParts(screen).variantLabels) {
        // An empty label keeps its rectangle although nothing is drawn there, so the plate may lie
        // over it.
        if (!label->text().isEmpty()) {
            EXPECT_FALSE(plate.intersects(label->geometry())) << where;
        }
    }
    for (const QWidget* mark : TicketParts(screen).variantMarks) {
        if (!mark->isHidden()) {
            EXPECT_FALSE(plate.intersects(mark->geometry())) << where;
        }
    }
    if (!TicketParts(screen).variantsPicture->isHidden()) {
        EXPECT_FALSE(plate.intersects(TicketParts(screen).variantsPicture->geometry())) << where;
    }
    EXPECT_GE(plate.top(), testLayout.monitorHeight / 2) << where;
    EXPECT_LE(plate.bottom(), testLayout.designY() + testLayout.designHeight) << where;
    EXPECT_GE(plate.left(), testLayout.designX()) << where;
    EXPECT_LE(plate.right(), testLayout.designX() + testLayout.designWidth) << where;
}

TEST_F(TicketScreenTest, TheExplanationShowsOnAPlateWithEitherAnswerAndGoesWithTheTask)
{
    const QString shortText = QStringLiteral("Регулировщик стоит к тебе грудью — это как стена: ехать нельзя.");
    // Repeated so that it cannot fit into three lines, which forces the page to shorten it.
    const QString longText = QStringLiteral("Если регулировщик стоит к тебе боком и руки у него опущены или "
                                            "вытянуты в стороны, можно идти через дорогу перед его грудью и за "
                                            "его спиной, а машинам сбоку можно ехать прямо и направо; "
                                            "трамваю — прямо.")
                                .repeated(2);
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
        useMonitor(w, h);
        // The same screen is laid out anew for each monitor, so controls and state from the round
        // before must not leak into the next one.
        form_.prepareScreen();
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        fake_.tasks[0].explanation = shortText;
        fake_.makeGraphic(2);
        fake_.tasks[1].rightAnswer = 4;
        fake_.tasks[1].explanation = longText;
        fake_.tasks[2].explanation = ""; // blanks only, as the store gives them
        state_.startTicket();
        EXPECT_TRUE(TicketParts(form_).explanationPlate->isHidden()) << where;

        // Task 1, text variants, answered wrongly: plate, tick and cross.
        press(Qt::Key_1);
        press(Qt::Key_Return);
        EXPECT_FALSE(TicketParts(form_).explanationPlate->isHidden()) << where;
        EXPECT_EQ(TicketParts(form_).explanationPlate->text(), shortText) << where;
        EXPECT_LE(TicketParts(form_).explanationPlate->lines().size(), 3) << where;
        // Spaces are evened out on both sides, because a line break takes the place of a space.
        EXPECT_EQ(TicketParts(form_).explanationPlate->lines().join(' ').simplified(), shortText.simplified()) << where;
        EXPECT_FALSE(TicketParts(form_).variantMarks[1]->isHidden()) << where;
        // With 2 right and 1 chosen, the tick stands at index 1 and the cross at index 0; the
        // third line gets neither.
        EXPECT_EQ(TicketParts(form_).variantMarks[1]->kind(), AnswerMark::Kind::Right);
        EXPECT_FALSE(TicketParts(form_).variantMarks[0]->isHidden()) << where;
        EXPECT_EQ(TicketParts(form_).variantMarks[0]->kind(), AnswerMark::Kind::Wrong);
        EXPECT_TRUE(TicketParts(form_).variantMarks[2]->isHidden()) << where;
        EXPECT_GT(TicketParts(form_).variantMarks[0]->x(), TicketParts(form_).variantLabels[0]->geometry().right()) << "beside its line";
        expectPlateClear(form_, where + " text");

        // Task 2, graphic variants, answered right: a long text, cut short.
        up(Qt::Key_Return);
        press(Qt::Key_Return);
        EXPECT_EQ(state_.currentTask(), 2);
        EXPECT_TRUE(TicketParts(form_).explanationPlate->isHidden()) << where << ": gone on the next task";
        for (const QWidget* mark : TicketParts(form_).variantMarks)
            EXPECT_TRUE(mark->isHidden()) << where;
        up(Qt::Key_Return);
        press(Qt::Key_4);
        press(Qt::Key_Return);
        EXPECT_FALSE(TicketParts(form_).explanationPlate->isHidden()) << where;
        EXPECT_LE(TicketParts(form_).explanationPlate->lines().size(), 3) << where;
        // The ellipsis at the end of the third line tells the reader that the text goes on, while
        // the width check below makes sure it was counted when the line was measured.
        EXPECT_TRUE(TicketParts(form_).explanationPlate->lines().last().endsWith(QChar(0x2026))) << where << ": elided";
        const QFontMetrics fm(TicketParts(form_).explanationPlate->font());
        for (const QString& line : TicketParts(form_).explanationPlate->lines())
            EXPECT_LE(fm.horizontalAdvance(line), TicketParts(form_).explanationPlate->width()) << where;
        EXPECT_EQ(TicketParts(form_).explanationPlate->font().family(), ReadingFace) << where;
        EXPECT_EQ(TicketParts(form_).questionLabel->font().family(), ReadingFace) << where;
        EXPECT_EQ(TicketParts(form_).variantLabels[0]->font().family(), ReadingFace) << where;
        // The size follows the tier through the same scaling as the layout, so it is not a fixed
        // 12 on the larger monitor.
        EXPECT_EQ(TicketParts(form_).explanationPlate->font().pixelSize(), scaled(12)) << where;
        expectPlateClear(form_, where + " graphic");

        // Task 3 has only blanks: no plate, as without the column.
        up(Qt::Key_Return);
        press(Qt::Key_Return);
        up(Qt::Key_Return);
        press(Qt::Key_1);
        press(Qt::Key_Return);
        EXPECT_TRUE(state_.answerShown());
        EXPECT_TRUE(TicketParts(form_).explanationPlate->isHidden()) << where;
        up(Qt::Key_Return);
        // Leaves the unfinished ticket from its feedback, so that the next round starts from a
        // page at rest.
        press(Qt::Key_Escape);
        up(Qt::Key_Escape);
    }
    // The monitor is shared by the whole test program, so the larger one is not left behind for
    // the tests that follow.
    useMonitor(800, 600);
    EXPECT_TRUE(host_.errors.empty());
}

TEST(RightRoute, YellowTurnsGreenShadeForShadeOtherColoursStay)
{
    const QRgb yellow = qRgb(0xFF, 0xC9, 0x3C);
    // These must come through untouched. The last is the hard case: its hue is 30 degrees, not far
    // from yellow's 43, but its saturation is only about 32 of 255, so hue alone must not decide.
    const QRgb kept[] = {qRgb(0x16, 0x30, 0x4D), qRgb(0xD3, 0x30, 0x45), qRgb(0xFF, 0xFF, 0xFF), qRgba(0, 0, 0, 0),
                         qRgb(0x80, 0x78, 0x70)};
    QImage route(2 + int(std::size(kept)), 1, QImage::Format_ARGB32);
    route.setPixel(0, 0, yellow);
    route.setPixel(1, 0, qRgba(0xFF, 0xC9, 0x3C, 128)); // a smoothed edge
    for (int i = 0; i < int(std::size(kept)); ++i)
        route.setPixel(2 + i, 0, kept[i]);
    // The page keeps its pictures premultiplied, and the recolouring has to work on that form,
    // where the half-clear edge pixel is stored with darkened channels.
    route = route.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = rightRouteImage(route);
    EXPECT_EQ(right.format(), route.format());
    for (const int x : {0, 1}) {
        const QColor c = right.pixelColor(x, 0);
        // The tolerance covers rounding when colours are premultiplied and divided back, which
        // weighs more on the half-clear pixel.
        EXPECT_NEAR(c.hsvHue(), 150, 3) << x;
        EXPECT_LT(c.value(), 200) << x << ": dark enough to stand apart from the yellow";
        EXPECT_NEAR(c.alpha(), route.pixelColor(x, 0).alpha(), 1) << x;
    }
    for (int i = 0; i < int(std::size(kept)); ++i)
        EXPECT_EQ(right.pixel(2 + i, 0), route.pixel(2 + i, 0)) << i;

    // A shipped route: no yellow left, as much green as there was yellow.
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    const QImage shipped = picture("MVL_4.BPF");
    const QImage green = rightRouteImage(shipped);
    // Counts nearly opaque, strongly coloured pixels within 10 degrees of a hue. Smoothed edges
    // are left out, since their colour is less exact. Greys have no hue and fail on saturation as
    // well.
    auto count = [](const QImage& image, int hue) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.alpha() > 200 && c.hsvSaturation() > 150 && std::abs(c.hsvHue() - hue) < 10 ? 1 : 0;
            }
        return n;
    };
    const int yellowBefore = count(shipped, 44);
    // Guards the two checks below: on a picture without yellow, zero would equal zero and prove
    // nothing.
    EXPECT_GT(yellowBefore, 100);
    EXPECT_EQ(count(green, 44), 0);
    EXPECT_EQ(count(green, 150), yellowBefore);
}

TEST_F(TicketScreenTest, GraphicAnswersMarkTheZones)
{
    fake_.makeGraphic(1);
    fake_.tasks[0].rightAnswer = 4;
    fake_.makeGraphic(2);
    fake_.tasks[1].rightAnswer = 4;
    state_.startTicket();
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    // With nothing selected, the first Left takes the last variant, 5, and the second moves to 4.
    // One more leads to 3, which is wrong here.
    EXPECT_EQ(state_.selectedVariant(), 4);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    EXPECT_EQ(state_.result().task(1).chosen, 3);
    EXPECT_EQ(TicketParts(form_).variantZones[3]->image(), picture("VarRight.BPF"));
    EXPECT_EQ(TicketParts(form_).variantZones[2]->image(), picture("VarNoRight.BPF"));
    EXPECT_TRUE(TicketParts(form_).variantZones[0]->image().isNull());
    // The question picture shows the chosen route and, over it, the right one in green.
    EXPECT_FALSE(TicketParts(form_).routePicture->isHidden());
    EXPECT_EQ(shownOver(TicketParts(form_).questionPicture, TicketParts(form_).routePicture), picture("MVL_3.BPF"));
    EXPECT_FALSE(TicketParts(form_).rightRoutePicture->isHidden());
    EXPECT_EQ(shownOver(TicketParts(form_).questionPicture, TicketParts(form_).rightRoutePicture), rightRouteImage(picture("MVL_4.BPF")));
    // A control cut down to the arrows shows that the route is trimmed before display; shownOver
    // has put it back in place for the comparison above.
    EXPECT_LT(TicketParts(form_).rightRoutePicture->width(), TicketParts(form_).questionPicture->width() / 2) << "holds only the arrows";

    // Clicks on zones and question buttons do nothing while the feedback shows.
    click(TicketParts(form_).variantZones[0]);
    click(TicketParts(form_).questionButtons[5]);
    EXPECT_EQ(state_.selectedVariant(), 3);
    EXPECT_EQ(state_.currentTask(), 1);

    up(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(state_.currentTask(), 2);
    // Task 2 also has picture variants, so the zones stay on view and any mark not removed would
    // be seen on the wrong task.
    for (const ClickablePicture* zone : TicketParts(form_).variantZones)
        EXPECT_TRUE(zone->image().isNull()) << "marks of the earlier answer are gone";
    EXPECT_TRUE(TicketParts(form_).routePicture->isHidden());
    EXPECT_TRUE(TicketParts(form_).rightRoutePicture->isHidden());
    up(Qt::Key_Return);
    press(Qt::Key_4);
    press(Qt::Key_Return);
    EXPECT_EQ(shapeColour(TicketParts(form_).bottomPanel), QColor(51, 147, 102));
    EXPECT_EQ(TicketParts(form_).variantZones[3]->image(), picture("VarRight.BPF"));
    // Counting the marks catches a second one on any zone, which checking a single zone would
    // miss.
    int marked = 0;
    for (const ClickablePicture* zone : TicketParts(form_).variantZones)
        marked += zone->image().isNull() ? 0 : 1;
    EXPECT_EQ(marked, 1) << "a right answer has only the right mark";
    EXPECT_EQ(TicketParts(form_).skipPicture->image(), fileCell("BTNCONTYES.BPF", 1, 4, 0, 0));
    EXPECT_EQ(TicketParts(form_).tipPicture->image(), picture("MSGCORR.BPF"));
}

TEST_F(TicketScreenTest, HoldingEnterAppliesOnce)
{
    state_.startTicket();
    press(Qt::Key_2);
    // down and up are called apart here, as press would release the key and hide the very case
    // under test.
    down(Qt::Key_Return);
    EXPECT_TRUE(state_.answerShown());
    down(Qt::Key_Return); // the key repeats without a release
    down(Qt::Key_Return);
    EXPECT_TRUE(state_.answerShown());
    EXPECT_EQ(state_.currentTask(), 1);
    up(Qt::Key_Return);
    down(Qt::Key_Return);
    EXPECT_FALSE(state_.answerShown());
    EXPECT_EQ(state_.currentTask(), 2);
    // The answer is counted once, although Enter arrived four times.
    EXPECT_EQ(result_.rightCount, 1);
}

// Qt takes the message handler as a plain function pointer, which cannot carry captured data, so
// the collected lines live outside the test.
std::vector<QString> viewLines;
void captureViewLine(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (context.category && std::string(context.category) == "dorvela.view")
        viewLines.push_back(text);
}

TEST_F(TicketScreenTest, KeysDuringAFlashAreDroppedAndEachTaskOnViewIsLogged)
{
    viewLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("dorvela.view.debug=true"));
    // The handler is global to the program; the earlier one is kept so that it can be put back
    // before the test ends, along with the filter rules.
    const QtMessageHandler previous = qInstallMessageHandler(captureViewLine);
    form_.page()->show();
    state_.startTicket();
    press(Qt::Key_2);
    // Sent without down, which would wait until the flash is over, whereas this test needs the
    // time in between.
    form_.handleKey(Qt::Key_Return);
    ASSERT_TRUE(form_.flashing());
    EXPECT_FALSE(state_.answerShown()) << "the answer follows the flash";
    // Keys while Apply flashes go nowhere.
    form_.keyUp(Qt::Key_Return);
    // Each of these would leave a trace if it were stored for later: 3 changes the selection,
    // Escape leaves the ticket and Enter goes on to task 2.
    for (QKeyCombination dropped : {Qt::Key_3, Qt::Key_Escape, Qt::Key_Return})
        form_.handleKey(dropped);
    while (form_.flashing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_TRUE(state_.answerShown());
    EXPECT_EQ(result_.rightCount + result_.wrongCount, 1);
    EXPECT_EQ(state_.currentTask(), 1) << "the dropped Enter did not continue";
    press(Qt::Key_Return); // continue: the next task
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});
    EXPECT_EQ(state_.currentTask(), 2);
    // One line for each task put on view. The selection, the flash and the feedback add none.
    EXPECT_EQ(viewLines, (std::vector<QString>{"page=ticket task=1", "page=ticket task=2"}));
}

TEST_F(TicketScreenTest, KeysThatSelectNothing)
{
    state_.startTicket();
    // The ticket has three variants, so 4 is out of range; 2 on the number pad carries a modifier
    // and is another key combination than plain 2. The list's type is written out because plain
    // keys and key combinations are mixed in it.
    for (QKeyCombination key : std::initializer_list<QKeyCombination>{Qt::Key_4, Qt::Key_0, Qt::KeypadModifier | Qt::Key_2, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space})
        press(key);
    EXPECT_EQ(state_.selectedVariant(), 0);
    EXPECT_FALSE(TicketParts(form_).applyPicture->isEnabled());
    press(Qt::Key_Up);
    EXPECT_EQ(state_.selectedVariant(), 3) << "Up with nothing selected takes the last";
    press(Qt::Key_Down);
    // Down from the third variant goes round to the first, passing over the two empty ones.
    EXPECT_EQ(state_.selectedVariant(), 1);
    // A click on an empty label selects nothing.
    click(TicketParts(form_).variantLabels[4]);
    EXPECT_EQ(state_.selectedVariant(), 1);
    click(TicketParts(form_).variantLabels[2]);
    EXPECT_EQ(state_.selectedVariant(), 3);
    // Answering shows the feedback; variant keys are ignored there.
    press(Qt::Key_Return);
    press(Qt::Key_1);
    press(Qt::Key_Up);
    click(TicketParts(form_).variantLabels[0]);
    EXPECT_EQ(state_.selectedVariant(), 3);
}

TEST_F(TicketScreenTest, ThirdF10LeavesTheTicketAndCountsAgainNextTime)
{
    // The second round shows that starting a ticket sets the count back: it again takes three
    // presses and not one.
    for (int ticket = 0; ticket < 2; ++ticket) {
        host_.shown.clear();
        state_.startTicket();
        press(Qt::Key_F10);
        press(Qt::Key_F10);
        EXPECT_TRUE(host_.shown.empty());
        press(Qt::Key_F10);
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_EQ(host_.shown[0], FakeScreenHost::pageOf(ScreenId::Menu));
    }
    press(Qt::Key_F10);
    // After the third press the count stays at 3, yet a fourth still asks for the menu page, which
    // makes two page changes in this round.
    EXPECT_EQ(state_.f10Count(), 3);
    EXPECT_EQ(host_.shown.size(), 2u);
}

TEST_F(TicketScreenTest, EscapeOnTheFeedbackLeavesUnlessAllAreAnswered)
{
    state_.startTicket();
    press(Qt::Key_1);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0], FakeScreenHost::pageOf(ScreenId::Menu));
    // Leaving early brings no signal and no results, unlike Escape on the tenth feedback.
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(TicketScreenTest, TheLastTaskGreysSkipAndEscapeOnTheTenthFeedbackFinishes)
{
    state_.startTicket();
    // Variant 2 is right in these tasks, so nine right answers are given. The first Enter applies
    // the answer and the second goes on.
    for (int n = 1; n <= 9; ++n) {
        press(Qt::Key_2);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(state_.currentTask(), 10);
    EXPECT_FALSE(TicketParts(form_).skipPicture->isEnabled());
    const QImage greyed = fileCell("BTNSKIP.BPF", 1, 4, 0, 3);
    EXPECT_EQ(TicketParts(form_).skipPicture->image(), greyed);
    // With no selection there is nothing to apply, and on the last task there is nowhere to skip
    // to.
    press(Qt::Key_Return); // nothing selected: the task stays, Skip stays greyed
    EXPECT_EQ(state_.currentTask(), 10);
    EXPECT_FALSE(state_.answerShown());
    EXPECT_EQ(TicketParts(form_).skipPicture->image(), greyed);

    press(Qt::Key_1);
    press(Qt::Key_Return);
    EXPECT_FALSE(TicketParts(form_).timeLimitTimer->isActive()) << "the clock stops at the tenth answer";
    EXPECT_EQ(result_.timeSpent, state_.elapsedSeconds());
    EXPECT_EQ(result_.rightCount, 9);
    EXPECT_EQ(result_.wrongCount, 1);
    press(Qt::Key_Escape);
    // One mistake in ten still counts as a win, and the signal comes before the results.
    EXPECT_EQ(events_, QStringList({"win", "results"}));
    ASSERT_FALSE(host_.shown.empty());
    EXPECT_EQ(host_.shown.back(), FakeScreenHost::pageOf(ScreenId::Finish));
    EXPECT_FALSE(TicketParts(form_).skipPicture->isEnabled());
}

TEST_F(TicketScreenTest, ApplyActsOnAnyReleaseSkipOnlyOnACompletedClick)
{
    state_.startTicket();
    // Skip: press, drag off, release does nothing; a whole click skips.
    pressAndDragOff(TicketParts(form_).skipPicture);
    // Sent to the button and not to what lies at that point, because Qt delivers the release to
    // the control that took the press.
    sendMouse(TicketParts(form_).skipPicture, QEvent::MouseButtonRelease, {-30, -30});
    EXPECT_EQ(state_.currentTask(), 1);
    EXPECT_EQ(TicketParts(form_).skipPicture->image(), fileCell("BTNSKIP.BPF", 1, 4, 0, 0));
    click(TicketParts(form_).skipPicture);
    EXPECT_EQ(state_.currentTask(), 2);

    // A right click on Apply does nothing; a press dragged off still applies.
    click(TicketParts(form_).variantLabels[0]);
    ASSERT_TRUE(TicketParts(form_).applyPicture->isEnabled());
    sendMouse(TicketParts(form_).applyPicture, QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
    sendMouse(TicketParts(form_).applyPicture, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
    EXPECT_FALSE(state_.answerShown());
    pressAndDragOff(TicketParts(form_).applyPicture);
    // Dragged off, the button looks as it does at rest, although letting go will still apply the
    // answer.
    EXPECT_EQ(TicketParts(form_).applyPicture->image(), fileCell("BTNAPPLY.BPF", 1, 4, 0, 0)) << "dragged off";
    sendMouse(TicketParts(form_).applyPicture, QEvent::MouseButtonRelease, {-30, -30});
    EXPECT_TRUE(state_.answerShown());
    EXPECT_EQ(result_.task(2).chosen, 1);

    // The continue button by mouse: no flash, the next task.
    click(TicketParts(form_).skipPicture);
    EXPECT_FALSE(state_.answerShown());
    EXPECT_EQ(state_.currentTask(), 3);
}

TEST_F(TicketScreenTest, QuestionButtonsShowOnlyUnansweredOtherTasks)
{
    state_.startTicket();
    click(TicketParts(form_).questionButtons[4]);
    EXPECT_EQ(state_.currentTask(), 5);
    // Task 1 was left without an answer, so its button goes back to the unanswered look and can
    // still be clicked.
    EXPECT_EQ(TicketParts(form_).questionButtons[0]->image(), cell(questionButtonStrip(), 1, 0));
    EXPECT_EQ(TicketParts(form_).questionButtons[4]->image(), cell(questionButtonStrip(), 5, 1));
    press(Qt::Key_1);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(state_.currentTask(), 6);
    // An answered task is closed for good within the ticket, so its button must do nothing.
    click(TicketParts(form_).questionButtons[4]);
    EXPECT_EQ(state_.currentTask(), 6) << "an answered task cannot be shown again";
    EXPECT_EQ(TicketParts(form_).questionButtons[4]->image(), cell(questionButtonStrip(), 5, 3));
    sendMouse(TicketParts(form_).questionButtons[0], QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
    sendMouse(TicketParts(form_).questionButtons[0], QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
    EXPECT_EQ(state_.currentTask(), 6);
}

TEST_F(TicketScreenTest, TheCursorAnimatesAndLeavingThePageHidesIt)
{
    state_.startTicket();
    press(Qt::Key_1);
    EXPECT_TRUE(TicketParts(form_).cursorTimer->isActive());
    EXPECT_EQ(TicketParts(form_).cursorTimer->interval(), 60);
    EXPECT_EQ(TicketParts(form_).variantCursor->image(), cell(cursorStrip(), 0, 0));
    form_.cursorTimerTick();
    // The first tick still leaves cell 0 on view; the second moves on to cell 1. A change in the
    // order of drawing and stepping would show here.
    EXPECT_EQ(TicketParts(form_).variantCursor->image(), cell(cursorStrip(), 0, 0));
    form_.cursorTimerTick();
    EXPECT_EQ(TicketParts(form_).variantCursor->image(), cell(cursorStrip(), 1, 0));

    form_.page()->show();
    form_.page()->hide();
    EXPECT_TRUE(TicketParts(form_).variantCursor->isHidden());
    EXPECT_FALSE(TicketParts(form_).cursorTimer->isActive());
    EXPECT_EQ(state_.selectedVariant(), 0);
    // A release on Apply after the page went applies nothing.
    sendMouse(TicketParts(form_).applyPicture, QEvent::MouseButtonRelease);
    EXPECT_FALSE(state_.answerShown());
    EXPECT_FALSE(result_.task(1).answered);
}

// A task without a picture shows none, in the place of one, whatever the
// task before showed, and reports nothing.
TEST_F(TicketScreenTest, ATaskWithoutAPictureShowsNone)
{
    fake_.tasks[1].picture.clear();
    state_.startTicket();
    ASSERT_FALSE(TicketParts(form_).questionPicture->image().isNull());
    const QRect place = TicketParts(form_).questionPicture->geometry();
    state_.showTask(2);
    EXPECT_TRUE(TicketParts(form_).questionPicture->image().isNull());
    // An empty picture must not shrink the control, or the next task's picture would lose its
    // place.
    EXPECT_EQ(TicketParts(form_).questionPicture->geometry(), place);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front().first.toStdString();
    state_.showTask(3);
    EXPECT_EQ(TicketParts(form_).questionPicture->image(), picture("Q03.BPF"));
}

TEST_F(TicketScreenTest, PictureNamesAreFoundWithoutRegardToCase)
{
    // Tickets may spell a picture's name in another case than the file. On a file system that
    // tells cases apart, opening the name as written would fail.
    fake_.tasks[1].picture = "gvDir";
    fake_.makeGraphic(3, QStringLiteral("gvdir"));
    state_.startTicket();
    state_.showTask(2);
    EXPECT_EQ(TicketParts(form_).questionPicture->image(), picture("GVDIR.BPF"));
    state_.showTask(3);
    EXPECT_EQ(TicketParts(form_).variantsPicture->image(), picture("GVDIR.BPF"));
    EXPECT_TRUE(host_.errors.empty());
}

} // namespace

namespace {

// Encodes in memory what a ticket file would carry. PNG is lossless, so the decoded picture can be
// compared pixel for pixel with the original.
QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// The pictures a ticket file carries come before the picture files; one it
// carries that does not decode, or one it does not carry, comes from FORM.*.
TEST_F(TicketScreenTest, PicturesTheTicketCarriesComeFirst)
{
    QImage question(123, 61, QImage::Format_ARGB32);
    question.fill(QColor(10, 200, 30));
    QImage man(40, 61, QImage::Format_ARGB32);
    man.fill(QColor(200, 0, 0));
    auto pictures = std::make_shared<TicketPictures>();
    pictures->insert(QStringLiteral("Q01"), pngOf(question));
    // Has a correct PNG signature and nonsense after it, so it looks like a picture until it is
    // decoded. The page must then fall back to the file Q02.BPF.
    pictures->insert(QStringLiteral("Q02"), QByteArray("\x89PNG\r\n\x1a\n broken"));
    // Written in lower case while the task asks for MVL_3, so carried pictures too must be found
    // whatever the case.
    pictures->insert(QStringLiteral("mvl_3"), pngOf(man));
    fake_.pictures = pictures;
    fake_.makeGraphic(3);
    state_.startTicket();
    // The page holds another pixel format, and images of different formats do not compare equal.
    // Both pictures are opaque, so the conversion changes no colour.
    EXPECT_EQ(TicketParts(form_).questionPicture->image().convertToFormat(QImage::Format_ARGB32), question);
    state_.showTask(2);
    EXPECT_EQ(TicketParts(form_).questionPicture->image(), picture("Q02.BPF"));
    state_.showTask(3);
    // This name is not among the carried pictures and so comes from its file, with nothing
    // reported.
    EXPECT_EQ(TicketParts(form_).variantsPicture->image(), picture("GVDIR.BPF"));
    click(TicketParts(form_).variantZones[2]);
    // The picture is one solid colour with no clear border, so trimming leaves it whole and the
    // control's image can be compared directly.
    EXPECT_EQ(TicketParts(form_).routePicture->image().convertToFormat(QImage::Format_ARGB32), man);
    EXPECT_TRUE(host_.errors.empty());
}
