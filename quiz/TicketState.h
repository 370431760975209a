#pragma once

#include "quiz/TicketDisplay.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketRowSource.h"

#include <cstdint>
#include <functional>

// Calls out of the ticket state into the rest of the program; an empty one
// is skipped.
struct TTicketHooks {
    std::function<void()> PlayWinSignal;
    std::function<void()> PlayLoseSignal;
    std::function<void()> ShowResults;     // fills the results screen from the result
    std::function<void()> ShowResultsPage; // shows the results page
    std::function<void()> ShowMenuPage;    // shows the menu page
};

// The running ticket: ten tasks, task n being row n of the ticket query,
// answered in any order within 900 seconds. One instance lives as long as
// the program; StartTicket sets it up afresh.
class TTicketState {
public:
    TTicketState(TTicketDisplay& display, TTicketRowSource& rows, TTicketResult& result,
                 TTicketHooks hooks = {});

    // Task on screen, 1 to 10; 0 before the first task is shown.
    uint8_t CurrentTask = 0;
    // Variants of the current task; set by the screen when it shows the task.
    uint8_t VariantCount = 0;
    // Selected variant of the current task, 0 for none; the screen sets it
    // with the selection marker and clears it when the marker is hidden.
    int32_t SelectedVariant = 0;
    // The feedback of an applied answer is on screen.
    bool AnswerShown = false;
    int32_t ElapsedSeconds = 0;
    int32_t TimeLimit = 900;
    // F10 presses in this ticket, capped at 3 by the screen's key handler.
    int32_t F10Count = 0;

    // Begins a ticket on task 1 with a cleared result and a full clock.
    void StartTicket();
    // Makes task n (1 to 10) current and shows it; nothing when it already is.
    void ShowTask(int n);
    // Records SelectedVariant as the answer of the current task, scores it and
    // shows the feedback. An already answered task is not recorded twice.
    void ApplyAnswer();
    // Shows the first unanswered task after the current one, in circular order.
    void GoToNextUnanswered();
    // One second of the time limit; on the last one the ticket ends lost.
    void Timer_Control_Time_LimitTimer();
    // Ends a ticket whose ten tasks are answered.
    void FinishTicket();

    // A click on the question button of task n: shows that task unless the
    // feedback is on screen, n is the current task or the task is answered.
    void QuestionButtonClick(int n);
    // Going on from an answer's feedback: the results when all ten are
    // answered, otherwise the question mode of the next unanswered task.
    void ContinueAfterAnswer();
    // Leaves the ticket for the menu; the result keeps what was recorded.
    void AbandonTicket();

    // The outcome recorded so far, and the rows of the tasks.
    const TTicketResult& Result() const { return result_; }
    const TTicketRowSource& Rows() const { return rows_; }

    bool AllAnswered() const { return result_.RightCount + result_.WrongCount == 10; }
    bool OneTaskLeft() const { return result_.RightCount + result_.WrongCount == 9; }
    bool TaskAnswered(int n) const { return n >= 1 && n <= 10 && result_.Task(n).Answered; }
    // The current task has graphic variants (read from the row each time).
    bool CurrentTaskHasGraphicVariants() const;

private:
    static void Call(const std::function<void()>& hook)
    {
        if (hook)
            hook();
    }

    TTicketDisplay& display_;
    TTicketRowSource& rows_;
    TTicketResult& result_;
    TTicketHooks hooks_;
};
