#include "quiz/TicketState.h"
#include "quiz/TicketStore.h"
#include "toolkit/VirtualKeys.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QStringList>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Ten tasks: text variants, variant 2 right.
dorvela::Ticket TenTasks()
{
    dorvela::Ticket ticket;
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Q%1").arg(n), .rightAnswer = 2});
    return ticket;
}

// Records every call and keeps what the screen would show.
class RecordingDisplay : public TTicketDisplay {
public:
    void DisplayTask() override { Log("DisplayTask"); }
    void ClearTaskTexts() override { Log("ClearTaskTexts"); }
    void HideGraphicVariants() override { Log("HideGraphicVariants"); }
    void HideManPicture() override { Log("HideManPicture"); }
    void ShowManPicture(const QString& name) override { Log("ShowManPicture(" + name + ")"); }
    void ShowRightRoute(const QString& name) override { Log("ShowRightRoute(" + name + ")"); }
    void ClearVariantMarks() override { Log("ClearVariantMarks"); }
    void SetVariantCursorVisible(bool v) override { Log(QStringLiteral("SetVariantCursorVisible(%1)").arg(v)); }
    void SetVariantRectVisible(bool v) override { Log(QStringLiteral("SetVariantRectVisible(%1)").arg(v)); }
    void MoveVariantCursor(int v) override { Log(QStringLiteral("MoveVariantCursor(%1)").arg(v)); }
    void MoveVariantRect(int v) override { Log(QStringLiteral("MoveVariantRect(%1)").arg(v)); }
    void ColourVariantLabels() override { Log("ColourVariantLabels"); }
    void SetQuestionButtonCurrent(int n, bool current) override
    {
        buttons[n] = current ? "current" : "plain";
        Log(QStringLiteral("SetQuestionButtonCurrent(%1,%2)").arg(n).arg(current));
    }
    void SetApplyAvailable(bool v) override
    {
        applyAvailable = v;
        Log(QStringLiteral("SetApplyAvailable(%1)").arg(v));
    }
    void SetSkipAvailable(bool v) override
    {
        skipAvailable = v;
        Log(QStringLiteral("SetSkipAvailable(%1)").arg(v));
    }
    void DisableSkip() override { Log("DisableSkip"); }
    void ShowAnswerFeedback(bool correct) override
    {
        feedback = true;
        skipAvailable = true; // the continue button
        Log(QStringLiteral("ShowAnswerFeedback(%1)").arg(correct));
    }
    void ReturnToQuestionMode() override
    {
        feedback = false;
        explanation.clear();
        Log("ReturnToQuestionMode");
    }
    void ShowExplanation(const QString& text) override
    {
        explanation = text;
        Log("ShowExplanation(" + text + ")");
    }
    void StartTimeLimitTimer() override
    {
        timerRunning = true;
        Log("StartTimeLimitTimer");
    }
    void StopTimeLimitTimer() override
    {
        timerRunning = false;
        Log("StopTimeLimitTimer");
    }
    void StopTimeLimit() override
    {
        timerRunning = false;
        timeText = "--:--";
        Log("StopTimeLimit");
    }
    void DrawTimeText(const QString& text) override
    {
        timeText = text;
        Log("DrawTimeText(" + text + ")");
    }

    void Log(const QString& call) { calls << call; }
    int Count(const QString& call) const { return int(calls.count(call)); }

    QStringList calls;
    QHash<int, QString> buttons;
    QString timeText;
    QString explanation;
    bool timerRunning = false;
    bool applyAvailable = true;
    bool skipAvailable = true;
    bool feedback = false;
};

class TicketStateTest : public ::testing::Test {
public:
    TTicketHooks Hooks()
    {
        // The signals sound at once, unless a test holds them.
        const auto signal = [this](const char* name) {
            return [this, name](std::function<void()> then) {
                events << name;
                if (holdSignal)
                    heldContinuation = std::move(then);
                else
                    then();
            };
        };
        return {signal("win"),
                signal("lose"),
                [this] { events << "results"; },
                [this] { events << "resultsPage"; },
                [this] { events << "menuPage"; },
                [this](TTicketEnd how, const TTicketResult& r, int32_t seconds) {
                    if (ended)
                        ended(how, r, seconds);
                }};
    }

    // Selects v on the current task and applies it, as the screen does.
    void Apply(int v)
    {
        state.SelectVariant(v);
        state.ApplyAnswer();
    }
    // Answers task n with variant v and goes on from the feedback.
    void AnswerTask(int n, int v)
    {
        state.ShowTask(n);
        Apply(v);
        state.ContinueAfterAnswer();
    }
    // A key on the ticket page as the screen handles the leaving keys.
    void Key(uint16_t key)
    {
        const uint16_t k = state.CountKey(key);
        const TTicketKeyAction action = state.KeyAction(k).Action;
        if (action == TTicketKeyAction::Leave)
            state.AbandonTicket();
        else if (action == TTicketKeyAction::Continue)
            state.ContinueAfterAnswer();
    }
    // Time passes while the timer runs.
    void Tick(int seconds)
    {
        for (int i = 0; i < seconds && display.timerRunning; ++i)
            state.Timer_Control_Time_LimitTimer();
    }

    dorvela::Ticket ticket = TenTasks();
    RecordingDisplay display;
    TTicketResult result;
    QStringList events;
    bool holdSignal = false;
    std::function<void()> heldContinuation;
    std::function<void(TTicketEnd, const TTicketResult&, int32_t)> ended;
    TTicketState state{display, ticket, result, Hooks()};
};

TEST_F(TicketStateTest, TheResultsWaitUntilTheEndSignalHasSounded)
{
    holdSignal = true;
    int endings = 0;
    ended = [&](TTicketEnd, const TTicketResult&, int32_t) { ++endings; };
    state.StartTicket();
    Tick(TTicketState::TimeLimit);
    EXPECT_EQ(endings, 1) << "the end is recorded before the signal";
    EXPECT_EQ(events.join(' ').toStdString(), "lose");
    ASSERT_TRUE(heldContinuation);
    heldContinuation();
    EXPECT_EQ(events.join(' ').toStdString(), "lose results resultsPage");
}

TEST_F(TicketStateTest, StartShowsTaskOneWithAFullClock)
{
    result.RightCount = 3;
    result.Task(4).Answered = true;
    for (int i = 0; i < 3; ++i)
        state.CountKey(vk::F10);
    ASSERT_EQ(state.F10Count(), 3);
    state.StartTicket();

    EXPECT_EQ(result.TimeSpent, 0);
    EXPECT_EQ(result.RightCount, 0);
    EXPECT_EQ(result.WrongCount, 0);
    for (int n = 1; n <= 10; ++n) {
        const TTaskAnswer& a = result.Task(n);
        EXPECT_TRUE(!a.Answered && a.Chosen == 0 && a.Right == 0 && !a.Correct) << n;
    }
    EXPECT_EQ(state.CurrentTask(), 1);
    EXPECT_EQ(state.ShownTask().question.toStdString(), "Q1");
    EXPECT_EQ(state.F10Count(), 0);
    EXPECT_FALSE(state.AnswerShown());
    EXPECT_EQ(display.buttons.value(1).toStdString(), "current");
    EXPECT_EQ(display.buttons.value(10).toStdString(), "plain");
    EXPECT_FALSE(display.applyAvailable);
    EXPECT_TRUE(display.skipAvailable);
    // The clock is stopped ("--:--") before it is set to the full time.
    EXPECT_LT(display.calls.indexOf("StopTimeLimit"), display.calls.indexOf("DrawTimeText(15:00)"));
    EXPECT_EQ(display.timeText.toStdString(), "15:00");
    EXPECT_TRUE(display.timerRunning);

    Tick(1);
    EXPECT_EQ(display.timeText.toStdString(), "14:59");
}

TEST_F(TicketStateTest, TwoTicketsConsistOfTheSameTasks)
{
    auto taskTexts = [&] {
        QStringList texts;
        for (int n = 1; n <= 10; ++n) {
            state.ShowTask(n);
            texts << state.ShownTask().question;
        }
        return texts;
    };
    state.StartTicket();
    const QStringList first = taskTexts();
    for (int n = 1; n <= 10; ++n)
        AnswerTask(n, 1);
    state.StartTicket();
    EXPECT_EQ(result.RightCount + result.WrongCount, 0);
    EXPECT_EQ(taskTexts(), first);
    EXPECT_EQ(first.join(' ').toStdString(), "Q1 Q2 Q3 Q4 Q5 Q6 Q7 Q8 Q9 Q10");
}

TEST_F(TicketStateTest, ShowTaskShowsThatTaskAndKeepsAnsweredButtons)
{
    state.StartTicket();
    display.calls.clear();
    state.ShowTask(1); // already current: nothing at all
    EXPECT_TRUE(display.calls.isEmpty());

    state.SelectVariant(3);
    state.ShowTask(4);
    EXPECT_EQ(state.SelectedVariant(), 0);
    EXPECT_EQ(display.buttons.value(1).toStdString(), "plain");
    EXPECT_EQ(display.buttons.value(4).toStdString(), "current");
    EXPECT_EQ(state.ShownTask().question.toStdString(), "Q4");
    EXPECT_EQ(display.calls.last().toStdString(), "DisplayTask");

    Apply(2);
    display.calls.clear();
    state.ContinueAfterAnswer();
    // Leaving the answered task 4 does not redraw its button as plain.
    EXPECT_FALSE(display.calls.contains("SetQuestionButtonCurrent(4,0)"));
    EXPECT_EQ(state.CurrentTask(), 5);
}

TEST_F(TicketStateTest, GraphicVariantsNeedAVariantPicture)
{
    ticket.tasks[1].variantPicture = "GV";
    ticket.tasks[2].variantPicture = ""; // blanks only, as the store gives them
    state.StartTicket();
    EXPECT_FALSE(state.CurrentTaskHasGraphicVariants());
    state.ShowTask(2);
    EXPECT_TRUE(state.CurrentTaskHasGraphicVariants());
    state.ShowTask(3);
    EXPECT_FALSE(state.CurrentTaskHasGraphicVariants());
}

TEST_F(TicketStateTest, AnAnsweredPictureTaskShowsTheRightRouteOverTheChosenOne)
{
    for (int n = 1; n <= 3; ++n) {
        ticket.tasks[n - 1].variantPicture = "GV";
        for (int v = 1; v <= 5; ++v)
            ticket.tasks[n - 1].variants[size_t(v - 1)] = QStringLiteral("R%1_%2").arg(n).arg(v);
    }
    ticket.tasks[2].variants[1].clear(); // the right variant without a picture of its own
    const struct { int task, chosen; QStringList after; } cases[] = {
        {1, 4, {"ShowManPicture(R1_4)", "ShowAnswerFeedback(0)", "ShowRightRoute(R1_2)"}},
        {2, 2, {"ShowManPicture(R2_2)", "ShowAnswerFeedback(1)", "ShowRightRoute(R2_2)"}},
        {3, 1, {"ShowManPicture(R3_1)", "ShowAnswerFeedback(0)"}},
        {4, 1, {"ShowAnswerFeedback(0)"}}, // text variants
    };
    state.StartTicket();
    for (const auto& c : cases) {
        state.ShowTask(c.task);
        display.calls.clear();
        Apply(c.chosen);
        display.calls.removeIf([](const QString& call) { return !call.startsWith("Show"); });
        EXPECT_EQ(display.calls, c.after) << "task " << c.task;
        display.calls.clear();
        state.ContinueAfterAnswer();
        EXPECT_EQ(display.Count("HideManPicture"), 1) << "task " << c.task << ": both routes go with the task";
    }
}

TEST_F(TicketStateTest, AppliedAnswersAreScoredByTheLowByte)
{
    const struct { int64_t right; int chosen; uint8_t stored; bool correct; } cases[] = {
        {2, 2, 2, true}, {2, 3, 2, false}, {261, 5, 5, true}, {256, 5, 0, false},
        {-251, 5, 5, true}, {0, 1, 0, false},
    };
    for (const auto& c : cases) {
        ticket.tasks[0].rightAnswer = c.right;
        state.StartTicket();
        Apply(c.chosen);
        const TTaskAnswer& e = result.Task(1);
        EXPECT_TRUE(e.Answered) << c.right;
        EXPECT_EQ(e.Chosen, c.chosen) << c.right;
        EXPECT_EQ(e.Right, c.stored) << c.right;
        EXPECT_EQ(e.Correct, c.correct) << c.right;
        EXPECT_EQ(result.RightCount, c.correct ? 1 : 0) << c.right;
        EXPECT_EQ(result.WrongCount, c.correct ? 0 : 1) << c.right;
        EXPECT_TRUE(state.AnswerShown());
        EXPECT_EQ(display.calls.last().toStdString(),
                  c.correct ? "ShowAnswerFeedback(1)" : "ShowAnswerFeedback(0)");
    }
}

TEST_F(TicketStateTest, TheExplanationComesWithEitherAnswerAndGoesWithTheFeedback)
{
    ticket.tasks[0].explanation = "Stand still: the chest is a wall.";
    ticket.tasks[1].explanation = ""; // blanks only, as the store gives them
    for (int chosen : {2, 3}) {
        state.StartTicket();
        Apply(chosen);
        EXPECT_EQ(display.calls.last().toStdString(), "ShowExplanation(Stand still: the chest is a wall.)");
        EXPECT_EQ(display.calls.at(display.calls.size() - 2).toStdString(),
                  chosen == 2 ? "ShowAnswerFeedback(1)" : "ShowAnswerFeedback(0)");
        state.ContinueAfterAnswer();
        EXPECT_TRUE(display.explanation.isEmpty()); // back in question mode on task 2
        // Task 2 has only blanks, task 3 no explanation at all: the feedback alone.
        for (int task : {2, 3}) {
            EXPECT_EQ(state.CurrentTask(), task);
            Apply(1);
            EXPECT_EQ(display.calls.last().toStdString(), "ShowAnswerFeedback(0)");
            state.ContinueAfterAnswer();
        }
    }
}

TEST_F(TicketStateTest, ASecondApplyOfTheSameTaskIsNotCounted)
{
    state.StartTicket();
    Apply(2);
    Apply(3); // e.g. a mouse release on Apply while Enter's flash runs
    EXPECT_EQ(result.RightCount, 1);
    EXPECT_EQ(result.WrongCount, 0);
    EXPECT_EQ(result.Task(1).Chosen, 2);
    EXPECT_EQ(display.Count("ShowAnswerFeedback(1)"), 1);
}

TEST_F(TicketStateTest, NextUnansweredWrapsAround)
{
    state.StartTicket();
    for (int n : {10, 1, 2})
        AnswerTask(n, 2);
    state.ShowTask(9);
    state.GoToNextUnanswered();
    EXPECT_EQ(state.CurrentTask(), 3);
}

TEST_F(TicketStateTest, NineAnsweredShowsTheLastAndGreysSkip)
{
    state.StartTicket();
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10})
        AnswerTask(n, 2);
    // Going on from the ninth answer lands on the one task left.
    EXPECT_EQ(state.CurrentTask(), 5);
    EXPECT_FALSE(display.skipAvailable);
    EXPECT_EQ(display.calls.indexOf("SetSkipAvailable(0)"), display.calls.lastIndexOf("DisplayTask") - 1);

    // Enter with nothing selected: the same task stays, nothing is redrawn.
    const int shown = display.Count("DisplayTask");
    state.GoToNextUnanswered();
    EXPECT_EQ(state.CurrentTask(), 5);
    EXPECT_EQ(display.Count("DisplayTask"), shown);
}

TEST_F(TicketStateTest, QuestionButtonsOfAnsweredTasksDoNothing)
{
    state.StartTicket();
    AnswerTask(1, 2); // now on task 2
    AnswerTask(3, 1); // now on task 4
    const int shown = display.Count("DisplayTask");
    for (int n : {1, 3, 4, 0, 11})
        state.QuestionButtonClick(n);
    EXPECT_EQ(display.Count("DisplayTask"), shown);
    EXPECT_EQ(state.CurrentTask(), 4);

    state.QuestionButtonClick(7);
    EXPECT_EQ(state.CurrentTask(), 7);

    Apply(2); // feedback on screen: buttons do nothing
    state.QuestionButtonClick(8);
    EXPECT_EQ(state.CurrentTask(), 7);
}

TEST_F(TicketStateTest, FinishedIn200SecondsKeepsTimeSpent200)
{
    state.StartTicket();
    for (int n = 1; n <= 9; ++n) {
        Tick(20);
        AnswerTask(n, n == 4 ? 1 : 2);
    }
    Tick(20);
    state.ShowTask(10);
    Apply(2);
    // Answering the tenth stops the clock at once; the field keeps 11:40.
    EXPECT_FALSE(display.timerRunning);
    EXPECT_EQ(display.timeText.toStdString(), "11:40");
    EXPECT_EQ(result.TimeSpent, 200);
    EXPECT_TRUE(events.isEmpty());

    // However long the child looks at the last feedback, nothing changes.
    Tick(500);
    EXPECT_EQ(state.ElapsedSeconds(), 200);
    state.ContinueAfterAnswer();
    EXPECT_EQ(events.join(' ').toStdString(), "win results resultsPage");
    EXPECT_EQ(display.calls.last().toStdString(), "DisableSkip");
    EXPECT_EQ(result.TimeSpent, 200);
    EXPECT_EQ(result.RightCount, 9);
    EXPECT_EQ(result.WrongCount, 1);
}

TEST_F(TicketStateTest, TimeOutOnThe900thTick)
{
    state.StartTicket();
    AnswerTask(1, 2);
    AnswerTask(2, 1);
    AnswerTask(5, 2);
    state.ShowTask(7);
    Apply(3); // its feedback is still on screen when the time runs out

    Tick(899);
    EXPECT_EQ(display.timeText.toStdString(), "00:01");
    EXPECT_TRUE(events.isEmpty());
    Tick(1);
    EXPECT_EQ(state.ElapsedSeconds(), 900);
    EXPECT_EQ(display.timeText.toStdString(), "00:00");
    EXPECT_FALSE(display.timerRunning);
    EXPECT_EQ(events.join(' ').toStdString(), "lose results resultsPage");

    EXPECT_EQ(result.TimeSpent, 900);
    EXPECT_EQ(result.RightCount, 2);
    EXPECT_EQ(result.WrongCount, 2);
    const TTaskAnswer zero{};
    for (int n : {3, 4, 6, 8, 9, 10})
        EXPECT_EQ(std::memcmp(&result.Task(n), &zero, sizeof zero), 0) << n;
}

TEST_F(TicketStateTest, AbandoningShowsTheMenuAndKeepsTheResult)
{
    state.StartTicket();
    AnswerTask(1, 2);
    state.AbandonTicket();
    EXPECT_EQ(events.join(' ').toStdString(), "menuPage");
    EXPECT_EQ(result.RightCount, 1);
}

// How each way a ticket can end reaches the journal: the end hook comes
// once, before the signal, with the final result and the seconds the ticket
// ran, and the record made of it carries them.
struct TicketEndCase {
    const char* name;
    std::function<void(TicketStateTest&)> play;
    TTicketEnd end;
    int right;
    int wrong;
    int seconds;
    TRecordedAnswer task1;
    TRecordedAnswer task10;
    const char* events; // what the rest of the program saw after the end
};

class TicketEndTest : public TicketStateTest, public ::testing::WithParamInterface<TicketEndCase> {};

TEST_P(TicketEndTest, EndsReachTheJournalOnce)
{
    struct Ended {
        TTicketEnd how;
        TTicketResult result;
        int32_t seconds;
        qsizetype eventsBefore;
    };
    std::vector<Ended> ends;
    ended = [&](TTicketEnd how, const TTicketResult& r, int32_t seconds) {
        ends.push_back({how, r, seconds, events.size()});
    };

    const TicketEndCase& c = GetParam();
    state.StartTicket();
    c.play(*this);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].how, c.end);
    EXPECT_EQ(ends[0].eventsBefore, 0) << "the end is recorded before the signal and the page";
    EXPECT_EQ(events.join(' ').toStdString(), c.events);

    const TTicketRecord r = TicketRecordOf(ends[0].result, ends[0].how, ends[0].seconds,
                                           {"класс-1", "ученик", "Tickets.dbs"},
                                           QDateTime(QDate(2026, 3, 2), QTime(10, 15), QTimeZone(3 * 3600)), "id-1");
    EXPECT_EQ(r.End, c.end);
    EXPECT_EQ(r.Right, c.right);
    EXPECT_EQ(r.Wrong, c.wrong);
    EXPECT_EQ(r.Seconds, c.seconds);
    EXPECT_EQ(r.Tasks[0], c.task1);
    EXPECT_EQ(r.Tasks[9], c.task10);
    EXPECT_EQ(r.Computer.toStdString(), "класс-1");
    EXPECT_EQ(r.Account.toStdString(), "ученик");
    EXPECT_EQ(r.TicketFile.toStdString(), "Tickets.dbs");
    EXPECT_EQ(r.Time.toString(Qt::ISODate).toStdString(), "2026-03-02T10:15:00+03:00");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TicketEndTest,
    ::testing::Values(
        TicketEndCase{"AllAnswered",
                      [](TicketStateTest& ticket) {
                          ticket.Tick(20);
                          for (int n = 1; n <= 10; ++n)
                              ticket.AnswerTask(n, n <= 7 ? 2 : 1);
                      },
                      TTicketEnd::Finished, 7, 3, 20, {2, 2}, {1, 2}, "win results resultsPage"},
        TicketEndCase{"ASkipClickDuringTheWinSignalEndsNothingMore",
                      [](TicketStateTest& ticket) {
                          ticket.Tick(20);
                          for (int n = 1; n <= 10; ++n)
                              ticket.AnswerTask(n, n <= 7 ? 2 : 1);
                          ticket.state.SkipOrContinue();
                          ticket.state.ContinueAfterAnswer();
                      },
                      TTicketEnd::Finished, 7, 3, 20, {2, 2}, {1, 2}, "win results resultsPage"},
        TicketEndCase{"EscapeOnTheTenthFeedbackFinishes",
                      [](TicketStateTest& ticket) {
                          for (int n = 1; n <= 9; ++n)
                              ticket.AnswerTask(n, 2);
                          ticket.Tick(61);
                          ticket.state.ShowTask(10);
                          ticket.Apply(2);
                          ticket.Key(vk::Escape);
                      },
                      TTicketEnd::Finished, 10, 0, 61, {2, 2}, {2, 2}, "win results resultsPage"},
        TicketEndCase{"TimeOut",
                      [](TicketStateTest& ticket) {
                          ticket.AnswerTask(1, 4);
                          ticket.Tick(900);
                      },
                      TTicketEnd::TimeOut, 0, 1, 900, {4, 2}, {0, 0}, "lose results resultsPage"},
        TicketEndCase{"EscapeOnAQuestion",
                      [](TicketStateTest& ticket) {
                          ticket.Tick(30);
                          ticket.AnswerTask(1, 2);
                          ticket.Key(vk::Escape);
                      },
                      TTicketEnd::Escape, 1, 0, 30, {2, 2}, {0, 0}, "menuPage"},
        TicketEndCase{"ThirdF10",
                      [](TicketStateTest& ticket) {
                          ticket.Tick(45);
                          for (int i = 0; i < 3; ++i)
                              ticket.Key(vk::F10);
                      },
                      TTicketEnd::F10, 0, 0, 45, {0, 0}, {0, 0}, "menuPage"},
        TicketEndCase{"EscapeAfterTwoF10",
                      [](TicketStateTest& ticket) {
                          ticket.Key(vk::F10);
                          ticket.Key(vk::F10);
                          ticket.Key(vk::Escape);
                      },
                      TTicketEnd::Escape, 0, 0, 0, {0, 0}, {0, 0}, "menuPage"},
        TicketEndCase{"ProgramEndDuringATicket",
                      [](TicketStateTest& ticket) {
                          ticket.Tick(50);
                          ticket.AnswerTask(1, 2);
                          ticket.state.InterruptTicket();
                          ticket.state.InterruptTicket();
                      },
                      TTicketEnd::Interrupted, 1, 0, 50, {2, 2}, {0, 0}, ""},
        TicketEndCase{"ProgramEndAfterTheTicketEnded",
                      [](TicketStateTest& ticket) {
                          ticket.Tick(12);
                          ticket.Key(vk::Escape);
                          ticket.state.InterruptTicket();
                      },
                      TTicketEnd::Escape, 0, 0, 12, {0, 0}, {0, 0}, "menuPage"}),
    [](const ::testing::TestParamInfo<TicketEndCase>& test) { return std::string(test.param.name); });

TEST(TicketStateOnAClosedStore, RunsWithEmptyRows)
{
    dorvela::TicketStore store; // never opened
    RecordingDisplay display;
    TTicketResult result;
    TTicketState state(display, store.ticket(), result);
    state.StartTicket();
    EXPECT_FALSE(state.CurrentTaskHasGraphicVariants());
    state.SelectVariant(1);
    state.ApplyAnswer();
    EXPECT_TRUE(result.Task(1).Answered);
    EXPECT_EQ(result.Task(1).Right, 0);
    EXPECT_FALSE(result.Task(1).Correct);
    state.ContinueAfterAnswer();
    EXPECT_EQ(state.CurrentTask(), 2);
}

} // namespace
