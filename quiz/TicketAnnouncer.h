#pragma once

#include "quiz/ReadAloudText.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace dorvela {

class Speaker;
class TicketPage;
class TicketState;

// What the ticket screen tells a screen reader and reads aloud: the page as
// it is now (TicketPage::describe), another task under a focus that stays on
// the question, the clock's warnings and the time left, the verdict in
// words; and the quiz's own voice, which reads the task on screen when asked
// or, reading every task (ReadAloud=2) with no screen reader running, by
// itself. The ticket screen owns it and says when.
class TicketAnnouncer : public QObject {
    Q_OBJECT
public:
    TicketAnnouncer(QWidget* page, TicketPage& ui, QObject* parent = nullptr);

    // The mode and the speaker; without a speaker the mode is Off.
    void setReadAloud(ReadAloud mode, Speaker* speaker);
    ReadAloud readAloud() const { return readAloud_; }

    // The task on screen said, or its verdict and explanation once answered.
    void readTask(const TicketState* state);
    void stop();
    // Reading every task as it shows (ReadAloud=2), unless a screen reader
    // runs.
    bool readsByItself() const;

    // A task about to show: read by itself, or the reading silenced.
    void taskShowing(const TicketState& state);
    // Tells a screen reader of the page as it is now (TicketPage::describe).
    void describe(const TicketState* state);
    // The page described after a task showed; the task told a screen reader
    // when it changed under a focus that stayed on the question.
    void describeShownTask(const TicketState& state, bool questionHeldFocus);
    // The task stays on screen (a key that changes nothing): told again.
    void taskStays(const TicketState* state);
    // The clock's warnings and the time key's time left.
    void timeRunningLow(int32_t secondsLeft);
    void sayTimeLeft(const TicketState* state);
    // The verdict and the explanation: what the continue button tells as it
    // takes the focus, and what reading aloud says.
    void tellVerdict(bool correct, const TicketState& state);

private:
    QPointer<QWidget> page_;
    TicketPage& ui_;
    ReadAloud readAloud_ = ReadAloud::Off;
    Speaker* speaker_ = nullptr;
    bool focusCameToQuestion_ = false;
};

} // namespace dorvela
