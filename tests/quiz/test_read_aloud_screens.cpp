#include "quiz/FinishTab_U.h"
#include "quiz/ReadAloudText.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketState.h"
#include "quiz/TicketTab_U.h"
#include "shell/MenuTab_U.h"
#include "sound/Speaker.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/YesNoList.h"
#include "toolkit/VirtualKeys.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>

#include <vector>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

namespace {

// Tasks 1 and 2 with text variants, task 3 with a picture of variants.
dorvela::Ticket Tasks()
{
    dorvela::Ticket ticket;
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Вопрос %1").arg(n),
                             .picture = QStringLiteral("Q%1").arg(n, 2, 10, QLatin1Char('0')),
                             .variants = {QStringLiteral("Ехать прямо"), QStringLiteral("Стоять.")},
                             .rightAnswer = 2});
    ticket.tasks[2].variantPicture = QStringLiteral("GVDIR");
    return ticket;
}

// What the screens ask the speaker, in order: "stop" or the parts said.
class RecordingSpeaker final : public TSpeaker {
public:
    void Say(const QStringList& parts) override { log << parts.join(" | "); }
    void Stop() override { log << "stop"; }
    QStringList Take() { return std::exchange(log, {}); }
    QStringList log;
};

const QString kTask1 = "Вопрос 1 | Один. Ехать прямо | Два. Стоять.";
const QString kTask2 = "Вопрос 2 | Один. Ехать прямо | Два. Стоять.";

// Qt keeps the accessible interface it first made for a control, so the
// factory comes before any control is made, as in the program.
struct AccessibleControlsFirst {
    AccessibleControlsFirst() { InstallAccessibleControls(); }
};

class ReadAloudTicket : public ::testing::Test, AccessibleControlsFirst {
protected:
    void Prepare(TReadAloud mode, int w = 800, int h = 600)
    {
        AppFolder = BuiltAppFolder();
        UseMonitor(w, h);
        KeyReleased = 1;
        form.SetTicketState(&state);
        form.SetReadAloud(mode, &speaker);
        form.PrepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
    }
    void Press(uint16_t key)
    {
        form.handleKey(key);
        while (form.Flashing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        form.keyUp(key);
    }

    FakeScreenHost host;
    dorvela::Ticket ticket = Tasks();
    TTicketResult result;
    RecordingSpeaker speaker;
    TFormTicket form{host};
    TTicketState state{form, ticket, result};
};

void Click(QWidget* w)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
}

TEST_F(ReadAloudTicket, OnRequestTheKeyAndTheButtonReadAndEveryChangeSilences)
{
    Prepare(TReadAloud::OnRequest);
    state.StartTicket();
    EXPECT_EQ(speaker.Take(), QStringList{"stop"}) << "a task shown is not read unasked";

    Press(ReadAloudKey());
    EXPECT_EQ(speaker.Take(), QStringList{kTask1});
    Press(vk::Down);
    EXPECT_EQ(speaker.Take(), QStringList{"stop"}) << "the next key silences it";
    EXPECT_EQ(state.SelectedVariant(), 1) << "and still does its work";

    Click(form.ImageMouse_Speak);
    EXPECT_EQ(speaker.Take(), QStringList{kTask1});
    Press(vk::Return); // applies variant 1
    ASSERT_TRUE(state.AnswerShown());
    EXPECT_TRUE(speaker.Take().contains("stop")) << "an answer silences it";

    Press(ReadAloudKey());
    EXPECT_EQ(speaker.Take(), QStringList{kTask1}) << "the feedback's task can still be heard";
    Press(vk::Return); // on to task 2
    EXPECT_EQ(state.CurrentTask(), 2);
    EXPECT_EQ(speaker.Take(), (QStringList{"stop", "stop"}));

    state.ShowTask(3);
    speaker.Take();
    Press(ReadAloudKey());
    EXPECT_EQ(speaker.Take(), QStringList{"Вопрос 3 | Варианты ответа — картинки."});

    form.pageHidden();
    EXPECT_EQ(speaker.Take(), QStringList{"stop"}) << "leaving the page silences it";
}

TEST_F(ReadAloudTicket, EveryTaskIsReadAsItIsShown)
{
    Prepare(TReadAloud::EveryTask);
    state.StartTicket();
    EXPECT_EQ(speaker.Take(), QStringList{kTask1});
    Press(vk::Return); // skips to task 2
    EXPECT_EQ(speaker.Take(), (QStringList{"stop", kTask2}));
}

TEST_F(ReadAloudTicket, OffHasNoButtonAndTheKeyDoesNothing)
{
    Prepare(TReadAloud::Off);
    EXPECT_EQ(form.ImageMouse_Speak, nullptr);
    state.StartTicket();
    Press(ReadAloudKey());
    EXPECT_FALSE(speaker.Take().join("").contains("Вопрос"));
    EXPECT_EQ(state.SelectedVariant(), 0);
}

TEST(ReadAloudButton, StandsLeftOfTheQuestionTextInEveryTier)
{
    const struct { int w, h; } monitors[] = {{800, 600},   {1024, 768},  {1280, 1024},
                                             {1920, 1080}, {2560, 1440}, {3840, 2160}, {1200, 900}};
    for (const auto& m : monitors) {
        SCOPED_TRACE(m.w);
        AppFolder = BuiltAppFolder();
        UseMonitor(m.w, m.h);
        FakeScreenHost host;
        RecordingSpeaker speaker;
        TFormTicket form(host);
        form.SetReadAloud(TReadAloud::OnRequest, &speaker);
        form.PrepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
        const QRect button = form.ImageMouse_Speak->geometry(), text = form.LQ->geometry();
        EXPECT_EQ(button.size(), QSize(Scaled(40), Scaled(40)));
        EXPECT_EQ(button.right() + 1 + Scaled(6), text.left());
        const int lineMiddle = text.top() + form.LQ->fontMetrics().height() / 2;
        EXPECT_NEAR(button.top() + button.height() / 2, lineMiddle, Scaled(8)) << "level with the first line";
        EXPECT_GE(button.left(), ScreenLayout.DesignX());
        EXPECT_GE(button.top(), m.h / 2 + Scaled(3)) << "on the lower half, clear of the upper";
        // Its corners are cut out so that the half's colour shows there.
        const QImage face = form.ImageMouse_Speak->Image();
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(face.pixel(face.width() / 2, face.height() / 2)), 255);
    }
}

TEST(ReadAloudResults, TheKeyReadsTheTotalsAndTheTime)
{
    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    FakeScreenHost host;
    TFormFinish finish(host);
    RecordingSpeaker speaker;
    finish.PrepareScreen();
    TicketResult = {};
    TicketResult.RightCount = 8;
    TicketResult.WrongCount = 2;
    TicketResult.TimeSpent = 125;
    finish.ShowResults();
    uint16_t key = ReadAloudKey();
    finish.handleKey(key);
    EXPECT_TRUE(speaker.Take().isEmpty()) << "without a speaker nothing is said";

    finish.SetReadAloud(TReadAloud::OnRequest, &speaker);
    key = ReadAloudKey();
    finish.handleKey(key);
    EXPECT_EQ(speaker.Take(), QStringList{"Правильных ответов: 8. | Ошибок: 2. | Время: 2 минуты 5 секунд."});
    key = vk::Down;
    finish.handleKey(key);
    EXPECT_EQ(speaker.Take(), QStringList{"stop"});

    finish.SetReadAloud(TReadAloud::Off, &speaker);
    key = ReadAloudKey();
    finish.handleKey(key);
    EXPECT_EQ(speaker.Take(), QStringList{"stop"});
}

struct Accessible {
    QAccessible::Role role;
    QString name;
};

Accessible Query(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {QAccessible::NoRole, "(none)"};
    return {a->role(), a->text(QAccessible::Name)};
}

#define EXPECT_ACCESSIBLE(widget, r, n)                                                                           \
    do {                                                                                                          \
        const Accessible got = Query(widget);                                                                     \
        EXPECT_EQ(got.role, r) << #widget;                                                                        \
        EXPECT_EQ(got.name, QString(n)) << #widget;                                                               \
    } while (false)

TEST_F(ReadAloudTicket, EveryControlAChildCanUseHasANameAndARole)
{
    Prepare(TReadAloud::OnRequest);
    state.StartTicket();
    EXPECT_ACCESSIBLE(form.ImageMouse_Speak, QAccessible::Button, "Прочитать вслух");
    EXPECT_ACCESSIBLE(form.Img_QButton[0], QAccessible::Button, "Вопрос 1");
    EXPECT_ACCESSIBLE(form.Img_QButton[9], QAccessible::Button, "Вопрос 10");
    EXPECT_ACCESSIBLE(form.L_Var[0], QAccessible::Button, "Вариант 1: 1. Ехать прямо.");
    EXPECT_ACCESSIBLE(form.L_Var[4], QAccessible::Button, "Вариант 5");
    EXPECT_ACCESSIBLE(form.Img_SensVar[2], QAccessible::Button, "Вариант 3 на картинке");
    EXPECT_ACCESSIBLE(form.ImageMouse_Apply, QAccessible::Button, "Ответить");
    EXPECT_ACCESSIBLE(form.ImageMouse_Skip, QAccessible::Button, "Пропустить");

    // The screen reader presses a button as a click does.
    QAccessibleInterface* speak = QAccessible::queryAccessibleInterface(form.ImageMouse_Speak);
    ASSERT_TRUE(speak->actionInterface());
    ASSERT_TRUE(speak->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    speaker.Take();
    speak->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(speaker.Take(), QStringList{kTask1});

    state.SelectVariant(2);
    state.ApplySelection();
    EXPECT_ACCESSIBLE(form.ImageMouse_Skip, QAccessible::Button, "Дальше");
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.ImageMouse_Apply)->state().invisible
                || form.ImageMouse_Apply->isHidden());
    state.ContinueAfterAnswer();
    EXPECT_ACCESSIBLE(form.ImageMouse_Skip, QAccessible::Button, "Пропустить");
}

// A screen reader's view of a control ends with the control: a later control
// at the same address must never get the old view.
TEST(AccessibleControls, LeaveNothingBehindWhenTheTicketScreenGoes)
{
    InstallAccessibleControls();
    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    std::vector<QAccessible::Id> ids;
    {
        FakeScreenHost host;
        RecordingSpeaker speaker;
        TFormTicket form(host);
        form.SetReadAloud(TReadAloud::OnRequest, &speaker);
        form.PrepareScreen();
        for (QWidget* control : {static_cast<QWidget*>(form.ImageMouse_Apply), static_cast<QWidget*>(form.ImageMouse_Skip),
                                 static_cast<QWidget*>(form.ImageMouse_Speak), static_cast<QWidget*>(form.Img_QButton[0])})
            ids.push_back(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(control)));
    }
    for (QAccessible::Id id : ids)
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << id;
}

TEST(AccessibleControls, TheMenuAndResultsButtonsAndTheirYesNoLists)
{
    InstallAccessibleControls();
    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    FakeScreenHost host;
    TFormMenu menu(host);
    TFormFinish finish(host);
    menu.PrepareScreen();
    finish.PrepareScreen();
    EXPECT_ACCESSIBLE(menu.ImgMenu_Start, QAccessible::Button, "Начать");
    EXPECT_ACCESSIBLE(menu.ImgMenu_Close, QAccessible::Button, "Выход");
    EXPECT_ACCESSIBLE(menu.List_Close, QAccessible::List, "Выйти из программы? Да или нет");
    EXPECT_ACCESSIBLE(finish.ImageMouse_ButtonRetry, QAccessible::Button, "Заново");
    EXPECT_ACCESSIBLE(finish.List_Retry, QAccessible::List, "Вернуться в меню? Да или нет");

    // A list's value is the line under its cursor.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(finish.List_Retry);
    finish.List_Retry->setCursorPos(1);
    EXPECT_EQ(list->text(QAccessible::Value), "Да");
    finish.List_Retry->setCursorPos(2);
    EXPECT_EQ(list->text(QAccessible::Value), "Нет");
}

} // namespace
