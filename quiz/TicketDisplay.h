#pragma once

#include <QString>

// What the ticket state asks of the ticket screen. The screen implements it;
// tests use a recording fake.
class TTicketDisplay {
public:
    virtual ~TTicketDisplay() = default;

    // Shows the current row of the ticket query: question text and picture,
    // the variants; sets VariantCount.
    virtual void DisplayTask() = 0;

    // Empties the question text and the five variant texts.
    virtual void ClearTaskTexts() = 0;
    // Hides the picture of the graphic variants.
    virtual void HideGraphicVariants() = 0;
    // Hides the picture shown over the question for a selected graphic variant.
    virtual void HideManPicture() = 0;
    // Empties the pictures of the five graphic-variant zones (the marks of an answer).
    virtual void ClearVariantMarks() = 0;

    // Hiding either also resets SelectedVariant to 0.
    virtual void SetVariantCursorVisible(bool visible) = 0;
    virtual void SetVariantRectVisible(bool visible) = 0;
    virtual void ColourVariantLabels() = 0;

    virtual void SetQuestionButtonCurrent(int n, bool current) = 0;
    virtual void SetApplyAvailable(bool available) = 0;
    virtual void SetSkipAvailable(bool available) = 0;
    // Disables the Skip (continue) button without changing its picture.
    virtual void DisableSkip() = 0;

    // Feedback mode and back; they set AnswerShown to true and false.
    virtual void ShowAnswerFeedback(bool correct) = 0;
    virtual void ReturnToQuestionMode() = 0;

    // The one-second time-limit timer. StopTimeLimit also shows "--:--";
    // StopTimeLimitTimer leaves the time field as it is.
    virtual void StartTimeLimitTimer() = 0;
    virtual void StopTimeLimitTimer() = 0;
    virtual void StopTimeLimit() = 0;
    virtual void DrawTimeText(const QString& text) = 0;
};
