// What a screen reader meets on the menu, ticket and results screens: where
// the keyboard focus is, what is chosen, and the controls it finds on each
// page.
#include "quiz/ExplanationPlate.h"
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
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/YesNoList.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "support/Controls.h"
#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Qt sends accessibility events only through a platform's bridge, which the
// offscreen platform lacks: these tests check the focus, the states, names
// and actions a bridge reads; the events themselves are heard on the real
// bus by the end-to-end test.
struct AccessibleControlsFirst {
    // A type of its own so that a fixture can hold it as its first member, which installs the
    // controls' accessible interfaces before a screen is built.
    AccessibleControlsFirst() { installAccessibleControls(); }
};

class QuietSpeaker final : public Speaker {
public:
    // The parts are joined with a visible mark, so a test sees where one spoken piece ends and the
    // next begins. A stop goes into the same list and shows its place in the order.
    void say(const QStringList& parts) override { said << parts.join(" | "); }
    void stop() override { said << "stop"; }
    QStringList said;
};

// Shows a page as an active window, as the main window holds it.
void showActive(QWidget* page)
{
    page->resize(testLayout.monitorWidth, testLayout.monitorHeight);
    page->show();
    page->activateWindow();
    // QApplication::focusWidget gives a widget only within the active window, so without this the
    // focus checks would see null. The events are then run so that the activation has taken effect
    // before the first check.
    QApplication::setActiveWindow(page);
    QApplication::processEvents();
}

QAccessibleInterface* a11y(QObject* o)
{
    // Qt owns the interface and keeps it for as long as the object lives, so callers must not
    // delete it.
    return QAccessible::queryAccessibleInterface(o);
}

// The names of what a screen reader finds on the page.
QStringList pageChildren(QWidget* page)
{
    QStringList names;
    QAccessibleInterface* p = a11y(page);
    // Goes through the direct children only, which is the level at which the tests expect the
    // controls.
    for (int i = 0; i < p->childCount(); ++i)
        names << p->child(i)->text(QAccessible::Name);
    return names;
}

Ticket ticketOf()
{
    Ticket ticket;
    // The tasks differ in the number in the question and in the picture's name, which is padded to
    // two digits: Q01 to Q10. The right answer is counted from 1, so 2 is "Стоять", whose label
    // has the index 1.
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Вопрос %1").arg(n),
                             .picture = QStringLiteral("Q%1").arg(n, 2, 10, QLatin1Char('0')),
                             .variants = {QStringLiteral("Ехать прямо"), QStringLiteral("Стоять"), QStringLiteral("Налево")},
                             .rightAnswer = 2,
                             .explanation = QStringLiteral("Жезл поднят вверх.")});
    // Index 2 is task 3. It has no variant texts but one picture for its variants, which the page
    // offers as five zones instead of labels.
    ticket.tasks[2].variantPicture = QStringLiteral("GVDIR");
    ticket.tasks[2].variants = {};
    return ticket;
}

class ScreenReaderTicket : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAppFolder = builtAppFolder();
        useMonitor(800, 600);
        form_.setTicketState(&state_);
        // With OnRequest nothing is read by itself; a test asks for it with F2.
        form_.setReadAloud(ReadAloud::OnRequest, &speaker_);
        form_.prepareScreen();
        ASSERT_TRUE(host_.errors.empty());
        // The state is started after the form has it and is prepared, and the page is shown last,
        // so the first focus is that of a running ticket.
        state_.startTicket();
        showActive(form_.page());
    }
    void TearDown() override { form_.page()->hide(); }
    void press(QKeyCombination key) { pressOnTicketScreen(form_, key); }

    // The order of these members matters. They are built from the top, so the accessible
    // interfaces come before the form and the host before the form that refers to it. The state
    // comes last because it holds the form, the ticket and the result, and it is destroyed first.
    AccessibleControlsFirst accessible_;
    FakeScreenHost host_;
    Ticket ticket_ = ticketOf();
    TicketResult result_;
    QuietSpeaker speaker_;
    TicketScreen form_{host_};
    TicketState state_{form_, ticket_, result_};
};

TEST_F(ScreenReaderTicket, TheFocusGoesFromTheQuestionToTheChosenVariantThenToContinue)
{
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel) << "the question holds it first";
    EXPECT_EQ(a11y(TicketParts(form_).questionLabel)->text(QAccessible::Name), "Задание 1 из 10: Вопрос 1");
    EXPECT_TRUE(a11y(TicketParts(form_).questionLabel)->state().focusable);
    EXPECT_FALSE(a11y(TicketParts(form_).clockPicture)->state().focusable) << "a text that never holds the focus";

    press(Qt::Key_Down);
    // With nothing chosen yet, Down goes to the first variant, and moving there also chooses it.
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[0]);
    QAccessible::State s = a11y(TicketParts(form_).variantLabels[0])->state();
    // Chosen is told both as selected and as checked, as for a radio button.
    EXPECT_TRUE(s.focusable && s.focused && s.selected && s.checked);

    press(Qt::Key_3);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[2]);
    EXPECT_FALSE(a11y(TicketParts(form_).variantLabels[0])->state().selected);
    EXPECT_TRUE(a11y(TicketParts(form_).variantLabels[2])->state().selected);

    press(Qt::Key_Return); // a wrong answer
    ASSERT_TRUE(state_.answerShown());
    // The skip button is also the continue button while the feedback shows, and its name changes
    // to "Дальше". The focus goes there so that the next Return goes on.
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).skipPicture);
    QAccessibleInterface* next = a11y(TicketParts(form_).skipPicture);
    EXPECT_EQ(next->text(QAccessible::Name), "Дальше");
    EXPECT_EQ(next->text(QAccessible::Description), "Неправильно. Верный ответ: 2. Стоять. Жезл поднят вверх.")
        << "the verdict, the right answer in words and the explanation come with the focus";
    EXPECT_EQ(a11y(TicketParts(form_).tipPicture)->text(QAccessible::Name), "Неправильно. Верный ответ отмечен галочкой.");
    EXPECT_EQ(a11y(TicketParts(form_).explanationPlate)->text(QAccessible::Name), "Пояснение: Жезл поднят вверх.");
    // The verdict on a variant goes into its description and leaves its name alone. Variant 2 was
    // right and variant 3 was the one chosen; the others get no verdict.
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[1])->text(QAccessible::Description), "верный ответ");
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[2])->text(QAccessible::Description), "неверный ответ");
    EXPECT_EQ(a11y(TicketParts(form_).questionButtons[0])->text(QAccessible::Name), "Вопрос 1, отвечен неверно");

    press(Qt::Key_Return); // on to task 2
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel);
    EXPECT_EQ(a11y(TicketParts(form_).questionButtons[1])->text(QAccessible::Name), "Вопрос 2, текущий");
    // The labels are used again for the next task, so the verdict of the last one has to be
    // cleared.
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[2])->text(QAccessible::Description), "");
}

// A ticket started again while an answer's feedback shows (the ticket ended
// on it) begins with nothing chosen and the question in focus.
TEST_F(ScreenReaderTicket, ATicketStartedFromTheFeedbackBeginsAfresh)
{
    press(Qt::Key_3);
    press(Qt::Key_Return);
    ASSERT_TRUE(state_.answerShown());
    // The ticket starts again without the feedback being left first, so startTicket itself must
    // clear the choice and move the focus off the continue button.
    state_.startTicket();
    EXPECT_EQ(state_.currentTask(), 1);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel);
    for (QLabel* label : TicketParts(form_).variantLabels)
        EXPECT_FALSE(a11y(label)->state().selected);
}

TEST_F(ScreenReaderTicket, KeysStillReachTheScreenAndTabMovesNothing)
{
    // The focused controls take no key: it goes on to the page's parent, as
    // the main window gets it in the program.
    press(Qt::Key_Down);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to the focused label itself and not through press, which hands keys to the form. A
    // plain widget would answer Tab by moving the focus on, so the label has to leave both the
    // event and the focus alone.
    QApplication::sendEvent(TicketParts(form_).variantLabels[0], &tab);
    EXPECT_FALSE(tab.isAccepted());
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[0]);
}

// A window that shows the ticket page beside its own controls (a preview)
// keeps the focus where its user put it.
TEST_F(ScreenReaderTicket, TheFocusIsNotTakenFromControlsOutsideThePage)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    form_.page()->setParent(&window);
    form_.page()->move(0, 40);
    window.resize(900, 700);
    showActive(&window);
    // Giving a widget a new parent hides it, so the page has to be shown again inside the window.
    form_.page()->show();
    edit->setFocus();
    press(Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(a11y(TicketParts(form_).variantLabels[1])->state().selected) << "the choice is still told";
    // The page is taken out before the window is destroyed. Left inside, it would be deleted with
    // the window, while the form and TearDown still use it.
    form_.page()->setParent(nullptr);
}

TEST_F(ScreenReaderTicket, OnlyTheControlsOnViewAreInTheTree)
{
    const QStringList text = pageChildren(form_.page());
    for (const char* name : {"Вариант 1 из 3: Ехать прямо", "Вариант 3 из 3: Налево", "Ответить", "Пропустить",
                             "Прочитать вслух", "Вопрос 1, текущий", "Вопрос 10", "Осталось времени: 15:00"})
        EXPECT_TRUE(text.contains(name)) << name << "\n" << text.join('\n').toStdString();
    for (const QString& name : text) {
        // The task has three variants, so lines for a fourth or fifth would be controls left over
        // from the layout, which a screen reader must not find.
        EXPECT_FALSE(name.startsWith("Вариант 4") || name.startsWith("Вариант 5")) << "no phantom line: " << name.toStdString();
        EXPECT_FALSE(name.contains("на картинке")) << name.toStdString();
        EXPECT_FALSE(name.isEmpty()) << "nothing nameless: pictures and panels stay out";
    }

    state_.showTask(3); // picture variants
    const QStringList pictures = pageChildren(form_.page());
    EXPECT_TRUE(pictures.contains("Вариант 5 из 5, на картинке"));
    // The text lines must be out of the tree while the pictures stand in for them, so a variant
    // with a plain text name is wrong here.
    for (const QString& name : pictures)
        EXPECT_FALSE(name.startsWith("Вариант") && !name.contains("на картинке")) << name.toStdString();
    // A ticket that says what its pictures show: the variants say it too.
    ticket_.tasks[2].variantDescriptions = {"только прямо", "", "прямо и направо", "", ""};
    // The descriptions were changed while task 3 was on view. Going to another task and back makes
    // the page build its names anew.
    state_.showTask(4);
    state_.showTask(3);
    const QStringList described = pageChildren(form_.page());
    EXPECT_TRUE(described.contains("Вариант 1 из 5: только прямо"));
    // An empty description falls back to the wording for a picture that has none, variant by
    // variant.
    EXPECT_TRUE(described.contains("Вариант 2 из 5, на картинке"));
    EXPECT_TRUE(described.contains("Вариант 3 из 5: прямо и направо"));
    press(Qt::Key_4);
    // For picture variants the focus goes to the zones over the picture, counted from 0, so key 4
    // is zone 3.
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantZones[3]);
    EXPECT_TRUE(a11y(TicketParts(form_).variantZones[3])->state().selected);
    EXPECT_EQ(a11y(TicketParts(form_).variantZones[3])->role(), QAccessible::RadioButton);
}

TEST_F(ScreenReaderTicket, AVariantCanBeChosenAndAnsweredThroughTheScreenReader)
{
    QAccessibleActionInterface* choose = a11y(TicketParts(form_).variantLabels[1])->actionInterface();
    ASSERT_TRUE(choose);
    // The press does what a click on the variant does: it chooses but does not answer. Answering
    // takes the separate press on Apply below.
    choose->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(state_.selectedVariant(), 2);
    a11y(TicketParts(form_).applyPicture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(state_.answerShown());
    // A right answer is told as the verdict and the explanation, without naming the right variant
    // again.
    EXPECT_EQ(a11y(TicketParts(form_).skipPicture)->text(QAccessible::Description), "Правильно! Жезл поднят вверх.");
}

TEST_F(ScreenReaderTicket, ReadingAloudTellsTheFeedbackAndAClickSilencesIt)
{
    press(Qt::Key_F2);
    // takeLast removes the entry, so the later checks cannot pass on a text from an earlier step.
    ASSERT_EQ(speaker_.said.takeLast(),
              "Вопрос 1 | Вариант один из трёх. Ехать прямо | Вариант два из трёх. Стоять | Вариант три из трёх. Налево");
    a11y(TicketParts(form_).variantLabels[1])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(speaker_.said.takeLast(), "stop") << "a choice by the mouse silences it";
    // Answers with variant 2, chosen just before. From then on F2 reads the verdict in place of
    // the question.
    press(Qt::Key_Return);
    press(Qt::Key_F2);
    EXPECT_EQ(speaker_.said.takeLast(), "Правильно! | Жезл поднят вверх.") << "after an answer: the verdict";

    // Read at once when every task is read.
    form_.setReadAloud(ReadAloud::EveryTask, &speaker_);
    press(Qt::Key_Return);
    // Drops what was read when task 2 came up, so that the last entry can come only from the steps
    // below, where F2 is not pressed.
    speaker_.said.clear();
    press(Qt::Key_1);
    press(Qt::Key_Return);
    EXPECT_EQ(speaker_.said.last(), "Неправильно. | Верный ответ: 2. Стоять. | Жезл поднят вверх.");
}

// The announcements a screen reader is given where the focus stays: the
// notification on the page, its name the words.
QString announced(QWidget* page)
{
    auto* notice = page->findChild<QWidget*>("announcement", Qt::FindDirectChildrenOnly);
    // The notification may still hold old words after it is hidden, so a hidden one counts as
    // nothing told, the same as one that was not made yet.
    if (!notice || notice->isHidden())
        return {};
    return a11y(notice)->text(QAccessible::Name);
}

// A skip leaves the focus on the question: the next task is told, a task
// come back to says it was skipped, and the only task left says so when a
// skip keeps it on screen.
TEST_F(ScreenReaderTicket, EveryChangeOfTaskIsTold)
{
    // From an answer's feedback the focus comes to the question: that is
    // told, and nothing more.
    press(Qt::Key_3);
    press(Qt::Key_Return);
    // While the feedback shows, Down only moves the focus to a variant, so the Return after it
    // still goes on to the next task. The focus then comes back to the question from elsewhere,
    // which a screen reader tells by itself, and an announcement would say it twice.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_EQ(state_.currentTask(), 2);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel);
    EXPECT_EQ(announced(form_.page()), "");
    state_.startTicket();

    ticket_.tasks[1].pictureDescription = QStringLiteral("Регулировщик стоит лицом к нам");
    // Return with nothing chosen skips. The focus was on the question and stays there, so no
    // change of focus tells of the new task and an announcement has to.
    press(Qt::Key_Return); // skip: task 2
    ASSERT_EQ(state_.currentTask(), 2);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel);
    EXPECT_EQ(announced(form_.page()), "Задание 2 из 10: Вопрос 2 На картинке: Регулировщик стоит лицом к нам");
    EXPECT_EQ(a11y(TicketParts(form_).questionLabel)->text(QAccessible::Name),
              "Задание 2 из 10: Вопрос 2 На картинке: Регулировщик стоит лицом к нам")
        << "the picture's words with the question, as the focus tells it";
    // Task 1 was skipped by the Return above, and coming back to it adds that to its words.
    state_.questionButtonClick(1);
    EXPECT_EQ(announced(form_.page()), "Задание 1 из 10, пропущенное: Вопрос 1");
    EXPECT_EQ(a11y(TicketParts(form_).questionLabel)->text(QAccessible::Name), "Задание 1 из 10, пропущенное: Вопрос 1");

    // Nine answered; the tenth is the only one open.
    for (int n = 1; n <= 9; ++n) {
        // Each task is opened by its number, so the loop does not depend on where continuing
        // leads. With nine answered right, the last step can go only to task 10.
        state_.showTask(n);
        state_.selectVariant(2);
        state_.applyAnswer();
        state_.continueAfterAnswer();
    }
    ASSERT_EQ(state_.currentTask(), 10);
    // Hidden by the test so that the words checked below must come from the skip and cannot be
    // left over from before.
    form_.page()->findChild<QWidget*>("announcement")->hide();
    press(Qt::Key_Return); // a skip that stays
    EXPECT_EQ(state_.currentTask(), 10);
    EXPECT_EQ(announced(form_.page()), "Задание 10 из 10, последнее без ответа: Вопрос 10");
}

// After an answer the arrows read the variants with their verdicts and
// change nothing; the time key and the clock's warnings are told.
TEST_F(ScreenReaderTicket, AfterAnAnswerTheArrowsReadTheVariants)
{
    press(Qt::Key_3);
    press(Qt::Key_Return);
    ASSERT_TRUE(state_.answerShown());
    // The focus stands on the continue button after an answer. Down goes from it to the first
    // variant, and Up from the first variant goes back to it.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[0]);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[1]);
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[1])->text(QAccessible::Description), "верный ответ");
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).skipPicture) << "round to the continue button";
    EXPECT_TRUE(state_.answerShown());
    // The arrows have passed over variants 1 and 2 since the answer, and before it they would have
    // chosen them.
    EXPECT_EQ(result_.task(1).chosen, 3) << "the answer stays";

    press(Qt::Key_F3);
    EXPECT_EQ(announced(form_.page()), "Времени осталось: пятнадцать минут.");
    // The clock is moved by calling its step directly, so no real time passes. From 900 seconds,
    // 600 steps leave 300, which is five minutes; 240 more leave 60, and the last 60 leave none.
    for (int s = 0; s < 600; ++s)
        state_.timeLimitSecondPassed();
    EXPECT_EQ(announced(form_.page()), "Времени осталось: пять минут.");
    for (int s = 0; s < 240; ++s)
        state_.timeLimitSecondPassed();
    EXPECT_EQ(announced(form_.page()), "Времени осталось: одна минута.");
    for (int s = 0; s < 60; ++s)
        state_.timeLimitSecondPassed();
    EXPECT_EQ(announced(form_.page()), "Время вышло.");
}

// Escape asks first while a screen reader runs; without one it leaves at
// once, as it always has.
TEST_F(ScreenReaderTicket, EscapeAsksFirstWhileAScreenReaderRuns)
{
    int menuShown = 0;
    TicketHooks hooks;
    hooks.showMenuPage = [&] { ++menuShown; };
    // A second state on the same form, ticket and result, because the hooks are handed over when a
    // state is built and the fixture's state has none. The form must point to it before the ticket
    // starts.
    TicketState state{form_, ticket_, result_, hooks};
    form_.setTicketState(&state);
    state.startTicket();
    // The setting lies outside the form and the state, so it is switched off again below and does
    // not stay on for later tests.
    setScreenReaderRunning(true);
    press(Qt::Key_Escape);
    QWidget* list = control(form_.page(), QAccessible::List, "Закончить билет?");
    ASSERT_NE(list, nullptr) << "the question is asked";
    EXPECT_EQ(menuShown, 0);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // The question opens on "Да", so one Down is needed to say no. The ticket then goes on with
    // the focus back on the question.
    press(Qt::Key_Down);
    press(Qt::Key_Return); // "Нет"
    EXPECT_EQ(menuShown, 0);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel);
    // Asked again after a no, the list must begin on "Да" once more, so Return alone leaves.
    press(Qt::Key_Escape);
    press(Qt::Key_Return); // "Да"
    EXPECT_EQ(menuShown, 1);

    setScreenReaderRunning(false);
    // The yes above ended the ticket, so a new one is started to leave without being asked.
    state.startTicket();
    press(Qt::Key_Escape);
    EXPECT_EQ(menuShown, 2) << "no screen reader: Escape leaves at once";
    // The local state ends with this test while the form lives on in the fixture, so the form gets
    // the fixture's state back instead of a pointer to a destroyed one.
    form_.setTicketState(&state_);
}

// Tab and Shift+Tab reach every control a mouse can, with a ring on view;
// Enter or Space uses it.
TEST_F(ScreenReaderTicket, TabReachesEveryControlWithARing)
{
    QWidget* ring = form_.page()->findChild<QWidget*>("focusRing");
    ASSERT_NE(ring, nullptr);
    // The ring belongs to Tab: it is not on view until the first press and goes away once a
    // control is used.
    EXPECT_TRUE(ring->isHidden());
    QList<QWidget*> reached;
    // One round has 15 stops: ten question buttons, the speak button, three variants and skip. The
    // last of them, index 14, is skip; with Apply in the round it would not be.
    for (int i = 0; i < 15; ++i) {
        press(Qt::Key_Tab);
        reached << QApplication::focusWidget();
        EXPECT_FALSE(ring->isHidden());
        EXPECT_TRUE(ring->geometry().contains(QApplication::focusWidget()->geometry()));
    }
    for (QWidget* w : {static_cast<QWidget*>(TicketParts(form_).questionButtons[0]),
                       static_cast<QWidget*>(TicketParts(form_).questionButtons[9]),
                       static_cast<QWidget*>(TicketParts(form_).speakPicture),
                       static_cast<QWidget*>(TicketParts(form_).variantLabels[2]),
                       static_cast<QWidget*>(TicketParts(form_).skipPicture)})
        EXPECT_TRUE(reached.contains(w)) << w->objectName().toStdString();
    EXPECT_EQ(reached.at(14), TicketParts(form_).skipPicture) << "Apply is left out until a variant is chosen";
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionButtons[0]) << "and round again";
    // From question button 1, back over the start of the round: the first press reaches skip and
    // the second the last variant.
    press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[2]);
    press(Qt::Key_Space);
    EXPECT_EQ(state_.selectedVariant(), 3);
    EXPECT_TRUE(ring->isHidden());
    // Four steps back from variant 3 go over variants 2 and 1 and the speak button to question
    // button 10.
    for (int i = 0; i < 4; ++i)
        press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab)); // back to question button 10
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionButtons[9]);
    press(Qt::Key_Return);
    EXPECT_EQ(state_.currentTask(), 10) << "Enter on a question button opens its task";
}

TEST(ScreenReaderYesNo, TheLinesAreItemsWithSelectionFocusAndAPress)
{
    AccessibleControlsFirst accessible;
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    FakeScreenHost host;
    MenuScreen menu(host);
    menu.prepareScreen();
    showActive(menu.page());
    QWidget* start = control(menu.page(), QAccessible::Button, "Начать");
    // The list exists and can be found while the question is still closed; opening it shows it and
    // gives it the focus.
    QWidget* quitList = control(menu.page(), QAccessible::List, "Выйти из игры?");
    ASSERT_NE(quitList, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), start);

    menu.handleKey(Qt::Key_Escape);
    // The panel does not have to open within handleKey, so the events are run until it is open or
    // its list has the focus.
    while (QApplication::focusWidget() != quitList && !menu.quitPanelOpen())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    // The key is released only once the panel is up, as it would be by a user who holds it a
    // moment, and the release must not close the panel.
    menu.keyUp(Qt::Key_Escape);
    ASSERT_TRUE(menu.quitPanelOpen());
    EXPECT_EQ(QApplication::focusWidget(), quitList);

    QAccessibleInterface* list = a11y(quitList);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Да");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Нет");
    EXPECT_EQ(list->child(1)->role(), QAccessible::ListItem);
    // Going down to a line and back up from it must agree, because a screen reader walks the tree
    // in both directions.
    EXPECT_EQ(list->indexOfChild(list->child(1)), 1);
    EXPECT_EQ(list->child(1)->parent(), list);
    EXPECT_TRUE(list->child(0)->state().selected && list->child(0)->state().focused);

    // For Qt the list widget holds the focus; the lines are items inside it. The list has to name
    // its chosen line as the focused child, or a screen reader would not tell which line is
    // current.
    EXPECT_EQ(list->focusChild(), list->child(0)) << "the focus is on the line \"Да\"";

    menu.handleKey(Qt::Key_Down);
    EXPECT_TRUE(list->child(1)->state().selected && list->child(1)->state().focused);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_EQ(list->focusChild(), list->child(1));

    // Pressing "Нет" answers it: the question closes, the focus goes back.
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(menu.quitPanelOpen());
    // The focus goes back to the button that had it before the question opened.
    EXPECT_EQ(QApplication::focusWidget(), start);
    menu.page()->hide();
}

TEST(ScreenReaderResults, EveryRowTotalsAndTimeInWords)
{
    AccessibleControlsFirst accessible;
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    FakeScreenHost host;
    TicketResult result;
    ResultsScreen finish(host, result);
    finish.prepareScreen();
    // The fields are whether it was answered, the variant chosen, the right one, and whether that
    // was correct. Task 2 is left untouched to give a row without an answer.
    result.task(1) = {true, 1, 1, true};
    result.task(3) = {true, 1, 2, false};
    // The totals are set by hand and have to agree with the two rows. Ten tasks less one right and
    // one wrong leave the eight without an answer named below.
    result.rightCount = 1;
    result.wrongCount = 1;
    // 61 seconds make one minute and one second, which needs the singular of both words; the
    // counts of one above do the same for the answers and errors.
    result.timeSpent = 61;
    finish.showResults();
    showActive(finish.page());

    const QStringList text = pageChildren(finish.page());
    const QStringList expected{"Задание 1: твой ответ 1, верный 1, верно",
                               "Задание 2: нет ответа",
                               "Задание 3: твой ответ 1, верный 2, неверно",
                               "Один правильный ответ.",
                               "Одна ошибка. Без ответа: восемь вопросов.",
                               "Время: одна минута одна секунда.",
                               "Заново"};
    for (const QString& name : expected)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.join('\n').toStdString();
    // contains compares whole strings here, so this looks for a child named just "1", not for the
    // digit inside the sentences.
    EXPECT_FALSE(text.contains("1")) << "the table's bare numbers stay out";
    QWidget* retry = control(finish.page(), QAccessible::Button, "Заново");
    QWidget* retryList = control(finish.page(), QAccessible::List, "Начать заново?");
    ASSERT_NE(retryList, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), retry);
    // The button has the focus when the page opens, so its description carries the totals and the
    // time and they are told at once.
    EXPECT_EQ(a11y(retry)->text(QAccessible::Description),
              "Один правильный ответ. Одна ошибка. Без ответа: восемь вопросов. Время: одна минута одна секунда.");
    // With the question closed the arrows go along the rows in words.
    finish.handleKey(Qt::Key_Down);
    EXPECT_EQ(a11y(QApplication::focusWidget())->text(QAccessible::Name), "Задание 1: твой ответ 1, верный 1, верно");
    finish.handleKey(Qt::Key_Down);
    EXPECT_EQ(a11y(QApplication::focusWidget())->text(QAccessible::Name), "Задание 2: нет ответа");
    // Two steps up from the second row lead over the first back to the button, and moving about
    // must not open the question.
    finish.handleKey(Qt::Key_Up);
    finish.handleKey(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), retry);
    EXPECT_FALSE(finish.retryPanelOpen());

    finish.handleKey(Qt::Key_Return);
    // The button flashes before the question opens, so the events are run until that is over.
    while (finish.flashing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_EQ(QApplication::focusWidget(), retryList) << "the question takes the focus as it opens";
    finish.page()->hide();
}

} // namespace
