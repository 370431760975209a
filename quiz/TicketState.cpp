#include "quiz/TicketState.h"

#include "toolkit/Logging.h"
#include "toolkit/TimeText.h"

TTicketState::TTicketState(TTicketDisplay& display, const dorvela::Ticket& ticket, TTicketResult& result,
                           TTicketHooks hooks)
    : display_(display), ticket_(ticket), result_(result), hooks_(std::move(hooks))
{
}

int TTicketState::CountVariants() const
{
    if (CurrentTaskHasGraphicVariants())
        return 5;
    int count = 0;
    for (const QString& variant : ShownTask().variants) {
        if (!variant.isEmpty())
            ++count;
    }
    return count;
}

void TTicketState::ClearSelection()
{
    display_.SetVariantCursorVisible(false);
    display_.SetVariantRectVisible(false);
    selectedVariant_ = 0;
}

void TTicketState::SetApplyAvailable(bool available)
{
    applyAvailable_ = available;
    display_.SetApplyAvailable(available);
}

void TTicketState::StartTicket()
{
    result_ = TTicketResult{};
    display_.ClearTaskTexts();
    ClearSelection();
    display_.HideGraphicVariants();
    display_.HideManPicture();
    for (int n = 1; n <= 10; ++n)
        display_.SetQuestionButtonCurrent(n, false);
    currentTask_ = 0;
    ShowTask(1);
    answerShown_ = false;
    display_.ReturnToQuestionMode();
    SetApplyAvailable(false);
    display_.SetSkipAvailable(true);
    display_.StopTimeLimit();
    elapsedSeconds_ = 0;
    display_.DrawTimeText(FormatMinSec(TimeLimit));
    display_.StartTimeLimitTimer();
    f10Count_ = 0;
    running_ = true;
    qCDebug(lcTickets) << "ticket started";
}

void TTicketState::ShowTask(int n)
{
    if (n == currentTask_ || n < 1 || n > 10)
        return;
    ClearSelection();
    display_.ColourVariantLabels();
    display_.HideManPicture();
    display_.ClearVariantMarks();
    // An answered task's button keeps its right or wrong look.
    if (currentTask_ != 0 && !result_.Task(currentTask_).Answered)
        display_.SetQuestionButtonCurrent(currentTask_, false);
    currentTask_ = uint8_t(n);
    display_.SetQuestionButtonCurrent(n, true);
    SetApplyAvailable(false);
    if (OneTaskLeft())
        display_.SetSkipAvailable(false); // there is no other task to skip to
    variantCount_ = uint8_t(CountVariants());
    display_.DisplayTask();
}

void TTicketState::SelectVariant(int v)
{
    if (answerShown_ || v < 1 || v > 5)
        return;
    const bool first = selectedVariant_ == 0;
    selectedVariant_ = v;
    if (!CurrentTaskHasGraphicVariants()) {
        display_.MoveVariantCursor(v);
        display_.ColourVariantLabels();
        if (first) {
            display_.SetVariantCursorVisible(true);
            SetApplyAvailable(true);
        }
        return;
    }
    display_.MoveVariantRect(v);
    if (first) {
        display_.SetVariantRectVisible(true);
        SetApplyAvailable(true);
    }
    const QString man = ShownTask().variant(v);
    if (!man.isEmpty())
        display_.ShowManPicture(man);
}

void TTicketState::TextVariantClick(int v)
{
    // A line without text stands for no variant.
    if (v < 1 || v > 5 || CurrentTaskHasGraphicVariants() || ShownTask().variant(v).isEmpty())
        return;
    SelectVariant(v);
}

void TTicketState::PictureVariantClick(int v)
{
    SelectVariant(v);
}

void TTicketState::ApplyAnswer()
{
    if (currentTask_ < 1 || currentTask_ > 10)
        return;
    TTaskAnswer& entry = result_.Task(currentTask_);
    // A second apply of the same task (a click that arrives while a key's
    // button flash runs) must not count the task twice.
    if (entry.Answered)
        return;
    entry.Answered = true;
    entry.Chosen = uint8_t(selectedVariant_);
    entry.Right = uint8_t(ShownTask().rightAnswer);
    entry.Correct = entry.Right == selectedVariant_;
    result_.TimeSpent = elapsedSeconds_;
    if (entry.Correct)
        ++result_.RightCount;
    else
        ++result_.WrongCount;
    if (AllAnswered())
        display_.StopTimeLimitTimer(); // the time field keeps the last remaining time
    answerShown_ = true;
    display_.ShowAnswerFeedback(entry.Correct);
    // The question picture shows the right route beside the chosen one.
    const QString rightRoute = CurrentTaskHasGraphicVariants() ? ShownTask().variant(entry.Right) : QString();
    if (!rightRoute.isEmpty())
        display_.ShowRightRoute(rightRoute);
    // Optional: a ticket file without it, or a task with no text in it,
    // shows the feedback alone.
    const QString& explanation = ShownTask().explanation;
    if (!explanation.isEmpty())
        display_.ShowExplanation(explanation);
}

void TTicketState::ApplySelection()
{
    if (!answerShown_ && selectedVariant_ != 0)
        ApplyAnswer();
}

void TTicketState::GoToNextUnanswered()
{
    int j = currentTask_;
    int steps = 0;
    do {
        j = j % 10 + 1;
        ++steps;
    } while (result_.Task(j).Answered && steps <= 20);
    ShowTask(j);
}

void TTicketState::ContinueAfterAnswer()
{
    if (!answerShown_)
        return;
    if (AllAnswered()) {
        FinishTicket();
        return;
    }
    answerShown_ = false;
    display_.ReturnToQuestionMode();
    GoToNextUnanswered();
}

void TTicketState::SkipOrContinue()
{
    if (answerShown_)
        ContinueAfterAnswer();
    else
        GoToNextUnanswered();
}

void TTicketState::QuestionButtonClick(int n)
{
    if (!answerShown_ && n >= 1 && n <= 10 && n != currentTask_ && !TaskAnswered(n))
        ShowTask(n);
}

void TTicketState::Timer_Control_Time_LimitTimer()
{
    ++elapsedSeconds_;
    const int32_t remaining = TimeLimit - elapsedSeconds_;
    if (remaining > 0) {
        display_.DrawTimeText(FormatMinSec(remaining));
        return;
    }
    result_.TimeSpent = TimeLimit;
    display_.DrawTimeText(FormatMinSec(0));
    display_.StopTimeLimitTimer();
    LogTicketEnd("the time ran out");
    Ended(TTicketEnd::TimeOut);
    SignalThenResults(hooks_.PlayLoseSignal);
}

void TTicketState::SignalThenResults(const std::function<void(std::function<void()>)>& signal)
{
    auto results = [this] {
        Call(hooks_.ShowResults);
        Call(hooks_.ShowResultsPage);
    };
    if (signal)
        signal(results);
    else
        results();
}

void TTicketState::LogTicketEnd(const char* how) const
{
    qCDebug(lcTickets).noquote() << "ticket ended," << QLatin1String(how) << ':' << result_.RightCount << "right"
                                 << result_.WrongCount << "wrong in" << result_.TimeSpent << 's';
}

void TTicketState::FinishTicket()
{
    if (!running_)
        return;
    display_.DisableSkip();
    LogTicketEnd("all answered");
    Ended(TTicketEnd::Finished);
    SignalThenResults(hooks_.PlayWinSignal);
}

void TTicketState::AbandonTicket()
{
    LogTicketEnd("abandoned");
    Ended(leaveByF10_ ? TTicketEnd::F10 : TTicketEnd::Escape);
    Call(hooks_.ShowMenuPage);
}

void TTicketState::InterruptTicket()
{
    if (!running_)
        return;
    LogTicketEnd("interrupted");
    Ended(TTicketEnd::Interrupted);
}

void TTicketState::PageHidden()
{
    ClearSelection();
    display_.StopTimeLimit();
}

uint16_t TTicketState::CountKey(uint16_t key)
{
    const TF10Count counted = CountF10(key, f10Count_);
    f10Count_ = counted.Count;
    leaveByF10_ = key != counted.Key;
    return counted.Key;
}

TTicketKeyResult TTicketState::KeyAction(uint16_t key) const
{
    TTicketKeyContext page;
    page.AnswerShown = answerShown_;
    page.AllAnswered = AllAnswered();
    page.ApplyEnabled = applyAvailable_;
    page.GraphicVariants = CurrentTaskHasGraphicVariants();
    page.SelectedVariant = selectedVariant_;
    page.VariantCount = variantCount_;
    return TicketKeyAction(key, page);
}
