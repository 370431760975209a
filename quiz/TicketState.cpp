#include "quiz/TicketState.h"

#include "toolkit/TimeText.h"

TTicketState::TTicketState(TTicketDisplay& display, TTicketRowSource& rows, TTicketResult& result,
                           TTicketHooks hooks)
    : display_(display), rows_(rows), result_(result), hooks_(std::move(hooks))
{
}

bool TTicketState::CurrentTaskHasGraphicVariants() const
{
    return !TrimmedColumn(rows_, QStringLiteral("VarGraph")).isEmpty();
}

void TTicketState::StartTicket()
{
    result_ = TTicketResult{};
    display_.ClearTaskTexts();
    display_.SetVariantCursorVisible(false);
    display_.SetVariantRectVisible(false);
    display_.HideGraphicVariants();
    display_.HideManPicture();
    for (int n = 1; n <= 10; ++n)
        display_.SetQuestionButtonCurrent(n, false);
    CurrentTask = 0;
    ShowTask(1);
    AnswerShown = false;
    display_.ReturnToQuestionMode();
    display_.SetApplyAvailable(false);
    display_.SetSkipAvailable(true);
    display_.StopTimeLimit();
    ElapsedSeconds = 0;
    TimeLimit = 900;
    display_.DrawTimeText(FormatMinSec(TimeLimit));
    display_.StartTimeLimitTimer();
    F10Count = 0;
}

void TTicketState::ShowTask(int n)
{
    if (n == CurrentTask || n < 1 || n > 10)
        return;
    display_.SetVariantCursorVisible(false);
    display_.SetVariantRectVisible(false);
    SelectedVariant = 0;
    display_.ColourVariantLabels();
    display_.HideManPicture();
    display_.ClearVariantMarks();
    // An answered task's button keeps its right or wrong look.
    if (CurrentTask != 0 && !result_.Task(CurrentTask).Answered)
        display_.SetQuestionButtonCurrent(CurrentTask, false);
    CurrentTask = uint8_t(n);
    display_.SetQuestionButtonCurrent(n, true);
    rows_.GoToRow(n);
    display_.SetApplyAvailable(false);
    if (OneTaskLeft())
        display_.SetSkipAvailable(false); // there is no other task to skip to
    display_.DisplayTask();
}

void TTicketState::ApplyAnswer()
{
    if (CurrentTask < 1 || CurrentTask > 10)
        return;
    TTaskAnswer& entry = result_.Task(CurrentTask);
    // A second apply of the same task (a click that arrives while a key's
    // button flash runs) must not count the task twice.
    if (entry.Answered)
        return;
    entry.Answered = true;
    entry.Chosen = uint8_t(SelectedVariant);
    entry.Right = uint8_t(rows_.ColumnInteger(QStringLiteral("RightAnswer")));
    entry.Correct = entry.Right == SelectedVariant;
    result_.TimeSpent = ElapsedSeconds;
    if (entry.Correct)
        ++result_.RightCount;
    else
        ++result_.WrongCount;
    if (AllAnswered())
        display_.StopTimeLimitTimer(); // the time field keeps the last remaining time
    AnswerShown = true;
    display_.ShowAnswerFeedback(entry.Correct);
}

void TTicketState::GoToNextUnanswered()
{
    int j = CurrentTask;
    int steps = 0;
    do {
        j = j % 10 + 1;
        ++steps;
    } while (result_.Task(j).Answered && steps <= 20);
    ShowTask(j);
}

void TTicketState::Timer_Control_Time_LimitTimer()
{
    ++ElapsedSeconds;
    const int32_t remaining = TimeLimit - ElapsedSeconds;
    if (remaining > 0) {
        display_.DrawTimeText(FormatMinSec(remaining));
        return;
    }
    result_.TimeSpent = TimeLimit;
    display_.DrawTimeText(FormatMinSec(0));
    display_.StopTimeLimitTimer();
    Call(hooks_.PlayLoseSignal);
    Call(hooks_.ShowResults);
    Call(hooks_.ShowResultsPage);
}

void TTicketState::FinishTicket()
{
    display_.DisableSkip();
    Call(hooks_.PlayWinSignal);
    Call(hooks_.ShowResults);
    Call(hooks_.ShowResultsPage);
}

void TTicketState::QuestionButtonClick(int n)
{
    if (!AnswerShown && n >= 1 && n <= 10 && n != CurrentTask && !TaskAnswered(n))
        ShowTask(n);
}

void TTicketState::ContinueAfterAnswer()
{
    if (AllAnswered()) {
        FinishTicket();
        return;
    }
    AnswerShown = false;
    display_.ReturnToQuestionMode();
    GoToNextUnanswered();
}

void TTicketState::AbandonTicket()
{
    Call(hooks_.ShowMenuPage);
}
