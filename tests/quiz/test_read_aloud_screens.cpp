/*
 * Drives the ticket and results screens by keys, clicks and accessible actions, and checks what
 * they ask a speaker to say and what a screen reader finds on them. A TicketState moves a
 * TicketScreen through ten made-up tasks, and the screen calls a RecordingSpeaker, whose log the
 * test takes and compares. The program folder and the monitor are set outside the screens, so each
 * test sets them before prepareScreen. The tests of single screens build their own host and
 * screen, while the ticket tests share a fixture.
 */
#include "quiz/ReadAloudText.h"
#include "quiz/ResultsScreen.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketParts.h"
#include "quiz/TicketScreenKeys.h"
#include "quiz/TicketState.h"
#include "shell/MenuScreen.h"
#include "sound/Speaker.h"
#include "support/KeyPrinter.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/AppFolder.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PictureView.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/YesNoList.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>

#include <vector>

#include "support/Controls.h"
#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Tasks 1 and 2 with text variants, task 3 with a picture of variants.
Ticket tasks()
{
    Ticket ticket;
    // The picture names are padded to two digits, Q01 to Q10. Variant 2 is right in every task, so
    // applying variant 1 is a wrong answer wherever a test does it.
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Вопрос %1").arg(n),
                             .picture = QStringLiteral("Q%1").arg(n, 2, 10, QLatin1Char('0')),
                             .variants = {QStringLiteral("Ехать прямо"), QStringLiteral("Стоять.")},
                             .rightAnswer = 2});
    // Index 2 is task 3. Its two variant texts stay in place, but with a picture of variants they
    // are not read.
    ticket.tasks[2].variantPicture = QStringLiteral("GVDIR");
    return ticket;
}

// What the screens ask the speaker, in order: "stop" or the parts said.
class RecordingSpeaker final : public Speaker {
public:
    // One call makes one entry, with its parts joined, so a test can tell one reading of three
    // parts from three readings.
    void say(const QStringList& parts) override { log << parts.join(" | "); }
    void stop() override { log << "stop"; }
    // Taking the log also empties it, so the next check sees only the calls made since this one.
    QStringList take() { return std::exchange(log, {}); }
    QStringList log;
};

// The last full stop belongs to the variant's own text; "Ехать прямо" has none and gets none.
const QString kTask1 = "Вопрос 1 | Вариант один из двух. Ехать прямо | Вариант два из двух. Стоять.";
const QString kTask2 = "Вопрос 2 | Вариант один из двух. Ехать прямо | Вариант два из двух. Стоять.";

// Qt keeps the accessible interface it first made for a control, so the
// factory comes before any control is made, as in the program.
struct AccessibleControlsFirst {
    AccessibleControlsFirst() { installAccessibleControls(); }
};

// Base classes are built before members, so the accessible factory is in place before form_ makes
// a control. The order of the members matters too: form_ is given host_, and state_ is given
// form_, ticket_ and result_, so each must come after what it refers to. They are destroyed in
// reverse, so speaker_, whose address form_ receives, outlives the screen.
class ReadAloudTicket : public ::testing::Test, AccessibleControlsFirst {
protected:
    // Call this before anything else in a test. The mode goes in before prepareScreen, and with
    // Off there is no button afterwards. A failed ASSERT here leaves only this function, and the
    // test itself goes on.
    void prepare(ReadAloud mode, int w = 800, int h = 600)
    {
        testAppFolder = builtAppFolder();
        useMonitor(w, h);
        form_.setTicketState(&state_);
        form_.setReadAloud(mode, &speaker_);
        form_.prepareScreen();
        ASSERT_TRUE(host_.errors.empty()) << host_.errors[0].first.toStdString();
    }
    void press(QKeyCombination key) { pressOnTicketScreen(form_, key); }

    FakeScreenHost host_;
    Ticket ticket_ = tasks();
    TicketResult result_;
    RecordingSpeaker speaker_;
    TicketScreen form_{host_};
    TicketState state_{form_, ticket_, result_};
};

void click(QWidget* w)
{
    // A click is a press and a release at the same point. The release carries no held buttons,
    // since Qt gives the state after the event. sendEvent delivers at once, so the log can be read
    // as soon as click returns.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
}

TEST_F(ReadAloudTicket, OnRequestTheKeyAndTheButtonReadAndEveryChangeSilences)
{
    prepare(ReadAloud::OnRequest);
    // Showing a task silences the speaker in this mode, which is the single "stop" in the log.
    state_.startTicket();
    EXPECT_EQ(speaker_.take(), QStringList{"stop"}) << "a task shown is not read unasked";

    press(readAloudKey());
    EXPECT_EQ(speaker_.take(), QStringList{kTask1});
    press(Qt::Key_Down);
    EXPECT_EQ(speaker_.take(), QStringList{"stop"}) << "the next key silences it";
    EXPECT_EQ(state_.selectedVariant(), 1) << "and still does its work";

    click(TicketParts(form_).speakPicture);
    EXPECT_EQ(speaker_.take(), QStringList{kTask1});
    // The Down key above selected variant 1, so Return answers with it instead of skipping. How
    // many times the speaker is stopped on the way is left open, hence contains and not an exact
    // list.
    press(Qt::Key_Return); // applies variant 1
    ASSERT_TRUE(state_.answerShown());
    EXPECT_TRUE(speaker_.take().contains("stop")) << "an answer silences it";

    press(readAloudKey());
    EXPECT_EQ(speaker_.take(), QStringList{"Неправильно. | Верный ответ: 2. Стоять."})
        << "after an answer the key reads its verdict and the right answer in words";
    // The key press silences once, and showing the next task silences again.
    press(Qt::Key_Return); // on to task 2
    EXPECT_EQ(state_.currentTask(), 2);
    EXPECT_EQ(speaker_.take(), (QStringList{"stop", "stop"}));

    state_.showTask(3);
    // Drops what showing the task logged, so that the next check sees the key's reading alone.
    speaker_.take();
    press(readAloudKey());
    EXPECT_EQ(speaker_.take(), QStringList{"Вопрос 3 | Варианты ответа — картинки."});

    form_.pageHidden();
    EXPECT_EQ(speaker_.take(), QStringList{"stop"}) << "leaving the page silences it";
}

TEST_F(ReadAloudTicket, EveryTaskIsReadAsItIsShown)
{
    prepare(ReadAloud::EveryTask);
    // Here showing a task speaks and does not log a "stop" first. After a key press, the one
    // "stop" comes from the key and is followed by the reading.
    state_.startTicket();
    EXPECT_EQ(speaker_.take(), QStringList{kTask1});
    // Nothing is selected yet, so Return skips the task.
    press(Qt::Key_Return); // skips to task 2
    EXPECT_EQ(speaker_.take(), (QStringList{"stop", kTask2}));

    // With a screen reader running there is one voice: the quiz's own waits
    // for the key.
    setScreenReaderRunning(true);
    // The second "stop" stands where the reading of the task would have been.
    press(Qt::Key_Return); // skips to task 3
    EXPECT_EQ(speaker_.take(), (QStringList{"stop", "stop"}));
    press(readAloudKey());
    EXPECT_EQ(speaker_.take(), QStringList{"Вопрос 3 | Варианты ответа — картинки."});
    press(timeLeftKey());
    EXPECT_EQ(speaker_.take(), QStringList{"stop"}) << "the screen reader tells the time";
    // Switched back so that the last check can hear the quiz tell the time in its own voice.
    setScreenReaderRunning(false);
    press(timeLeftKey());
    EXPECT_EQ(speaker_.take(), (QStringList{"stop", "Времени осталось: пятнадцать минут."}));
}

TEST_F(ReadAloudTicket, OffHasNoButtonAndTheKeyDoesNothing)
{
    prepare(ReadAloud::Off);
    EXPECT_EQ(TicketParts(form_).speakPicture, nullptr);
    state_.startTicket();
    press(readAloudKey());
    // Calls to stop are allowed here, so only the question's words are looked for. The selection
    // staying at 0 shows that the key did not act as an arrow key either.
    EXPECT_FALSE(speaker_.take().join("").contains("Вопрос"));
    EXPECT_EQ(state_.selectedVariant(), 0);
}

TEST(ReadAloudButton, StandsLeftOfTheQuestionTextInEveryTier)
{
    // The sizes mix 4:3, 5:4 and 16:9, so a place that is right only for one shape of monitor
    // fails on another.
    const struct { int w, h; } monitors[] = {{800, 600},   {1024, 768},  {1280, 1024},
                                             {1920, 1080}, {2560, 1440}, {3840, 2160}, {1200, 900}};
    for (const auto& m : monitors) {
        SCOPED_TRACE(m.w);
        testAppFolder = builtAppFolder();
        // Every pass sets the monitor first and then builds a new screen, so no geometry is
        // carried over from the size before.
        useMonitor(m.w, m.h);
        FakeScreenHost host;
        RecordingSpeaker speaker;
        TicketScreen screen(host);
        screen.setReadAloud(ReadAloud::OnRequest, &speaker);
        screen.prepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
        const QRect button = TicketParts(screen).speakPicture->geometry(), text = TicketParts(screen).questionLabel->geometry();
        EXPECT_EQ(button.size(), QSize(scaled(40), scaled(40)));
        // QRect::right() is the last column inside the rectangle, so one is added to reach the
        // edge. Unscaled, a button at 10 that is 40 wide has right() 49, and the text starts at 49
        // + 1 + 6 = 56.
        EXPECT_EQ(button.right() + 1 + scaled(6), text.left());
        // The middle of the first line, not of the whole label, so a question of several lines
        // does not pull the button down.
        const int lineMiddle = text.top() + TicketParts(screen).questionLabel->fontMetrics().height() / 2;
        EXPECT_NEAR(button.top() + button.height() / 2, lineMiddle, scaled(8)) << "level with the first line";
        EXPECT_GE(button.left(), testLayout.designX());
        EXPECT_GE(button.top(), m.h / 2 + scaled(3)) << "on the lower half, clear of the upper";
        // Its corners are cut out so that the half's colour shows there.
        const QImage face = TicketParts(screen).speakPicture->image();
        // The corner pixel must be fully transparent and the middle one fully opaque.
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(face.pixel(face.width() / 2, face.height() / 2)), 255);
    }
}

TEST(ReadAloudResults, TheKeyReadsTheTotalsAndTheTime)
{
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    FakeScreenHost host;
    TicketResult ticketResult;
    ResultsScreen finish(host, ticketResult);
    RecordingSpeaker speaker;
    finish.prepareScreen();
    // The screen was given this result by reference, so it is filled in after prepareScreen but
    // before showResults. Eight and two make ten, so no line about unanswered tasks is expected,
    // and 125 seconds are 2 * 60 + 5.
    ticketResult.rightCount = 8;
    ticketResult.wrongCount = 2;
    ticketResult.timeSpent = 125;
    finish.showResults();
    QKeyCombination key = readAloudKey();
    finish.handleKey(key);
    EXPECT_TRUE(speaker.take().isEmpty()) << "without a speaker nothing is said";

    // The results screen takes its speaker after it has been prepared and shown, and the next key
    // already uses it.
    finish.setReadAloud(ReadAloud::OnRequest, &speaker);
    key = readAloudKey();
    finish.handleKey(key);
    EXPECT_EQ(speaker.take(), QStringList{"Восемь правильных ответов. | Две ошибки. | Время: две минуты пять секунд."});
    key = Qt::Key_Down;
    finish.handleKey(key);
    EXPECT_EQ(speaker.take(), QStringList{"stop"});

    // With Off the reading key behaves as Key_Down did above: it silences and says nothing.
    finish.setReadAloud(ReadAloud::Off, &speaker);
    key = readAloudKey();
    finish.handleKey(key);
    EXPECT_EQ(speaker.take(), QStringList{"stop"});
}

struct Accessible {
    QAccessible::Role role;
    QString name;
};

// A control with no accessible interface gives NoRole and "(none)", so the comparison fails with a
// readable message instead of a null pointer being followed.
Accessible Query(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {QAccessible::NoRole, "(none)"};
    return {a->role(), a->text(QAccessible::Name)};
}

// A macro and not a function, so that a failure points at the line of the check and prints the
// control's expression. The do and while make it one statement that takes a semicolon.
#define EXPECT_ACCESSIBLE(widget, r, n)                                                                           \
    do {                                                                                                          \
        const Accessible got = Query(widget);                                                                     \
        EXPECT_EQ(got.role, r) << #widget;                                                                        \
        EXPECT_EQ(got.name, QString(n)) << #widget;                                                               \
    } while (false)

TEST_F(ReadAloudTicket, EveryControlAChildCanUseHasANameAndARole)
{
    prepare(ReadAloud::OnRequest);
    state_.startTicket();
    EXPECT_ACCESSIBLE(TicketParts(form_).speakPicture, QAccessible::Button, "Прочитать вслух");
    EXPECT_ACCESSIBLE(TicketParts(form_).questionButtons[0], QAccessible::Button, "Вопрос 1, текущий");
    EXPECT_ACCESSIBLE(TicketParts(form_).questionButtons[9], QAccessible::Button, "Вопрос 10");
    EXPECT_ACCESSIBLE(TicketParts(form_).variantLabels[0], QAccessible::RadioButton, "Вариант 1 из 2: Ехать прямо");
    // Task 1 has two variants, so the fifth label has no text, and its name is then the bare
    // number without a total.
    EXPECT_ACCESSIBLE(TicketParts(form_).variantLabels[4], QAccessible::RadioButton, "Вариант 5");
    // The zones belong to a picture of variants and count all five places, even while a task with
    // two text variants is shown.
    EXPECT_ACCESSIBLE(TicketParts(form_).variantZones[2], QAccessible::RadioButton, "Вариант 3 из 5, на картинке");
    EXPECT_ACCESSIBLE(TicketParts(form_).applyPicture, QAccessible::Button, "Ответить");
    EXPECT_ACCESSIBLE(TicketParts(form_).skipPicture, QAccessible::Button, "Пропустить");

    // The screen reader presses a button as a click does.
    QAccessibleInterface* speak = QAccessible::queryAccessibleInterface(TicketParts(form_).speakPicture);
    // These two are ASSERT because the action below goes through the same pointer.
    ASSERT_TRUE(speak->actionInterface());
    ASSERT_TRUE(speak->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Clears the "stop" that starting the ticket logged, so the check below sees the action alone.
    speaker_.take();
    speak->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(speaker_.take(), QStringList{kTask1});

    // After an answer the same control that skipped a task leads on to the next one, so its name
    // must change with its work, and change back once the next task is shown.
    state_.selectVariant(2);
    state_.applySelection();
    EXPECT_ACCESSIBLE(TicketParts(form_).skipPicture, QAccessible::Button, "Дальше");
    // Either sign will do: the interface reports the control as invisible, or the widget itself is
    // hidden.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(TicketParts(form_).applyPicture)->state().invisible
                || TicketParts(form_).applyPicture->isHidden());
    state_.continueAfterAnswer();
    EXPECT_ACCESSIBLE(TicketParts(form_).skipPicture, QAccessible::Button, "Пропустить");
}

// A screen reader's view of a control ends with the control: a later control
// at the same address must never get the old view.
TEST(AccessibleControls, LeaveNothingBehindWhenTheTicketScreenGoes)
{
    installAccessibleControls();
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    // Ids are kept and not pointers, because an interface may be gone with its control, while an
    // id can still be looked up and gives null once nothing is registered under it.
    std::vector<QAccessible::Id> ids;
    {
        // The inner block is there to destroy the screen, with its controls, before the ids are
        // looked up again.
        FakeScreenHost host;
        RecordingSpeaker speaker;
        TicketScreen screen(host);
        screen.setReadAloud(ReadAloud::OnRequest, &speaker);
        screen.prepareScreen();
        // The casts give controls of different classes one common type, which a braced list in a
        // for loop needs.
        for (QWidget* control : {static_cast<QWidget*>(TicketParts(screen).applyPicture), static_cast<QWidget*>(TicketParts(screen).skipPicture),
                                 static_cast<QWidget*>(TicketParts(screen).speakPicture), static_cast<QWidget*>(TicketParts(screen).questionButtons[0])})
            ids.push_back(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(control)));
    }
    for (QAccessible::Id id : ids)
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << id;
}

TEST(AccessibleControls, TheMenuAndResultsButtonsAndTheirYesNoLists)
{
    installAccessibleControls();
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    FakeScreenHost host;
    MenuScreen menu(host);
    TicketResult ticketResult;
    ResultsScreen finish(host, ticketResult);
    menu.prepareScreen();
    finish.prepareScreen();
    // Found as a screen reader finds them, by role and name.
    EXPECT_NE(control(menu.page(), QAccessible::Button, "Начать"), nullptr);
    EXPECT_NE(control(menu.page(), QAccessible::Button, "Выход"), nullptr);
    EXPECT_NE(control(menu.page(), QAccessible::List, "Выйти из игры?"), nullptr);
    EXPECT_NE(control(finish.page(), QAccessible::Button, "Заново"), nullptr);
    // Asked for as a YesNoList because the cursor is moved below, and asserted because the pointer
    // is used at once.
    auto* retryList = control<YesNoList>(finish.page(), QAccessible::List, "Начать заново?");
    ASSERT_NE(retryList, nullptr);

    // A list's value is the line under its cursor.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(retryList);
    // Cursor positions count from one. The same interface is asked both times, so its value has to
    // follow the cursor and not be fixed when the interface is made.
    retryList->setCursorPos(1);
    EXPECT_EQ(list->text(QAccessible::Value), "Да");
    retryList->setCursorPos(2);
    EXPECT_EQ(list->text(QAccessible::Value), "Нет");
}

} // namespace
