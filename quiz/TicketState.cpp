/*
 * Carries a ticket of ten tasks from its start to a single end, turning clicks and clock seconds
 * into recorded answers, display calls and hooks. startTicket resets the state, and showTask then
 * makes a task current. Selecting a variant makes apply available, applyAnswer records it and
 * raises answerShown_, and continueAfterAnswer moves on or finishes. While answerShown_ is set,
 * new selections and question buttons do nothing. A finish or a timeout goes through ended() and
 * then a signal to the results, whereas abandoning goes to the menu and an interruption shows
 * nothing further.
 */
#include "quiz/TicketState.h"

#include "toolkit/Logging.h"
#include "toolkit/TimeText.h"

namespace dorvela {

TicketState::TicketState(TicketDisplay& display, const Ticket& ticket, TicketResult& result,
                           TicketHooks hooks)
    : display_(display), ticket_(ticket), result_(result), hooks_(std::move(hooks))
{
}

// Empty texts are not counted, so a task with text in three of its lines gives 3. A task with
// graphic variants gives 5 without looking at the texts.
int TicketState::countVariants() const
{
    if (currentTaskHasGraphicVariants())
        return 5;
    int count = 0;
    for (const QString& variant : shownTask().variants) {
        if (!variant.isEmpty())
            ++count;
    }
    return count;
}

void TicketState::clearSelection()
{
    // Both markers are hidden because the task shown next may be of the other kind, text or
    // graphic.
    display_.setVariantCursorVisible(false);
    display_.setVariantRectVisible(false);
    selectedVariant_ = 0;
}

void TicketState::setApplyAvailable(bool available)
{
    // The flag mirrors what the display was told, so that keyAction judges the apply key by the
    // same state as the button.
    applyAvailable_ = available;
    display_.setApplyAvailable(available);
}

void TicketState::startTicket()
{
    // Must come before showTask, which reads the counts and answered flags of the result.
    result_ = TicketResult{};
    skipped_ = 0;
    display_.clearTaskTexts();
    clearSelection();
    display_.hideGraphicVariants();
    display_.hideManPicture();
    for (int n = 1; n <= 10; ++n)
        display_.setQuestionButtonCurrent(n, false);
    // With 0 here showTask(1) does not return early when the previous ticket stopped on task 1,
    // and no old task is marked as skipped.
    currentTask_ = 0;
    showTask(1);
    answerShown_ = false;
    display_.returnToQuestionMode();
    setApplyAvailable(false);
    display_.setSkipAvailable(true);
    display_.stopTimeLimit();
    elapsedSeconds_ = 0;
    display_.drawTimeText(formatMinSec(TimeLimit));
    display_.startTimeLimitTimer();
    f10Count_ = 0;
    running_ = true;
    qCDebug(lcTickets) << "ticket started";
}

void TicketState::showTask(int n)
{
    if (n == currentTask_ || n < 1 || n > 10)
        return;
    clearSelection();
    display_.colourVariantLabels();
    display_.hideManPicture();
    display_.clearVariantMarks();
    // An answered task's button keeps its right or wrong look.
    if (currentTask_ != 0 && !result_.task(currentTask_).answered) {
        display_.setQuestionButtonCurrent(currentTask_, false);
        // Bit n stands for task n and bit 0 stays unused: leaving task 3 open sets 1 << 3, which
        // is 8. A later answer leaves the bit set, and taskSkipped masks it out.
        skipped_ = uint16_t(skipped_ | 1u << currentTask_);
    }
    currentTask_ = uint8_t(n);
    display_.setQuestionButtonCurrent(n, true);
    setApplyAvailable(false);
    if (oneTaskLeft())
        display_.setSkipAvailable(false); // there is no other task to skip to
    // Counted only after currentTask_ has changed, since countVariants looks at the shown task.
    variantCount_ = uint8_t(countVariants());
    display_.displayTask();
}

void TicketState::selectVariant(int v)
{
    if (answerShown_ || v < 1 || v > 5)
        return;
    // Only the first choice in a task reveals the marker and enables apply; changing from variant
    // 2 to 4 just moves the marker.
    const bool first = selectedVariant_ == 0;
    selectedVariant_ = v;
    if (!currentTaskHasGraphicVariants()) {
        display_.moveVariantCursor(v);
        display_.colourVariantLabels();
        if (first) {
            display_.setVariantCursorVisible(true);
            setApplyAvailable(true);
        }
        return;
    }
    display_.moveVariantRect(v);
    if (first) {
        display_.setVariantRectVisible(true);
        setApplyAvailable(true);
    }
    const QString man = shownTask().variant(v);
    if (!man.isEmpty())
        display_.showManPicture(man);
}

void TicketState::textVariantClick(int v)
{
    // A line without text stands for no variant.
    if (v < 1 || v > 5 || currentTaskHasGraphicVariants() || shownTask().variant(v).isEmpty())
        return;
    selectVariant(v);
}

void TicketState::pictureVariantClick(int v)
{
    selectVariant(v);
}

void TicketState::applyAnswer()
{
    if (currentTask_ < 1 || currentTask_ > 10)
        return;
    TaskAnswer& entry = result_.task(currentTask_);
    // A second apply of the same task (a click that arrives while a key's
    // button flash runs) must not count the task twice.
    if (entry.answered)
        return;
    entry.answered = true;
    entry.chosen = uint8_t(selectedVariant_);
    entry.right = uint8_t(shownTask().rightAnswer);
    entry.correct = entry.right == selectedVariant_;
    // Overwritten by each answer, so after the tenth it holds the second at which that one was
    // applied, not when the feedback was left.
    result_.timeSpent = elapsedSeconds_;
    if (entry.correct)
        ++result_.rightCount;
    else
        ++result_.wrongCount;
    // The counts above already include this answer. The ticket itself stays running until
    // continueAfterAnswer calls finishTicket.
    if (allAnswered())
        display_.stopTimeLimitTimer(); // the time field keeps the last remaining time
    answerShown_ = true;
    display_.showAnswerFeedback(entry.correct);
    // The question picture shows the right way over the chosen one. A
    // picture variant's own picture is on view since it was selected; the
    // pictures a task gives for after the answer show the chosen one now.
    const Task& task = shownTask();
    if (!task.answerPictureNames().isEmpty() && entry.chosen != entry.right) {
        if (const QString chosen = task.answerPicture(entry.chosen); !chosen.isEmpty())
            display_.showManPicture(chosen);
    }
    if (const QString rightRoute = task.answerPicture(entry.right); !rightRoute.isEmpty())
        display_.showRightRoute(rightRoute);
    // Optional: a ticket file without it, or a task with no text in it,
    // shows the feedback alone.
    const QString& explanation = shownTask().explanation;
    if (!explanation.isEmpty())
        display_.showExplanation(explanation);
}

void TicketState::applySelection()
{
    if (!answerShown_ && selectedVariant_ != 0)
        applyAnswer();
}

void TicketState::goToNextUnanswered()
{
    int j = currentTask_;
    int steps = 0;
    do {
        // Wraps 10 round to 1. From task 9 with 10 and 1 answered, the search goes 10, 1, 2 and
        // stops at 2 if that is open.
        j = j % 10 + 1;
        ++steps;
    } while (result_.task(j).answered && steps <= 20);
    // A full circle of ten steps came back to the current task, the only open one; showTask then
    // returns without redrawing it.
    if (j == currentTask_)
        display_.taskStays();
    showTask(j);
}

void TicketState::continueAfterAnswer()
{
    if (!answerShown_)
        return;
    if (allAnswered()) {
        finishTicket();
        return;
    }
    answerShown_ = false;
    display_.returnToQuestionMode();
    goToNextUnanswered();
}

void TicketState::skipOrContinue()
{
    if (answerShown_)
        continueAfterAnswer();
    else
        goToNextUnanswered();
}

void TicketState::questionButtonClick(int n)
{
    if (!answerShown_ && n >= 1 && n <= 10 && n != currentTask_ && !taskAnswered(n))
        showTask(n);
}

void TicketState::timeLimitSecondPassed()
{
    ++elapsedSeconds_;
    // After 600 seconds 300 remain and after 840 seconds 60 remain, the two moments timeWarning
    // accepts; the 900th second gives 0 and ends the ticket.
    const int32_t remaining = TimeLimit - elapsedSeconds_;
    if (remaining > 0) {
        display_.drawTimeText(formatMinSec(remaining));
        if (timeWarning(remaining))
            display_.timeRunningLow(remaining);
        return;
    }
    display_.timeRunningLow(0);
    // Replaces the time of the last answer, and must precede ended(), which hands the result to
    // the ticketEnded hook.
    result_.timeSpent = TimeLimit;
    display_.drawTimeText(formatMinSec(0));
    display_.stopTimeLimitTimer();
    logTicketEnd("the time ran out");
    ended(TicketEnd::TimeOut);
    signalThenResults(hooks_.playLoseSignal);
}

void TicketState::signalThenResults(const std::function<void(std::function<void()>)>& signal)
{
    // The signal may call this after the function has returned, so it captures the object rather
    // than locals. The results screen is filled before its page is shown.
    auto results = [this] {
        call(hooks_.showResults);
        call(hooks_.showResultsPage);
    };
    if (signal)
        signal(results);
    else
        results();
}

void TicketState::logTicketEnd(const char* how) const
{
    qCDebug(lcTickets).noquote() << "ticket ended," << QLatin1String(how) << ':' << result_.rightCount << "right"
                                 << result_.wrongCount << "wrong in" << result_.timeSpent << 's';
}

void TicketState::finishTicket()
{
    // ended() clears running_ before the win signal starts, so a second click during the signal
    // cannot sound it again.
    if (!running_)
        return;
    display_.disableSkip();
    logTicketEnd("all answered");
    ended(TicketEnd::Finished);
    signalThenResults(hooks_.playWinSignal);
}

void TicketState::abandonTicket()
{
    logTicketEnd("abandoned");
    // leaveByF10_ comes from the latest countKey call, so the key has to be counted before the
    // ticket is abandoned.
    ended(leaveByF10_ ? TicketEnd::F10 : TicketEnd::Escape);
    call(hooks_.showMenuPage);
}

void TicketState::interruptTicket()
{
    if (!running_)
        return;
    logTicketEnd("interrupted");
    ended(TicketEnd::Interrupted);
}

void TicketState::pageHidden()
{
    clearSelection();
    display_.stopTimeLimit();
}

QKeyCombination TicketState::countKey(QKeyCombination key)
{
    const F10Count counted = countF10(key, f10Count_);
    f10Count_ = counted.count;
    // A key that countF10 hands back changed is an F10 now standing for Escape; any unchanged key
    // resets the flag.
    leaveByF10_ = key != counted.key;
    return counted.key;
}

TicketKeyResult TicketState::keyAction(QKeyCombination key) const
{
    // Takes a snapshot of the state for ticketKeyAction and changes nothing, so asking what a key
    // means does not count an F10.
    TicketKeyContext page;
    page.answerShown = answerShown_;
    page.allAnswered = allAnswered();
    page.applyEnabled = applyAvailable_;
    page.graphicVariants = currentTaskHasGraphicVariants();
    page.selectedVariant = selectedVariant_;
    page.variantCount = variantCount_;
    return ticketKeyAction(key, page);
}

} // namespace dorvela
