#pragma once

#include <QString>

// What the ticket state asks of the ticket screen. The screen implements it;
// tests use a recording fake. The screen reads what it draws (the task
// shown, the selection, the result) from the state; it decides nothing.
class TTicketDisplay {
public:
    virtual ~TTicketDisplay() = default;

    // Shows the state's task: question text and picture, the variants.
    virtual void DisplayTask() = 0;

    // Empties the question text and the five variant texts.
    virtual void ClearTaskTexts() = 0;
    // Hides the picture of the graphic variants.
    virtual void HideGraphicVariants() = 0;
    // Hides the pictures shown over the question: the selected graphic
    // variant's and the right route.
    virtual void HideManPicture() = 0;
    // Shows the picture the ticket names (without ".BPF") over the question.
    virtual void ShowManPicture(const QString& name) = 0;
    // After an answer: shows the right variant's picture over the question
    // and over the chosen one, in the colour of a right answer.
    virtual void ShowRightRoute(const QString& name) = 0;
    // Empties the pictures of the five graphic-variant zones (the marks of an answer).
    virtual void ClearVariantMarks() = 0;

    // The animated marks of the selected variant: the cursor beside a text
    // line, the frame over a picture variant.
    virtual void SetVariantCursorVisible(bool visible) = 0;
    virtual void SetVariantRectVisible(bool visible) = 0;
    virtual void MoveVariantCursor(int v) = 0;
    virtual void MoveVariantRect(int v) = 0;
    // Colours the text lines, the selected one apart.
    virtual void ColourVariantLabels() = 0;

    virtual void SetQuestionButtonCurrent(int n, bool current) = 0;
    virtual void SetApplyAvailable(bool available) = 0;
    virtual void SetSkipAvailable(bool available) = 0;
    // Disables the Skip (continue) button without changing its picture.
    virtual void DisableSkip() = 0;

    // Feedback mode for the current task's answer, and back. Going back
    // also takes away the explanation.
    virtual void ShowAnswerFeedback(bool correct) = 0;
    virtual void ReturnToQuestionMode() = 0;
    // Shows the current task's explanation (trimmed, not empty) with the
    // feedback of its answer.
    virtual void ShowExplanation(const QString& text) = 0;

    // The one-second time-limit timer. StopTimeLimit also shows "--:--";
    // StopTimeLimitTimer leaves the time field as it is.
    virtual void StartTimeLimitTimer() = 0;
    virtual void StopTimeLimitTimer() = 0;
    virtual void StopTimeLimit() = 0;
    virtual void DrawTimeText(const QString& text) = 0;
};
