#pragma once

#include "quiz/Ticket.h"
#include "quiz/TicketDisplay.h"
#include "quiz/TicketRecord.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketScreenRules.h"

#include <cstdint>
#include <functional>

// Calls out of the ticket state into the rest of the program; an empty one
// is skipped. A signal hook calls its argument once the signal has sounded.
struct TTicketHooks {
    std::function<void(std::function<void()>)> PlayWinSignal;
    std::function<void(std::function<void()>)> PlayLoseSignal;
    std::function<void()> ShowResults;     // fills the results screen from the result
    std::function<void()> ShowResultsPage; // shows the results page
    std::function<void()> ShowMenuPage;    // shows the menu page
    // The ticket ended, before its signal, with its final result and the
    // seconds it ran.
    std::function<void(TTicketEnd, const TTicketResult&, int32_t)> TicketEnded;
};

// The running ticket: the ten tasks of the ticket,
// answered in any order within 900 seconds. One instance lives as long as
// the program; StartTicket sets it up afresh. It decides everything about
// the ticket (selection, answers, navigation, the clock, F10) and tells the
// screen what to show through TTicketDisplay.
class TTicketState {
public:
    static constexpr int32_t TimeLimit = 900;

    TTicketState(TTicketDisplay& display, const dorvela::Ticket& ticket, TTicketResult& result,
                 TTicketHooks hooks = {});

    // Begins a ticket on task 1 with a cleared result and a full clock.
    void StartTicket();
    // Makes task n (1 to 10) current and shows it; nothing when it already is.
    void ShowTask(int n);

    // Selects variant v (1 to 5) of the current task; nothing while the
    // feedback of an answer is on screen.
    void SelectVariant(int v);
    // A click on the line of text variant v: selects it when the task has
    // text variants and that line has text.
    void TextVariantClick(int v);
    // A click on the zone of picture variant v.
    void PictureVariantClick(int v);

    // Records the selected variant as the answer of the current task, scores
    // it and shows the feedback. An already answered task is not recorded
    // twice.
    void ApplyAnswer();
    // Apply as the button and Enter mean it: the selected variant, if there
    // is one and the question is still shown (a release that arrives after
    // the page was left applies nothing).
    void ApplySelection();
    // Shows the first unanswered task after the current one, in circular order.
    void GoToNextUnanswered();
    // Going on from an answer's feedback: the results when all ten are
    // answered, otherwise the question mode of the next unanswered task.
    // Nothing unless the feedback is on screen.
    void ContinueAfterAnswer();
    // The Skip button: goes on from the feedback, or skips the question.
    void SkipOrContinue();

    // A click on the question button of task n: shows that task unless the
    // feedback is on screen, n is the current task or the task is answered.
    void QuestionButtonClick(int n);

    // One second of the time limit; on the last one the ticket ends lost.
    void Timer_Control_Time_LimitTimer();
    // Ends a ticket whose ten tasks are answered.
    void FinishTicket();
    // Leaves the ticket for the menu; the result keeps what was recorded.
    void AbandonTicket();
    // The program ends while a ticket runs (a logout, a termination signal,
    // a lost display): the ticket ends as interrupted. Nothing when no
    // ticket runs.
    void InterruptTicket();
    // The ticket page stopped being the visible page: the selection goes and
    // the clock stops.
    void PageHidden();

    // The key the page acts on, counting F10 (see CountF10).
    uint16_t CountKey(uint16_t key);
    // What key means on the page as it is now.
    TTicketKeyResult KeyAction(uint16_t key) const;

    // Task on screen, 1 to 10; 0 before the first task is shown.
    int CurrentTask() const { return currentTask_; }
    // Variants of the current task: 5 for a picture of variants, else the
    // number of variant lines with text.
    int VariantCount() const { return variantCount_; }
    // Selected variant of the current task, 0 for none.
    int SelectedVariant() const { return selectedVariant_; }
    // The feedback of an applied answer is on screen.
    bool AnswerShown() const { return answerShown_; }
    bool ApplyAvailable() const { return applyAvailable_; }
    int32_t ElapsedSeconds() const { return elapsedSeconds_; }
    // F10 presses in this ticket, at most 3.
    int32_t F10Count() const { return f10Count_; }

    // The outcome recorded so far, and the task on screen (an empty one
    // before the first task is shown).
    const TTicketResult& Result() const { return result_; }
    const dorvela::Task& ShownTask() const { return ticket_.task(currentTask_); }

    bool AllAnswered() const { return result_.RightCount + result_.WrongCount == 10; }
    bool OneTaskLeft() const { return result_.RightCount + result_.WrongCount == 9; }
    bool TaskAnswered(int n) const { return n >= 1 && n <= 10 && result_.Task(n).Answered; }
    // The current task has graphic variants.
    bool CurrentTaskHasGraphicVariants() const { return ShownTask().hasPictureVariants(); }

private:
    // One debug line in dorvela.tickets: how the ticket ended and its counts.
    void LogTicketEnd(const char* how) const;
    // Each ticket ends once: a click that arrives while the end's signal
    // sounds records nothing more.
    void Ended(TTicketEnd how)
    {
        if (!running_)
            return;
        running_ = false;
        if (hooks_.TicketEnded)
            hooks_.TicketEnded(how, result_, elapsedSeconds_);
    }
    static void Call(const std::function<void()>& hook)
    {
        if (hook)
            hook();
    }
    // The win or lose signal, then the results.
    void SignalThenResults(const std::function<void(std::function<void()>)>& signal);
    int CountVariants() const;
    void ClearSelection();
    void SetApplyAvailable(bool available);

    TTicketDisplay& display_;
    const dorvela::Ticket& ticket_;
    TTicketResult& result_;
    TTicketHooks hooks_;

    uint8_t currentTask_ = 0;
    uint8_t variantCount_ = 0;
    int32_t selectedVariant_ = 0;
    bool answerShown_ = false;
    bool applyAvailable_ = false;
    int32_t elapsedSeconds_ = 0;
    int32_t f10Count_ = 0;
    bool running_ = false;    // started and not yet ended
    bool leaveByF10_ = false; // the last counted key was an F10 standing for Escape
};
