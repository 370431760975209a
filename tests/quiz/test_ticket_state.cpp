/*
 * Drives a TicketState through whole tickets without a screen or a real clock. Calls from a test
 * go into the state, which answers through a display that records them, through hooks that append
 * to an event list, and by writing the shared result. The ticket and the result belong to the
 * fixture, so a test can change tasks after the state was built and read the result directly. A
 * ticket has to be started before time can pass, because ticking depends on the timer flag the
 * display keeps. The later cases play a ticket to each kind of end and check what is handed on for
 * the record.
 */
#include "quiz/TicketState.h"
#include "quiz/TicketStore.h"
#include "support/KeyPrinter.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QStringList>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Ten tasks: text variants, variant 2 right.
Ticket tenTasks()
{
    Ticket ticket;
    // Task n sits at index n - 1, so a test that edits ticket.tasks[0] changes task 1. The
    // variants are left without texts, and the state still accepts a choice of any number the
    // tests use.
    for (int n = 1; n <= 10; ++n)
        ticket.tasks.append({.question = QStringLiteral("Q%1").arg(n), .rightAnswer = 2});
    return ticket;
}

// Records every call and keeps what the screen would show.
class RecordingDisplay : public TicketDisplay {
public:
    void displayTask() override { log("DisplayTask"); }
    void clearTaskTexts() override { log("ClearTaskTexts"); }
    void hideGraphicVariants() override { log("HideGraphicVariants"); }
    void hideManPicture() override { log("HideManPicture"); }
    void showManPicture(const QString& name) override { log("ShowManPicture(" + name + ")"); }
    void showRightRoute(const QString& name) override { log("ShowRightRoute(" + name + ")"); }
    void clearVariantMarks() override { log("ClearVariantMarks"); }
    // A bool goes into the text as 0 or 1, which is why the expected strings read like
    // SetSkipAvailable(0).
    void setVariantCursorVisible(bool v) override { log(QStringLiteral("SetVariantCursorVisible(%1)").arg(v)); }
    void setVariantRectVisible(bool v) override { log(QStringLiteral("SetVariantRectVisible(%1)").arg(v)); }
    void moveVariantCursor(int v) override { log(QStringLiteral("MoveVariantCursor(%1)").arg(v)); }
    void moveVariantRect(int v) override { log(QStringLiteral("MoveVariantRect(%1)").arg(v)); }
    void colourVariantLabels() override { log("ColourVariantLabels"); }
    void setQuestionButtonCurrent(int n, bool current) override
    {
        // Keeps the last look given to each button. A button that gets no further call keeps its
        // old value, as that of an answered task does when the state moves on.
        buttons[n] = current ? "current" : "plain";
        log(QStringLiteral("SetQuestionButtonCurrent(%1,%2)").arg(n).arg(current));
    }
    void setApplyAvailable(bool v) override
    {
        applyAvailable = v;
        log(QStringLiteral("SetApplyAvailable(%1)").arg(v));
    }
    void setSkipAvailable(bool v) override
    {
        skipAvailable = v;
        log(QStringLiteral("SetSkipAvailable(%1)").arg(v));
    }
    void disableSkip() override { log("DisableSkip"); }
    void taskStays() override { log("TaskStays"); }
    void timeRunningLow(int32_t left) override { log(QStringLiteral("TimeRunningLow(%1)").arg(left)); }
    void showAnswerFeedback(bool correct) override
    {
        feedback = true;
        skipAvailable = true; // the continue button
        log(QStringLiteral("ShowAnswerFeedback(%1)").arg(correct));
    }
    void returnToQuestionMode() override
    {
        feedback = false;
        // Emptying the text here lets a test see that the explanation went away with the feedback
        // and was not merely replaced later.
        explanation.clear();
        log("ReturnToQuestionMode");
    }
    void showExplanation(const QString& text) override
    {
        explanation = text;
        log("ShowExplanation(" + text + ")");
    }
    void startTimeLimitTimer() override
    {
        // This flag stands in for the timer itself: tick() reads it before every second, so
        // seconds pass only between a start and a stop.
        timerRunning = true;
        log("StartTimeLimitTimer");
    }
    void stopTimeLimitTimer() override
    {
        // The time text is left as it was, unlike in stopTimeLimit(), so the last time stays
        // readable after the tenth answer.
        timerRunning = false;
        log("StopTimeLimitTimer");
    }
    void stopTimeLimit() override
    {
        timerRunning = false;
        timeText = "--:--";
        log("StopTimeLimit");
    }
    void drawTimeText(const QString& text) override
    {
        timeText = text;
        log("DrawTimeText(" + text + ")");
    }

    void log(const QString& call) { calls << call; }
    // Compares whole entries, arguments included: count("TimeRunningLow(60)") does not find
    // TimeRunningLow(300).
    int count(const QString& call) const { return int(calls.count(call)); }

    QStringList calls;
    QHash<int, QString> buttons;
    QString timeText;
    QString explanation;
    bool timerRunning = false;
    // Starts as true so that finding it false after startTicket() shows that the state really made
    // the call.
    bool applyAvailable = true;
    bool skipAvailable = true;
    bool feedback = false;
};

// The members are public because the play functions of the end cases are plain lambdas that reach
// the helpers and the state through a TicketStateTest reference.
class TicketStateTest : public ::testing::Test {
public:
    // Runs while the fixture's members are being initialised, and its lambdas keep the this
    // pointer. They look at holdSignal and ended when they are called, not when they are made, so
    // a test may set both after the state exists.
    TicketHooks hooks()
    {
        // The signals sound at once, unless a test holds them.
        const auto signal = [this](const char* name) {
            return [this, name](std::function<void()> then) {
                // The name is noted before the continuation runs. The other way round, a win would
                // be listed after the results it leads to.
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
                [this](TicketEnd how, const TicketResult& r, int32_t seconds) {
                    // Most tests leave ended empty, and calling an empty std::function throws
                    // std::bad_function_call.
                    if (ended)
                        ended(how, r, seconds);
                }};
    }

    // Selects v on the current task and applies it, as the screen does.
    void apply(int v)
    {
        state.selectVariant(v);
        state.applyAnswer();
    }
    // Answers task n with variant v and goes on from the feedback.
    void answerTask(int n, int v)
    {
        // Does nothing if n is already the current task, so the helper works both for a jump and
        // for the task the last answer led to.
        state.showTask(n);
        apply(v);
        // Leads to the next task without an answer, or ends the ticket if this was the tenth
        // answer.
        state.continueAfterAnswer();
    }
    // A key on the ticket page as the screen handles the leaving keys.
    void key(QKeyCombination key)
    {
        // The key is counted first and the combination that comes back is what keyAction() judges.
        // This order lets the third F10 leave the ticket on that very press. Actions other than
        // Leave and Continue are ignored here.
        const QKeyCombination k = state.countKey(key);
        const TicketKeyAction action = state.keyAction(k).action;
        if (action == TicketKeyAction::Leave)
            state.abandonTicket();
        else if (action == TicketKeyAction::Continue)
            state.continueAfterAnswer();
    }
    // Time passes while the timer runs.
    void tick(int seconds)
    {
        // The flag is checked before each second, so the loop ends as soon as the state stops the
        // timer. Asking for more seconds than are left therefore sends none after the end, and
        // ticking before startTicket() does nothing.
        for (int i = 0; i < seconds && display.timerRunning; ++i)
            state.timeLimitSecondPassed();
    }

    Ticket ticket = tenTasks();
    RecordingDisplay display;
    TicketResult result;
    QStringList events;
    bool holdSignal = false;
    std::function<void()> heldContinuation;
    std::function<void(TicketEnd, const TicketResult&, int32_t)> ended;
    // Has to stay the last member. Members are built in the order of declaration, and this one is
    // given the display, the ticket, the result and hooks that use the event list; it is also
    // destroyed first, before the things it refers to.
    TicketState state{display, ticket, result, hooks()};
};

TEST_F(TicketStateTest, TheResultsWaitUntilTheEndSignalHasSounded)
{
    // Has to be set before the time runs out, otherwise the signal would run its continuation at
    // once and there would be nothing left to wait for.
    holdSignal = true;
    int endings = 0;
    ended = [&](TicketEnd, const TicketResult&, int32_t) { ++endings; };
    state.startTicket();
    tick(TicketState::TimeLimit);
    EXPECT_EQ(endings, 1) << "the end is recorded before the signal";
    EXPECT_EQ(events.join(' ').toStdString(), "lose");
    ASSERT_TRUE(heldContinuation);
    // Plays the moment the sound is over. Until this call the event list holds just "lose"; the
    // results and their page are appended by the continuation.
    heldContinuation();
    EXPECT_EQ(events.join(' ').toStdString(), "lose results resultsPage");
    EXPECT_EQ(display.count("TimeRunningLow(0)"), 1) << "the time ran out";
}

TEST_F(TicketStateTest, StartShowsTaskOneWithAFullClock)
{
    // Leaves traces of an earlier ticket in the counts, in task 4 and in the F10 counter, so that
    // the zeros checked below must come from startTicket() and not from fresh objects.
    result.rightCount = 3;
    result.task(4).answered = true;
    for (int i = 0; i < 3; ++i)
        state.countKey(Qt::Key_F10);
    ASSERT_EQ(state.f10Count(), 3);
    state.startTicket();

    EXPECT_EQ(result.timeSpent, 0);
    EXPECT_EQ(result.rightCount, 0);
    EXPECT_EQ(result.wrongCount, 0);
    for (int n = 1; n <= 10; ++n) {
        const TaskAnswer& a = result.task(n);
        EXPECT_TRUE(!a.answered && a.chosen == 0 && a.right == 0 && !a.correct) << n;
    }
    EXPECT_EQ(state.currentTask(), 1);
    EXPECT_EQ(state.shownTask().question.toStdString(), "Q1");
    EXPECT_EQ(state.f10Count(), 0);
    EXPECT_FALSE(state.answerShown());
    EXPECT_EQ(display.buttons.value(1).toStdString(), "current");
    EXPECT_EQ(display.buttons.value(10).toStdString(), "plain");
    EXPECT_FALSE(display.applyAvailable);
    EXPECT_TRUE(display.skipAvailable);
    // The clock is stopped ("--:--") before it is set to the full time.
    EXPECT_LT(display.calls.indexOf("StopTimeLimit"), display.calls.indexOf("DrawTimeText(15:00)"));
    // The full time is 900 seconds, shown as 15:00; one tick leaves 899, shown as 14:59.
    EXPECT_EQ(display.timeText.toStdString(), "15:00");
    EXPECT_TRUE(display.timerRunning);

    tick(1);
    EXPECT_EQ(display.timeText.toStdString(), "14:59");
}

TEST_F(TicketStateTest, TwoTicketsConsistOfTheSameTasks)
{
    auto taskTexts = [&] {
        QStringList texts;
        for (int n = 1; n <= 10; ++n) {
            state.showTask(n);
            texts << state.shownTask().question;
        }
        return texts;
    };
    state.startTicket();
    const QStringList first = taskTexts();
    // Variant 1 is wrong in every task, so this ticket ends with ten wrong answers. The second
    // start then has something to clear, and the sum of both counts must fall from 10 to 0.
    for (int n = 1; n <= 10; ++n)
        answerTask(n, 1);
    state.startTicket();
    EXPECT_EQ(result.rightCount + result.wrongCount, 0);
    EXPECT_EQ(taskTexts(), first);
    EXPECT_EQ(first.join(' ').toStdString(), "Q1 Q2 Q3 Q4 Q5 Q6 Q7 Q8 Q9 Q10");
}

TEST_F(TicketStateTest, ShowTaskShowsThatTaskAndKeepsAnsweredButtons)
{
    state.startTicket();
    display.calls.clear();
    state.showTask(1); // already current: nothing at all
    EXPECT_TRUE(display.calls.isEmpty());

    // A choice that was not applied belongs to the task on screen. Moving to task 4 has to drop
    // it, with 0 meaning that nothing is selected, or Apply would score variant 3 for a task where
    // it was never chosen.
    state.selectVariant(3);
    state.showTask(4);
    EXPECT_EQ(state.selectedVariant(), 0);
    EXPECT_EQ(display.buttons.value(1).toStdString(), "plain");
    EXPECT_EQ(display.buttons.value(4).toStdString(), "current");
    EXPECT_EQ(state.shownTask().question.toStdString(), "Q4");
    EXPECT_EQ(display.calls.last().toStdString(), "DisplayTask");

    apply(2);
    // Forgets the earlier calls, so that the check below sees just what going on from task 4
    // causes.
    display.calls.clear();
    state.continueAfterAnswer();
    // Leaving the answered task 4 does not redraw its button as plain.
    EXPECT_FALSE(display.calls.contains("SetQuestionButtonCurrent(4,0)"));
    // Tasks 1 to 3 are open as well, but the search goes forward from the current task.
    EXPECT_EQ(state.currentTask(), 5);
}

TEST_F(TicketStateTest, GraphicVariantsNeedAVariantPicture)
{
    ticket.tasks[1].variantPicture = "GV";
    ticket.tasks[2].variantPicture = ""; // blanks only, as the store gives them
    state.startTicket();
    EXPECT_FALSE(state.currentTaskHasGraphicVariants());
    state.showTask(2);
    EXPECT_TRUE(state.currentTaskHasGraphicVariants());
    state.showTask(3);
    EXPECT_FALSE(state.currentTaskHasGraphicVariants());
}

TEST_F(TicketStateTest, AnAnsweredPictureTaskShowsTheRightRouteOverTheChosenOne)
{
    // Names each picture after its task and variant, so R1_4 is variant 4 of task 1 and a mixed-up
    // index shows in the expected calls. Task 4 keeps its text variants.
    for (int n = 1; n <= 3; ++n) {
        ticket.tasks[n - 1].variantPicture = "GV";
        for (int v = 1; v <= 5; ++v)
            ticket.tasks[n - 1].variants[size_t(v - 1)] = QStringLiteral("R%1_%2").arg(n).arg(v);
    }
    ticket.tasks[2].variants[1].clear(); // the right variant without a picture of its own
    // Each row gives the task, the variant applied and the expected calls in order. With variant 4
    // chosen and 2 right, the chosen R1_4 comes before the feedback and the right R1_2 after it.
    // Task 3 has no name for its right variant, so no route is shown there.
    const struct { int task, chosen; QStringList after; } cases[] = {
        {1, 4, {"ShowManPicture(R1_4)", "ShowAnswerFeedback(0)", "ShowRightRoute(R1_2)"}},
        {2, 2, {"ShowManPicture(R2_2)", "ShowAnswerFeedback(1)", "ShowRightRoute(R2_2)"}},
        {3, 1, {"ShowManPicture(R3_1)", "ShowAnswerFeedback(0)"}},
        {4, 1, {"ShowAnswerFeedback(0)"}}, // text variants
    };
    state.startTicket();
    for (const auto& c : cases) {
        state.showTask(c.task);
        display.calls.clear();
        apply(c.chosen);
        // Keeps the calls that show something and drops cursor, button and similar calls, so that
        // the comparison is about the order of pictures and feedback.
        display.calls.removeIf([](const QString& call) { return !call.startsWith("Show"); });
        EXPECT_EQ(display.calls, c.after) << "task " << c.task;
        display.calls.clear();
        state.continueAfterAnswer();
        EXPECT_EQ(display.count("HideManPicture"), 1) << "task " << c.task << ": both routes go with the task";
    }
}

TEST_F(TicketStateTest, AnswerPicturesShowTheChosenWayAndTheRightOneOverIt)
{
    // Text variants, variant 2 right; AnswerGraph one picture a variant.
    ticket.tasks[0].answerPictures = " A1 ; A2 ;A3"; // blanks around the names
    // The empty place between the semicolons still counts as variant 2, so A3 stays with variant 3
    // and no right route is shown.
    ticket.tasks[1].answerPictures = "A1; ; A3";     // the right variant has none
    ticket.tasks[2].answerPictures = "A1;A2";        // variant 3 beyond the names
    ticket.tasks[3].variantPicture = "GV";          // a picture of variants: AnswerGraph comes first
    for (int v = 1; v <= 5; ++v)
        ticket.tasks[3].variants[size_t(v - 1)] = QStringLiteral("R%1").arg(v);
    ticket.tasks[3].answerPictures = "P1;P2;P3;P4;P5";
    ticket.tasks[4].answerPictures = " ";           // blank: as without the column
    // A right choice shows just the right route, as both would be the same picture. A choice
    // beyond the names, variant 3 of "A1;A2", shows no way of its own but still the right one.
    // Task 4 has both kinds: R4 appears when the answer is applied, then P4 and P2 follow the
    // feedback.
    const struct { int task, chosen; QStringList after; } cases[] = {
        {1, 3, {"ShowAnswerFeedback(0)", "ShowManPicture(A3)", "ShowRightRoute(A2)"}},
        {1, 2, {"ShowAnswerFeedback(1)", "ShowRightRoute(A2)"}},
        {2, 1, {"ShowAnswerFeedback(0)", "ShowManPicture(A1)"}},
        {3, 3, {"ShowAnswerFeedback(0)", "ShowRightRoute(A2)"}},
        {4, 4, {"ShowManPicture(R4)", "ShowAnswerFeedback(0)", "ShowManPicture(P4)", "ShowRightRoute(P2)"}},
        {5, 1, {"ShowAnswerFeedback(0)"}},
    };
    for (const auto& c : cases) {
        // A new ticket for each row, because task 1 is used twice and a second answer to it within
        // one ticket would be ignored.
        state.startTicket();
        state.showTask(c.task);
        display.calls.clear();
        apply(c.chosen);
        display.calls.removeIf([](const QString& call) { return !call.startsWith("Show"); });
        EXPECT_EQ(display.calls, c.after) << "task " << c.task << " variant " << c.chosen;
    }
}

TEST_F(TicketStateTest, AppliedAnswersAreScoredByTheLowByte)
{
    // The right answer is cut to its lowest eight bits before it is compared. 261 is 256 + 5 and
    // -251 is -256 + 5, so both store 5 and variant 5 is right. 256 stores 0, and since variants
    // count from 1, no choice matches it.
    const struct { int64_t right; int chosen; uint8_t stored; bool correct; } cases[] = {
        {2, 2, 2, true}, {2, 3, 2, false}, {261, 5, 5, true}, {256, 5, 0, false},
        {-251, 5, 5, true}, {0, 1, 0, false},
    };
    for (const auto& c : cases) {
        ticket.tasks[0].rightAnswer = c.right;
        state.startTicket();
        apply(c.chosen);
        const TaskAnswer& e = result.task(1);
        EXPECT_TRUE(e.answered) << c.right;
        EXPECT_EQ(e.chosen, c.chosen) << c.right;
        EXPECT_EQ(e.right, c.stored) << c.right;
        EXPECT_EQ(e.correct, c.correct) << c.right;
        EXPECT_EQ(result.rightCount, c.correct ? 1 : 0) << c.right;
        EXPECT_EQ(result.wrongCount, c.correct ? 0 : 1) << c.right;
        EXPECT_TRUE(state.answerShown());
        EXPECT_EQ(display.calls.last().toStdString(),
                  c.correct ? "ShowAnswerFeedback(1)" : "ShowAnswerFeedback(0)");
    }
}

TEST_F(TicketStateTest, TheExplanationComesWithEitherAnswerAndGoesWithTheFeedback)
{
    ticket.tasks[0].explanation = "Stand still: the chest is a wall.";
    ticket.tasks[1].explanation = ""; // blanks only, as the store gives them
    // Runs once with the right variant and once with a wrong one, since the explanation must not
    // depend on the outcome.
    for (int chosen : {2, 3}) {
        state.startTicket();
        apply(chosen);
        EXPECT_EQ(display.calls.last().toStdString(), "ShowExplanation(Stand still: the chest is a wall.)");
        // The entry before the last one: the feedback has to come first and the explanation
        // directly after it.
        EXPECT_EQ(display.calls.at(display.calls.size() - 2).toStdString(),
                  chosen == 2 ? "ShowAnswerFeedback(1)" : "ShowAnswerFeedback(0)");
        state.continueAfterAnswer();
        EXPECT_TRUE(display.explanation.isEmpty()); // back in question mode on task 2
        // Task 2 has only blanks, task 3 no explanation at all: the feedback alone.
        for (int task : {2, 3}) {
            EXPECT_EQ(state.currentTask(), task);
            apply(1);
            EXPECT_EQ(display.calls.last().toStdString(), "ShowAnswerFeedback(0)");
            state.continueAfterAnswer();
        }
    }
}

TEST_F(TicketStateTest, ASecondApplyOfTheSameTaskIsNotCounted)
{
    state.startTicket();
    apply(2);
    apply(3); // e.g. a mouse release on Apply while Enter's flash runs
    // The first answer stands. Variant 3 is neither counted as wrong nor stored as the choice, and
    // the feedback is not shown again.
    EXPECT_EQ(result.rightCount, 1);
    EXPECT_EQ(result.wrongCount, 0);
    EXPECT_EQ(result.task(1).chosen, 2);
    EXPECT_EQ(display.count("ShowAnswerFeedback(1)"), 1);
}

TEST_F(TicketStateTest, NextUnansweredWrapsAround)
{
    state.startTicket();
    // Answering 10 first leaves a gap at the end. From task 9 the search then passes 10, starts
    // again at 1, skips 1 and 2 and stops at 3.
    for (int n : {10, 1, 2})
        answerTask(n, 2);
    state.showTask(9);
    state.goToNextUnanswered();
    EXPECT_EQ(state.currentTask(), 3);
}

TEST_F(TicketStateTest, NineAnsweredShowsTheLastAndGreysSkip)
{
    state.startTicket();
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10})
        answerTask(n, 2);
    // Going on from the ninth answer lands on the one task left.
    EXPECT_EQ(state.currentTask(), 5);
    // The feedback for the ninth answer had switched the button on again to serve for continuing,
    // so the state must grey it afterwards, when it moves to the last task.
    EXPECT_FALSE(display.skipAvailable);
    // Skip is greyed directly before the last task is displayed, not after it.
    EXPECT_EQ(display.calls.indexOf("SetSkipAvailable(0)"), display.calls.lastIndexOf("DisplayTask") - 1);

    // Enter with nothing selected: the same task stays, nothing is redrawn,
    // and a screen reader hears that it stays.
    const int shown = display.count("DisplayTask");
    EXPECT_TRUE(state.lastOpenTask(5));
    state.goToNextUnanswered();
    EXPECT_EQ(state.currentTask(), 5);
    EXPECT_EQ(display.count("DisplayTask"), shown);
    EXPECT_EQ(display.calls.last(), "TaskStays");
}

// A task left without an answer is a skipped one until it is answered; a
// new ticket forgets them.
TEST_F(TicketStateTest, TasksLeftWithoutAnAnswerAreSkipped)
{
    state.startTicket();
    EXPECT_FALSE(state.taskSkipped(1));
    // Leaves task 1 unanswered and moves to task 2. The task on screen does not count as skipped
    // until it is left in turn.
    state.goToNextUnanswered();
    EXPECT_TRUE(state.taskSkipped(1));
    EXPECT_FALSE(state.taskSkipped(2)) << "the task on screen";
    state.showTask(1);
    apply(2);
    EXPECT_FALSE(state.taskSkipped(1)) << "answered";
    EXPECT_TRUE(state.taskSkipped(2));
    // Tasks 3 to 10 are open too, so task 2 is not the last one.
    EXPECT_FALSE(state.lastOpenTask(2));
    state.startTicket();
    EXPECT_FALSE(state.taskSkipped(2));
}

TEST_F(TicketStateTest, QuestionButtonsOfAnsweredTasksDoNothing)
{
    state.startTicket();
    answerTask(1, 2); // now on task 2
    answerTask(3, 1); // now on task 4
    const int shown = display.count("DisplayTask");
    // Tasks 1 and 3 are answered, 4 is already on screen, and 0 and 11 lie outside the ticket.
    // None of these may cause a redraw.
    for (int n : {1, 3, 4, 0, 11})
        state.questionButtonClick(n);
    EXPECT_EQ(display.count("DisplayTask"), shown);
    EXPECT_EQ(state.currentTask(), 4);

    state.questionButtonClick(7);
    EXPECT_EQ(state.currentTask(), 7);

    apply(2); // feedback on screen: buttons do nothing
    state.questionButtonClick(8);
    EXPECT_EQ(state.currentTask(), 7);
}

TEST_F(TicketStateTest, FinishedIn200SecondsKeepsTimeSpent200)
{
    state.startTicket();
    for (int n = 1; n <= 9; ++n) {
        // Twenty seconds before each of nine answers and twenty more below make 200, which leaves
        // 700 of 900 seconds, shown as 11:40.
        tick(20);
        answerTask(n, n == 4 ? 1 : 2);
    }
    tick(20);
    state.showTask(10);
    apply(2);
    // Answering the tenth stops the clock at once; the field keeps 11:40.
    EXPECT_FALSE(display.timerRunning);
    EXPECT_EQ(display.timeText.toStdString(), "11:40");
    EXPECT_EQ(result.timeSpent, 200);
    // The tenth answer stops the clock but does not end the ticket. The signal and the results
    // wait until the last feedback is left.
    EXPECT_TRUE(events.isEmpty());

    // However long the child looks at the last feedback, nothing changes.
    tick(500);
    EXPECT_EQ(state.elapsedSeconds(), 200);
    state.continueAfterAnswer();
    EXPECT_EQ(events.join(' ').toStdString(), "win results resultsPage");
    EXPECT_EQ(display.calls.last().toStdString(), "DisableSkip");
    EXPECT_EQ(result.timeSpent, 200);
    EXPECT_EQ(result.rightCount, 9);
    EXPECT_EQ(result.wrongCount, 1);
}

TEST_F(TicketStateTest, TimeOutOnThe900thTick)
{
    state.startTicket();
    answerTask(1, 2);
    answerTask(2, 1);
    answerTask(5, 2);
    state.showTask(7);
    apply(3); // its feedback is still on screen when the time runs out

    // The ticks add up as 599, 600, 840, 899 and 900 seconds, leaving 301, 300, 60, 1 and 0. Each
    // warning is thus checked at the exact second it is due, and the end one tick after 00:01.
    tick(599);
    EXPECT_EQ(display.count("TimeRunningLow(300)"), 0);
    tick(1);
    EXPECT_EQ(display.count("TimeRunningLow(300)"), 1) << "five minutes left";
    tick(240);
    EXPECT_EQ(display.count("TimeRunningLow(60)"), 1) << "one minute left";
    tick(59);
    EXPECT_EQ(display.timeText.toStdString(), "00:01");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(display.count("TimeRunningLow(0)"), 0);
    tick(1);
    EXPECT_EQ(state.elapsedSeconds(), 900);
    EXPECT_EQ(display.timeText.toStdString(), "00:00");
    EXPECT_FALSE(display.timerRunning);
    EXPECT_EQ(events.join(' ').toStdString(), "lose results resultsPage");

    EXPECT_EQ(result.timeSpent, 900);
    // Tasks 1 and 5 are right, 2 and 7 wrong. The answer to task 7 counts although its feedback
    // was never left, because applying it already scored it.
    EXPECT_EQ(result.rightCount, 2);
    EXPECT_EQ(result.wrongCount, 2);
    const TaskAnswer zero{};
    // Tasks without an answer keep a record of zeros even at a time-out: the right variant is
    // filled in when an answer is applied, not when the ticket ends.
    for (int n : {3, 4, 6, 8, 9, 10})
        EXPECT_EQ(std::memcmp(&result.task(n), &zero, sizeof zero), 0) << n;
}

TEST_F(TicketStateTest, AbandoningShowsTheMenuAndKeepsTheResult)
{
    state.startTicket();
    answerTask(1, 2);
    state.abandonTicket();
    // Leaving early gives no signal and no results page, just the menu, while the answers scored
    // so far stay in the result.
    EXPECT_EQ(events.join(' ').toStdString(), "menuPage");
    EXPECT_EQ(result.rightCount, 1);
}

// How each way a ticket can end reaches the journal: the end hook comes
// once, before the signal, with the final result and the seconds the ticket
// ran, and the record made of it carries them.
struct TicketEndCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and hold
    // just letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::function<void(TicketStateTest&)> play;
    TicketEnd end;
    int right;
    int wrong;
    int seconds;
    // Holds the chosen variant first and the right one second: {4, 2} means 4 was chosen where 2
    // is right, and {0, 0} stands for a task without an answer.
    RecordedAnswer task1;
    RecordedAnswer task10;
    const char* events; // what the rest of the program saw after the end
};

class TicketEndTest : public TicketStateTest, public ::testing::WithParamInterface<TicketEndCase> {};

TEST_P(TicketEndTest, EndsReachTheJournalOnce)
{
    struct Ended {
        TicketEnd how;
        // A copy taken inside the hook. The checks thus see the result as it was when the end was
        // reported, even if the state changed it later.
        TicketResult result;
        int32_t seconds;
        // The length of the event list when the end is reported; 0 shows that no signal or page
        // had come yet.
        qsizetype eventsBefore;
    };
    std::vector<Ended> ends;
    ended = [&](TicketEnd how, const TicketResult& r, int32_t seconds) {
        ends.push_back({how, r, seconds, events.size()});
    };

    const TicketEndCase& c = GetParam();
    state.startTicket();
    c.play(*this);

    // Stops the test here if there was no end or more than one, since the lines below read
    // ends[0].
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].how, c.end);
    EXPECT_EQ(ends[0].eventsBefore, 0) << "the end is recorded before the signal and the page";
    EXPECT_EQ(events.join(' ').toStdString(), c.events);

    // Builds the record from the copied values with a fixed place, time and id. The zone is given
    // as an offset of 3 * 3600 seconds, which appears as +03:00 in the text checked below.
    const TicketRecord r = ticketRecordOf(ends[0].result, ends[0].how, ends[0].seconds,
                                           {"класс-1", "ученик", "Tickets.dbs"},
                                           QDateTime(QDate(2026, 3, 2), QTime(10, 15), QTimeZone(3 * 3600)), "id-1");
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.wrong, c.wrong);
    EXPECT_EQ(r.seconds, c.seconds);
    // The record counts its tasks from 0, so index 0 is task 1 and index 9 is task 10.
    EXPECT_EQ(r.tasks[0], c.task1);
    EXPECT_EQ(r.tasks[9], c.task10);
    EXPECT_EQ(r.computer.toStdString(), "класс-1");
    EXPECT_EQ(r.account.toStdString(), "ученик");
    EXPECT_EQ(r.ticketFile.toStdString(), "Tickets.dbs");
    EXPECT_EQ(r.time.toString(Qt::ISODate).toStdString(), "2026-03-02T10:15:00+03:00");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TicketEndTest,
    ::testing::Values(
        TicketEndCase{"AllAnswered",
                      [](TicketStateTest& ticket) {
                          // All the time passes before the first answer, so the record must say 20
                          // seconds. Variant 2 is applied up to task 7 and variant 1 after it,
                          // which gives 7 right and 3 wrong.
                          ticket.tick(20);
                          for (int n = 1; n <= 10; ++n)
                              ticket.answerTask(n, n <= 7 ? 2 : 1);
                      },
                      TicketEnd::Finished, 7, 3, 20, {2, 2}, {1, 2}, "win results resultsPage"},
        TicketEndCase{"ASkipClickDuringTheWinSignalEndsNothingMore",
                      [](TicketStateTest& ticket) {
                          ticket.tick(20);
                          for (int n = 1; n <= 10; ++n)
                              ticket.answerTask(n, n <= 7 ? 2 : 1);
                          // The tenth answerTask() has already finished the ticket. These calls
                          // must not report a second end or open the results again.
                          ticket.state.skipOrContinue();
                          ticket.state.continueAfterAnswer();
                      },
                      TicketEnd::Finished, 7, 3, 20, {2, 2}, {1, 2}, "win results resultsPage"},
        TicketEndCase{"EscapeOnTheTenthFeedbackFinishes",
                      [](TicketStateTest& ticket) {
                          for (int n = 1; n <= 9; ++n)
                              ticket.answerTask(n, 2);
                          ticket.tick(61);
                          ticket.state.showTask(10);
                          ticket.apply(2);
                          // On the last feedback Escape goes on instead of leaving, so a ticket
                          // with all ten answers is recorded as finished and still gets its signal
                          // and results.
                          ticket.key(Qt::Key_Escape);
                      },
                      TicketEnd::Finished, 10, 0, 61, {2, 2}, {2, 2}, "win results resultsPage"},
        TicketEndCase{"TimeOut",
                      [](TicketStateTest& ticket) {
                          ticket.answerTask(1, 4);
                          ticket.tick(900);
                      },
                      TicketEnd::TimeOut, 0, 1, 900, {4, 2}, {0, 0}, "lose results resultsPage"},
        TicketEndCase{"EscapeOnAQuestion",
                      [](TicketStateTest& ticket) {
                          ticket.tick(30);
                          ticket.answerTask(1, 2);
                          // Task 1 is answered and task 2 is on screen, so here Escape leaves the
                          // ticket; the one right answer is kept in the record.
                          ticket.key(Qt::Key_Escape);
                      },
                      TicketEnd::Escape, 1, 0, 30, {2, 2}, {0, 0}, "menuPage"},
        TicketEndCase{"ThirdF10",
                      [](TicketStateTest& ticket) {
                          ticket.tick(45);
                          // The first two presses are just counted; the third leaves the ticket.
                          for (int i = 0; i < 3; ++i)
                              ticket.key(Qt::Key_F10);
                      },
                      TicketEnd::F10, 0, 0, 45, {0, 0}, {0, 0}, "menuPage"},
        TicketEndCase{"EscapeAfterTwoF10",
                      [](TicketStateTest& ticket) {
                          ticket.key(Qt::Key_F10);
                          ticket.key(Qt::Key_F10);
                          // The end is named after the key that left the ticket. Two earlier
                          // presses of F10 do not turn it into an F10 end.
                          ticket.key(Qt::Key_Escape);
                      },
                      TicketEnd::Escape, 0, 0, 0, {0, 0}, {0, 0}, "menuPage"},
        TicketEndCase{"ProgramEndDuringATicket",
                      [](TicketStateTest& ticket) {
                          ticket.tick(50);
                          ticket.answerTask(1, 2);
                          ticket.state.interruptTicket();
                          // A repeated interruption must not report the ticket again. No signal or
                          // page follows either, hence the empty event text.
                          ticket.state.interruptTicket();
                      },
                      TicketEnd::Interrupted, 1, 0, 50, {2, 2}, {0, 0}, ""},
        TicketEndCase{"ProgramEndAfterTheTicketEnded",
                      [](TicketStateTest& ticket) {
                          ticket.tick(12);
                          ticket.key(Qt::Key_Escape);
                          // The ticket was already left with Escape, so the interruption neither
                          // adds an end nor changes the recorded one.
                          ticket.state.interruptTicket();
                      },
                      TicketEnd::Escape, 0, 0, 12, {0, 0}, {0, 0}, "menuPage"}),
    [](const ::testing::TestParamInfo<TicketEndCase>& test) { return std::string(test.param.name); });

TEST(TicketStateOnAClosedStore, RunsWithEmptyRows)
{
    TicketStore store; // never opened
    RecordingDisplay display;
    TicketResult result;
    // Built without hooks, which works here because the test does not reach the end of the ticket.
    // The store is declared first so that its ticket outlives the state that refers to it.
    TicketState state(display, store.ticket(), result);
    state.startTicket();
    EXPECT_FALSE(state.currentTaskHasGraphicVariants());
    state.selectVariant(1);
    state.applyAnswer();
    EXPECT_TRUE(result.task(1).answered);
    // A missing row reads as right answer 0, so the choice is stored as answered but wrong.
    EXPECT_EQ(result.task(1).right, 0);
    EXPECT_FALSE(result.task(1).correct);
    state.continueAfterAnswer();
    // The state moves on although the ticket holds no rows, so its range of tasks does not come
    // from the number of rows read.
    EXPECT_EQ(state.currentTask(), 2);
}

} // namespace
