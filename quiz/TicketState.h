#pragma once

#include "quiz/Ticket.h"
#include "quiz/TicketDisplay.h"
#include "quiz/TicketRecord.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketScreenRules.h"

#include <cstdint>
#include <functional>

namespace dorvela {

// Calls out of the ticket state into the rest of the program; an empty one
// is skipped. A signal hook calls its argument once the signal has sounded.
struct TicketHooks {
    std::function<void(std::function<void()>)> playWinSignal;
    std::function<void(std::function<void()>)> playLoseSignal;
    std::function<void()> showResults;     // fills the results screen from the result
    std::function<void()> showResultsPage; // shows the results page
    std::function<void()> showMenuPage;    // shows the menu page
    // The ticket ended, before its signal, with its final result and the
    // seconds it ran.
    std::function<void(TicketEnd, const TicketResult&, int32_t)> ticketEnded;
};

// The running ticket: the ten tasks of the ticket,
// answered in any order within 900 seconds. One instance lives as long as
// the program; startTicket sets it up afresh. It decides everything about
// the ticket (selection, answers, navigation, the clock, F10) and tells the
// screen what to show through TicketDisplay.
class TicketState {
public:
    static constexpr int32_t TimeLimit = 900;

    TicketState(TicketDisplay& display, const Ticket& ticket, TicketResult& result,
                 TicketHooks hooks = {});

    // Begins a ticket on task 1 with a cleared result and a full clock.
    void startTicket();
    // Makes task n (1 to 10) current and shows it; nothing when it already is.
    void showTask(int n);

    // Selects variant v (1 to 5) of the current task; nothing while the
    // feedback of an answer is on screen.
    void selectVariant(int v);
    // A click on the line of text variant v: selects it when the task has
    // text variants and that line has text.
    void textVariantClick(int v);
    // A click on the zone of picture variant v.
    void pictureVariantClick(int v);

    // Records the selected variant as the answer of the current task, scores
    // it and shows the feedback. An already answered task is not recorded
    // twice.
    void applyAnswer();
    // Apply as the button and Enter mean it: the selected variant, if there
    // is one and the question is still shown (a release that arrives after
    // the page was left applies nothing).
    void applySelection();
    // Shows the first unanswered task after the current one, in circular order.
    void goToNextUnanswered();
    // Going on from an answer's feedback: the results when all ten are
    // answered, otherwise the question mode of the next unanswered task.
    // Nothing unless the feedback is on screen.
    void continueAfterAnswer();
    // The Skip button: goes on from the feedback, or skips the question.
    void skipOrContinue();

    // A click on the question button of task n: shows that task unless the
    // feedback is on screen, n is the current task or the task is answered.
    void questionButtonClick(int n);

    // One second of the time limit; on the last one the ticket ends lost.
    void timeLimitSecondPassed();
    // Ends a ticket whose ten tasks are answered.
    void finishTicket();
    // Leaves the ticket for the menu; the result keeps what was recorded.
    void abandonTicket();
    // The program ends while a ticket runs (a logout, a termination signal,
    // a lost display): the ticket ends as interrupted. Nothing when no
    // ticket runs.
    void interruptTicket();
    // The ticket page stopped being the visible page: the selection goes and
    // the clock stops.
    void pageHidden();

    // The key the page acts on, counting F10 (see countF10).
    QKeyCombination countKey(QKeyCombination key);
    // What key means on the page as it is now.
    TicketKeyResult keyAction(QKeyCombination key) const;

    // Task on screen, 1 to 10; 0 before the first task is shown.
    int currentTask() const { return currentTask_; }
    // Variants of the current task: 5 for a picture of variants, else the
    // number of variant lines with text.
    int variantCount() const { return variantCount_; }
    // Selected variant of the current task, 0 for none.
    int selectedVariant() const { return selectedVariant_; }
    // The feedback of an applied answer is on screen.
    bool answerShown() const { return answerShown_; }
    bool applyAvailable() const { return applyAvailable_; }
    int32_t elapsedSeconds() const { return elapsedSeconds_; }
    // F10 presses in this ticket, at most 3.
    int32_t f10Count() const { return f10Count_; }

    // The outcome recorded so far, and the task on screen (an empty one
    // before the first task is shown).
    const TicketResult& result() const { return result_; }
    const Task& shownTask() const { return ticket_.task(currentTask_); }
    const Ticket& ticket() const { return ticket_; }

    bool allAnswered() const { return result_.rightCount + result_.wrongCount == 10; }
    bool oneTaskLeft() const { return result_.rightCount + result_.wrongCount == 9; }
    bool taskAnswered(int n) const { return n >= 1 && n <= 10 && result_.task(n).answered; }
    // Task n was on screen and left without an answer.
    bool taskSkipped(int n) const { return n >= 1 && n <= 10 && !taskAnswered(n) && (skipped_ >> n & 1u); }
    // Task n is the only one without an answer.
    bool lastOpenTask(int n) const { return oneTaskLeft() && n >= 1 && n <= 10 && !taskAnswered(n); }
    // The seconds left on the clock.
    int32_t secondsLeft() const { return TimeLimit - elapsedSeconds_; }
    // The clock's warnings: the time left at which a screen reader hears it.
    static bool timeWarning(int32_t secondsLeft) { return secondsLeft == 300 || secondsLeft == 60; }
    // The current task has graphic variants.
    bool currentTaskHasGraphicVariants() const { return shownTask().hasPictureVariants(); }

private:
    // One debug line in dorvela.tickets: how the ticket ended and its counts.
    void logTicketEnd(const char* how) const;
    // Each ticket ends once: a click that arrives while the end's signal
    // sounds records nothing more.
    void ended(TicketEnd how)
    {
        if (!running_)
            return;
        running_ = false;
        if (hooks_.ticketEnded)
            hooks_.ticketEnded(how, result_, elapsedSeconds_);
    }
    static void call(const std::function<void()>& hook)
    {
        if (hook)
            hook();
    }
    // The win or lose signal, then the results.
    void signalThenResults(const std::function<void(std::function<void()>)>& signal);
    int countVariants() const;
    void clearSelection();
    void setApplyAvailable(bool available);

    TicketDisplay& display_;
    const Ticket& ticket_;
    TicketResult& result_;
    TicketHooks hooks_;

    uint8_t currentTask_ = 0;
    uint8_t variantCount_ = 0;
    int32_t selectedVariant_ = 0;
    bool answerShown_ = false;
    bool applyAvailable_ = false;
    int32_t elapsedSeconds_ = 0;
    int32_t f10Count_ = 0;
    uint16_t skipped_ = 0; // bit n: task n left without an answer
    bool running_ = false;    // started and not yet ended
    bool leaveByF10_ = false; // the last counted key was an F10 standing for Escape
};

} // namespace dorvela
