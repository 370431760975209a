#pragma once

#include <QString>

#include <cstdint>

namespace dorvela {

// What the ticket state asks of the ticket screen. The screen implements it;
// tests use a recording fake. The screen reads what it draws (the task
// shown, the selection, the result) from the state; it decides nothing.
class TicketDisplay {
public:
    virtual ~TicketDisplay() = default;

    // Shows the state's task: question text and picture, the variants.
    virtual void displayTask() = 0;

    // Empties the question text and the five variant texts.
    virtual void clearTaskTexts() = 0;
    // Hides the picture of the graphic variants.
    virtual void hideGraphicVariants() = 0;
    // Hides the pictures shown over the question: the selected graphic
    // variant's and the right route.
    virtual void hideManPicture() = 0;
    // Shows the picture the ticket names (without ".BPF") over the question.
    virtual void showManPicture(const QString& name) = 0;
    // After an answer: shows the right variant's picture over the question
    // and over the chosen one, in the colour of a right answer.
    virtual void showRightRoute(const QString& name) = 0;
    // Empties the pictures of the five graphic-variant zones (the marks of an answer).
    virtual void clearVariantMarks() = 0;

    // The animated marks of the selected variant: the cursor beside a text
    // line, the frame over a picture variant.
    virtual void setVariantCursorVisible(bool visible) = 0;
    virtual void setVariantRectVisible(bool visible) = 0;
    virtual void moveVariantCursor(int v) = 0;
    virtual void moveVariantRect(int v) = 0;
    // Colours the text lines, the selected one apart.
    virtual void colourVariantLabels() = 0;

    virtual void setQuestionButtonCurrent(int n, bool current) = 0;
    virtual void setApplyAvailable(bool available) = 0;
    virtual void setSkipAvailable(bool available) = 0;
    // Disables the Skip (continue) button without changing its picture.
    virtual void disableSkip() = 0;

    // Feedback mode for the current task's answer, and back. Going back
    // also takes away the explanation.
    virtual void showAnswerFeedback(bool correct) = 0;
    virtual void returnToQuestionMode() = 0;
    // Shows the current task's explanation (trimmed, not empty) with the
    // feedback of its answer.
    virtual void showExplanation(const QString& text) = 0;

    // The one-second time-limit timer. StopTimeLimit also shows "--:--";
    // StopTimeLimitTimer leaves the time field as it is.
    virtual void startTimeLimitTimer() = 0;
    virtual void stopTimeLimitTimer() = 0;
    virtual void stopTimeLimit() = 0;
    virtual void drawTimeText(const QString& text) = 0;

    // What a screen reader is told beyond what it sees: the task on screen
    // stays as it was after a skip (it is the only one left open), and the
    // time left as the clock runs low (seconds, 0 when it ran out).
    virtual void taskStays() {}
    virtual void timeRunningLow(int32_t) {}
};

} // namespace dorvela
