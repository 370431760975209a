#pragma once

#include "quiz/ReadAloudText.h"
#include "quiz/TicketDisplay.h"
#include "toolkit/PicClip.h"
#include "toolkit/PictureButton.h"
#include "toolkit/ScreenForm.h"

#include <QColor>

#include <array>
#include <memory>

class QLabel;
class TAnswerMark;
class TExplanationPlate;
class QTimer;
class QWidget;
class TImage;
class TImageMouse;
class TStripAnimation;
class TSpeaker;
class TStripButtonFaces;
class TTicketState;
class TTileImage;

// The ticket screen: ten question buttons and the clock at the top, the
// question picture and text, the variants (text lines with an animated
// cursor, or a picture of five variants with an animated frame), and Apply,
// Skip and a tip at the bottom. After an answer the lower half turns green or
// red, the variants are marked and Skip becomes the continue button. The
// ticket state drives it through TTicketDisplay; the screen lays out, paints
// and forwards the keys and clicks of the page to the ticket state.
class TFormTicket : public TScreenForm, public TTicketDisplay {
    Q_OBJECT
public:
    explicit TFormTicket(TScreenHost& host, QObject* parent = nullptr);
    ~TFormTicket() override;

    // The running ticket this screen shows; the screen does nothing with
    // keys and clicks while it has none.
    void SetTicketState(TTicketState* state) { state_ = state; }
    TTicketState* TicketState() const { return state_; }

    // Reading aloud: the mode and the speaker, set before PrepareScreen.
    // Unless the mode is Off, a speaker button beside the question text and
    // the read-aloud key read the task on screen; any other key, another
    // task, an answer and leaving the page silence it.
    void SetReadAloud(TReadAloud mode, TSpeaker* speaker);
    void ReadTaskAloud();

    void PrepareScreen() override;
    // The picture files PrepareScreen loads, in its order, for reading ahead.
    static QList<TPrefetchFile> PictureFiles();
    bool handleKey(Key key) override;
    QString viewName() const override;

    // TTicketDisplay
    void DisplayTask() override;
    void ClearTaskTexts() override;
    void HideGraphicVariants() override;
    void HideManPicture() override;
    void ShowManPicture(const QString& name) override;
    void ShowRightRoute(const QString& name) override;
    void ClearVariantMarks() override;
    void SetVariantCursorVisible(bool visible) override;
    void SetVariantRectVisible(bool visible) override;
    void MoveVariantCursor(int v) override;
    void MoveVariantRect(int v) override;
    void ColourVariantLabels() override;
    void SetQuestionButtonCurrent(int n, bool current) override;
    void SetApplyAvailable(bool available) override;
    void SetSkipAvailable(bool available) override;
    void DisableSkip() override;
    void ShowAnswerFeedback(bool correct) override;
    void ReturnToQuestionMode() override;
    void ShowExplanation(const QString& text) override;
    void StartTimeLimitTimer() override;
    void StopTimeLimitTimer() override;
    void StopTimeLimit() override;
    void DrawTimeText(const QString& text) override;

    void SetQuestionButtonResult(int n, bool correct);
    void LoadContinueButton(bool correct);
    void MarkRightVariant(int v);
    void MarkWrongVariant(int v);

    // Handlers of the page.
    void Timer_AniCursorTimer();
    void Timer_AniVarRectTimer();
    // Leaving the page silences the reading and tells the ticket state.
    void pageHidden() override;

    // A key's flash of Apply or Skip is under way: keys wait for its end.
    bool Flashing() const;

    // The armed marks of Apply and Skip (1 while the pointer is over the
    // button or it is held pressed).
    TPictureButton& ApplyButton() { return *applyButton_; }
    TPictureButton& SkipButton() { return *skipButton_; }

    // Colours of the page.
    static const QColor PanelTopColour;
    static const QColor QuestionColour; // the lower half while a question is shown
    static const QColor RightColour;
    static const QColor WrongColour;
    static const QColor SelectedVariantColour;

    QWidget* TabSheet_Ticket;
    QWidget* Sh_PanelTop;
    QWidget* Sh_PanelBottom;
    TTileImage* TileImage_Background;
    TImage* Img_TaskText;
    std::array<TImage*, 10> Img_QButton{};
    TImage* Img_TimeData;
    TImage* ImgQ;
    TImage* Img_Man;
    TImage* Img_ManRight; // the right route, over the chosen one
    TImage* ImgQFrame;
    QLabel* LQ;
    TImage* Img_VarRect;
    TImage* ImgGraphVar;
    std::array<QLabel*, 5> L_Var{};
    TImageMouse* ImageMouse_VarCurs;
    TImageMouse* ImageMouse_Apply;
    TImageMouse* ImageMouse_Skip;
    TImage* Img_Tip;
    std::array<TImageMouse*, 5> Img_SensVar{};
    // The tick or cross beside a marked text variant.
    std::array<TAnswerMark*, 5> Img_VarMark{};
    // The task's explanation with the feedback of an answer.
    TExplanationPlate* L_Explanation;

    TImageMouse* ImageMouse_Speak = nullptr; // only when reading aloud
    TPicClip PicClip_BtnSpeak;

    TPicClip QButtonPicClip;
    TPicClip PicClipTimer;
    TPicClip PicClip_AniCursor;
    TPicClip PicClip_AniVerRect;
    TPicClip PicClip_BtnApply;
    TPicClip PicClip_BtnSkip;

    QTimer* Timer_AniCursor;
    QTimer* Timer_AniVarRect;
    QTimer* Timer_Control_Time_Limit;

private:
    void SetPanelBottomColour(const QColor& colour);
    void SetLabelColour(QLabel* label, const QColor& colour, bool plate = false);
    void ShowVariantMark(int v, bool right);
    void HideVariantMarks();
    // The lowest edge of what the current task shows below its question.
    int VariantsBottom() const;

    void StopSpeech();

    TTicketState* state_ = nullptr;
    TReadAloud readAloud_ = TReadAloud::Off;
    TSpeaker* speaker_ = nullptr;
    std::unique_ptr<TStripButtonFaces> speakFaces_;
    std::unique_ptr<TPictureButton> speakButton_;
    TStripAnimation* cursorAnimation_ = nullptr;
    TStripAnimation* rectAnimation_ = nullptr;
    std::unique_ptr<TStripButtonFaces> applyFaces_;
    std::unique_ptr<TStripButtonFaces> skipFaces_;
    std::unique_ptr<TPictureButton> applyButton_;
    std::unique_ptr<TPictureButton> skipButton_;
};
