/*
 * Puts the state of a ticket into words along two channels: announcements and accessible texts for
 * a screen reader, and the Speaker for the quiz's own voice. The caller passes the ticket state in
 * with the calls that need it; what stays between calls is the mode, the speaker and a short-lived
 * flag that links describe() to describeShownTask(). Speech the quiz starts by itself goes through
 * readsByItself(), so that it does not talk over a screen reader.
 */
#include "quiz/TicketAnnouncer.h"

#include "quiz/TicketPage.h"
#include "quiz/TicketState.h"
#include "sound/Speaker.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ClickablePicture.h"

#include <QLabel>
#include <QTimer>

namespace dorvela {

TicketAnnouncer::TicketAnnouncer(QWidget* page, TicketPage& ui, QObject* parent)
    : QObject(parent)
    , page_(page)
    , ui_(ui)
{
}

void TicketAnnouncer::setReadAloud(ReadAloud mode, Speaker* speaker)
{
    // A null speaker forces Off whatever mode was asked for. The speaker is not owned, so it must
    // stay alive until another call here replaces it.
    readAloud_ = speaker ? mode : ReadAloud::Off;
    speaker_ = speaker;
}

void TicketAnnouncer::readTask(const TicketState* state)
{
    if (!speaker_ || readAloud_ == ReadAloud::Off || !state || state->currentTask() == 0)
        return;
    const Task& task = state->shownTask();
    if (state->answerShown())
        speaker_->say(feedbackSpeech(state->result().task(state->currentTask()).correct, task));
    else
        speaker_->say(taskSpeech(task));
}

void TicketAnnouncer::stop()
{
    if (speaker_)
        speaker_->stop();
}

// True implies a speaker, which is why timeRunningLow() and tellVerdict() use speaker_ without
// testing it.
bool TicketAnnouncer::readsByItself() const
{
    // With a screen reader running, the quiz's own voice waits to be asked.
    return readAloud_ == ReadAloud::EveryTask && speaker_ && !screenReaderRunning();
}

void TicketAnnouncer::taskShowing(const TicketState& state)
{
    if (readsByItself())
        readTask(&state);
    else
        stop();
}

void TicketAnnouncer::describe(const TicketState* state)
{
    if (!state)
        return;
    // Sampled before the page is described: a focus that arrives during that call shows only by
    // comparing before and after.
    const bool questionHeldFocus = ui_.questionLabel->hasFocus();
    ui_.describe(*state);
    // The screen reader reads the question as the focus comes to it, after
    // the step that moved it (a task shown on the way is read with it).
    if (!questionHeldFocus && ui_.questionLabel->hasFocus()) {
        focusCameToQuestion_ = true;
        // The flag lasts until the event loop runs again, so a describeShownTask() in the same
        // step sees it and a later one does not.
        QTimer::singleShot(0, this, [this] { focusCameToQuestion_ = false; });
    }
}

void TicketAnnouncer::describeShownTask(const TicketState& state, bool questionHeldFocus)
{
    // Must come first, as it may set the flag tested below.
    describe(&state);
    // A focus that came to the question on the way here is told already.
    if (questionHeldFocus && ui_.questionLabel->hasFocus() && !focusCameToQuestion_)
        announce(page_, TicketPage::spokenTask(state));
    focusCameToQuestion_ = false;
}

void TicketAnnouncer::taskStays(const TicketState* state)
{
    if (state && page_ && page_->isVisible())
        announce(page_, TicketPage::spokenTask(*state));
}

void TicketAnnouncer::timeRunningLow(int32_t secondsLeft)
{
    const QString said = secondsLeft > 0 ? timeLeftSpeech(secondsLeft) : timeOutSpeech();
    announce(page_, said);
    if (readsByItself())
        speaker_->say({said});
}

void TicketAnnouncer::sayTimeLeft(const TicketState* state)
{
    if (!state || state->currentTask() == 0)
        return;
    const QString said = timeLeftSpeech(state->secondsLeft());
    announce(page_, said);
    // The time was asked for here, so any mode but Off speaks it, while timeRunningLow() needs
    // EveryTask.
    if (speaker_ && readAloud_ != ReadAloud::Off && !screenReaderRunning())
        speaker_->say({said});
}

void TicketAnnouncer::tellVerdict(bool correct, const TicketState& state)
{
    const QStringList feedback = feedbackSpeech(correct, state.shownTask());
    ui_.tipPicture->setAccessibleName(verdictText(correct));
    ui_.skipPicture->setAccessibleDescription(feedback.join(QLatin1Char(' ')));
    if (readsByItself())
        speaker_->say(feedback);
}

} // namespace dorvela
