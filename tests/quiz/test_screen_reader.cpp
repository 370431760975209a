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
    AccessibleControlsFirst() { installAccessibleControls(); }
};

class QuietSpeaker final : public Speaker {
public:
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
    QApplication::setActiveWindow(page);
    QApplication::processEvents();
}

QAccessibleInterface* a11y(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// The names of what a screen reader finds on the page.
QStringList pageChildren(QWidget* page)
{
    QStringList names;
    QAccessibleInterface* p = a11y(page);
    for (int i = 0; i < p->childCount(); ++i)
        names << p->child(i)->text(QAccessible::Name);
    return names;
}

Ticket ticketOf()
{
    Ticket ticket;
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Вопрос %1").arg(n),
                             .picture = QStringLiteral("Q%1").arg(n, 2, 10, QLatin1Char('0')),
                             .variants = {QStringLiteral("Ехать прямо"), QStringLiteral("Стоять"), QStringLiteral("Налево")},
                             .rightAnswer = 2,
                             .explanation = QStringLiteral("Жезл поднят вверх.")});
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
        form_.setReadAloud(ReadAloud::OnRequest, &speaker_);
        form_.prepareScreen();
        ASSERT_TRUE(host_.errors.empty());
        state_.startTicket();
        showActive(form_.page());
    }
    void TearDown() override { form_.page()->hide(); }
    void press(QKeyCombination key) { pressOnTicketScreen(form_, key); }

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
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[0]);
    QAccessible::State s = a11y(TicketParts(form_).variantLabels[0])->state();
    EXPECT_TRUE(s.focusable && s.focused && s.selected && s.checked);

    press(Qt::Key_3);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantLabels[2]);
    EXPECT_FALSE(a11y(TicketParts(form_).variantLabels[0])->state().selected);
    EXPECT_TRUE(a11y(TicketParts(form_).variantLabels[2])->state().selected);

    press(Qt::Key_Return); // a wrong answer
    ASSERT_TRUE(state_.answerShown());
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).skipPicture);
    QAccessibleInterface* next = a11y(TicketParts(form_).skipPicture);
    EXPECT_EQ(next->text(QAccessible::Name), "Дальше");
    EXPECT_EQ(next->text(QAccessible::Description), "Неправильно. Верный ответ отмечен галочкой. Жезл поднят вверх.")
        << "the verdict and the explanation come with the focus";
    EXPECT_EQ(a11y(TicketParts(form_).tipPicture)->text(QAccessible::Name), "Неправильно. Верный ответ отмечен галочкой.");
    EXPECT_EQ(a11y(TicketParts(form_).explanationPlate)->text(QAccessible::Name), "Пояснение: Жезл поднят вверх.");
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[1])->text(QAccessible::Description), "верный ответ");
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[2])->text(QAccessible::Description), "неверный ответ");
    EXPECT_EQ(a11y(TicketParts(form_).questionButtons[0])->text(QAccessible::Name), "Вопрос 1, отвечен неверно");

    press(Qt::Key_Return); // on to task 2
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).questionLabel);
    EXPECT_EQ(a11y(TicketParts(form_).questionButtons[1])->text(QAccessible::Name), "Вопрос 2, текущий");
    EXPECT_EQ(a11y(TicketParts(form_).variantLabels[2])->text(QAccessible::Description), "");
}

// A ticket started again while an answer's feedback shows (the ticket ended
// on it) begins with nothing chosen and the question in focus.
TEST_F(ScreenReaderTicket, ATicketStartedFromTheFeedbackBeginsAfresh)
{
    press(Qt::Key_3);
    press(Qt::Key_Return);
    ASSERT_TRUE(state_.answerShown());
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
    form_.page()->show();
    edit->setFocus();
    press(Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(a11y(TicketParts(form_).variantLabels[1])->state().selected) << "the choice is still told";
    form_.page()->setParent(nullptr);
}

TEST_F(ScreenReaderTicket, OnlyTheControlsOnViewAreInTheTree)
{
    const QStringList text = pageChildren(form_.page());
    for (const char* name : {"Вариант 1: 1. Ехать прямо.", "Вариант 3: 3. Налево.", "Ответить", "Пропустить",
                             "Прочитать вслух", "Вопрос 1, текущий", "Вопрос 10", "Осталось времени: 15:00"})
        EXPECT_TRUE(text.contains(name)) << name << "\n" << text.join('\n').toStdString();
    for (const QString& name : text) {
        EXPECT_FALSE(name.startsWith("Вариант 4") || name.startsWith("Вариант 5")) << "no phantom line: " << name.toStdString();
        EXPECT_FALSE(name.contains("на картинке")) << name.toStdString();
        EXPECT_FALSE(name.isEmpty()) << "nothing nameless: pictures and panels stay out";
    }

    state_.showTask(3); // picture variants
    const QStringList pictures = pageChildren(form_.page());
    EXPECT_TRUE(pictures.contains("Вариант 5 на картинке"));
    for (const QString& name : pictures)
        EXPECT_FALSE(name.startsWith("Вариант") && !name.contains("на картинке")) << name.toStdString();
    // A ticket that says what its pictures show: the variants say it too.
    ticket_.tasks[2].variantDescriptions = {"только прямо", "", "прямо и направо", "", ""};
    state_.showTask(4);
    state_.showTask(3);
    const QStringList described = pageChildren(form_.page());
    EXPECT_TRUE(described.contains("Вариант 1: только прямо"));
    EXPECT_TRUE(described.contains("Вариант 2 на картинке"));
    EXPECT_TRUE(described.contains("Вариант 3: прямо и направо"));
    press(Qt::Key_4);
    EXPECT_EQ(QApplication::focusWidget(), TicketParts(form_).variantZones[3]);
    EXPECT_TRUE(a11y(TicketParts(form_).variantZones[3])->state().selected);
    EXPECT_EQ(a11y(TicketParts(form_).variantZones[3])->role(), QAccessible::RadioButton);
}

TEST_F(ScreenReaderTicket, AVariantCanBeChosenAndAnsweredThroughTheScreenReader)
{
    QAccessibleActionInterface* choose = a11y(TicketParts(form_).variantLabels[1])->actionInterface();
    ASSERT_TRUE(choose);
    choose->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(state_.selectedVariant(), 2);
    a11y(TicketParts(form_).applyPicture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(state_.answerShown());
    EXPECT_EQ(a11y(TicketParts(form_).skipPicture)->text(QAccessible::Description), "Правильно! Жезл поднят вверх.");
}

TEST_F(ScreenReaderTicket, ReadingAloudTellsTheFeedbackAndAClickSilencesIt)
{
    press(Qt::Key_F2);
    ASSERT_EQ(speaker_.said.takeLast(), "Вопрос 1 | Один. Ехать прямо | Два. Стоять | Три. Налево");
    a11y(TicketParts(form_).variantLabels[1])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(speaker_.said.takeLast(), "stop") << "a choice by the mouse silences it";
    press(Qt::Key_Return);
    press(Qt::Key_F2);
    EXPECT_EQ(speaker_.said.takeLast(), "Правильно! | Жезл поднят вверх.") << "after an answer: the verdict";

    // Read at once when every task is read.
    form_.setReadAloud(ReadAloud::EveryTask, &speaker_);
    press(Qt::Key_Return);
    speaker_.said.clear();
    press(Qt::Key_1);
    press(Qt::Key_Return);
    EXPECT_EQ(speaker_.said.last(), "Неправильно. Верный ответ отмечен галочкой. | Жезл поднят вверх.");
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
    QWidget* quitList = control(menu.page(), QAccessible::List, "Выйти из игры?");
    ASSERT_NE(quitList, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), start);

    menu.handleKey(Qt::Key_Escape);
    while (QApplication::focusWidget() != quitList && !menu.quitPanelOpen())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    menu.keyUp(Qt::Key_Escape);
    ASSERT_TRUE(menu.quitPanelOpen());
    EXPECT_EQ(QApplication::focusWidget(), quitList);

    QAccessibleInterface* list = a11y(quitList);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Да");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Нет");
    EXPECT_EQ(list->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->indexOfChild(list->child(1)), 1);
    EXPECT_EQ(list->child(1)->parent(), list);
    EXPECT_TRUE(list->child(0)->state().selected && list->child(0)->state().focused);

    EXPECT_EQ(list->focusChild(), list->child(0)) << "the focus is on the line \"Да\"";

    menu.handleKey(Qt::Key_Down);
    EXPECT_TRUE(list->child(1)->state().selected && list->child(1)->state().focused);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_EQ(list->focusChild(), list->child(1));

    // Pressing "Нет" answers it: the question closes, the focus goes back.
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(menu.quitPanelOpen());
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
    result.task(1) = {true, 1, 1, true};
    result.task(3) = {true, 1, 2, false};
    result.rightCount = 1;
    result.wrongCount = 1;
    result.timeSpent = 61;
    finish.showResults();
    showActive(finish.page());

    const QStringList text = pageChildren(finish.page());
    const QStringList expected{"Задание 1: твой ответ 1, верный 1, верно",
                               "Задание 2: нет ответа",
                               "Задание 3: твой ответ 1, верный 2, неверно",
                               "Один правильный ответ.",
                               "Одна ошибка.",
                               "Время: одна минута одна секунда.",
                               "Заново"};
    for (const QString& name : expected)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.join('\n').toStdString();
    EXPECT_FALSE(text.contains("1")) << "the table's bare numbers stay out";
    QWidget* retry = control(finish.page(), QAccessible::Button, "Заново");
    QWidget* retryList = control(finish.page(), QAccessible::List, "Начать заново?");
    ASSERT_NE(retryList, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), retry);
    EXPECT_EQ(a11y(retry)->text(QAccessible::Description),
              "Один правильный ответ. Одна ошибка. Время: одна минута одна секунда.");

    finish.handleKey(Qt::Key_Return);
    while (finish.flashing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_EQ(QApplication::focusWidget(), retryList) << "the question takes the focus as it opens";
    finish.page()->hide();
}

} // namespace
