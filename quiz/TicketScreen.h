#pragma once

#include "quiz/ReadAloudText.h"
#include "quiz/TicketDisplay.h"
#include "toolkit/PictureButton.h"
#include "toolkit/Screen.h"

#include <QColor>

#include <memory>

class QLabel;
class QTimer;
class QWidget;

namespace dorvela {

class AnswerMark;
class ExplanationPlate;
class PictureView;
class ClickablePicture;
class StripAnimation;
class Speaker;
class StripButtonFaces;
class TicketAnnouncer;
class TicketAnswerMarks;
class TicketFocusRing;
class TicketLeaveQuestion;
class TicketPage;
class TicketState;
class TiledPicture;

// The ticket screen: ten question buttons and the clock at the top, the
// question picture and text, the variants (text lines with an animated
// cursor, or a picture of five variants with an animated frame), and Apply,
// Skip and a tip at the bottom. After an answer the lower half turns green or
// red, the variants are marked and Skip becomes the continue button. The
// ticket state drives it through TicketDisplay; the screen lays out, paints
// and forwards the keys and clicks of the page to the ticket state.
class TicketScreen : public Screen, public TicketDisplay {
    Q_OBJECT
public:
    explicit TicketScreen(ScreenHost& host, QObject* parent = nullptr);
    ~TicketScreen() override;

    // The running ticket this screen shows; the screen does nothing with
    // keys and clicks while it has none.
    void setTicketState(TicketState* state) { state_ = state; }
    TicketState* ticketState() const { return state_; }

    // Reading aloud: the mode and the speaker, set before prepareScreen.
    // Unless the mode is Off, a speaker button beside the question text and
    // the read-aloud key read the task on screen; any other key, another
    // task, an answer and leaving the page silence it.
    void setReadAloud(ReadAloud mode, Speaker* speaker);
    // Large texts (the LargeText setting), set before prepareScreen.
    void setLargeText(bool large);
    void readTaskAloud();

    void prepareScreen() override;
    // The picture files prepareScreen loads, in its order, for reading ahead.
    static QList<PrefetchFile> pictureFiles();
    QString viewName() const override;

    // TicketDisplay
    void displayTask() override;
    void clearTaskTexts() override;
    void hideGraphicVariants() override;
    void hideManPicture() override;
    // Whether the task's own pictures (question, variants, routes) are read
    // and shown; without them the screen lays out its texts as it would
    // with pictures of the right sizes, only faster.
    void setTaskPicturesShown(bool shown) { taskPicturesShown_ = shown; }
    void showManPicture(const QString& name) override;
    void showRightRoute(const QString& name) override;
    void clearVariantMarks() override;
    void setVariantCursorVisible(bool visible) override;
    void setVariantRectVisible(bool visible) override;
    void moveVariantCursor(int v) override;
    void moveVariantRect(int v) override;
    void colourVariantLabels() override;
    void setQuestionButtonCurrent(int n, bool current) override;
    void setApplyAvailable(bool available) override;
    void setSkipAvailable(bool available) override;
    void disableSkip() override;
    void showAnswerFeedback(bool correct) override;
    void returnToQuestionMode() override;
    void showExplanation(const QString& text) override;
    void startTimeLimitTimer() override;
    void stopTimeLimitTimer() override;
    void stopTimeLimit() override;
    void drawTimeText(const QString& text) override;
    void taskStays() override;
    void timeRunningLow(int32_t secondsLeft) override;

    // The time key: the time left, told a screen reader and, when the quiz
    // reads aloud and no screen reader runs, said.
    void sayTimeLeft();

    void setQuestionButtonResult(int n, bool correct);
    void loadContinueButton(bool correct);

    // Handlers of the page.
    void cursorTimerTick();
    // Leaving the page silences the reading and tells the ticket state.
    void pageHidden() override;
    void pageShown() override;

    // A key's flash of Apply or Skip is under way: keys wait for its end.
    bool flashing() const override;

    // What a ticket's preview measures of the shown task: whether the
    // question has more lines than its label holds, where the text of
    // variant v ends, the lines of the explanation shown.
    bool questionCutShort() const;
    int variantTextRight(int v) const;
    QStringList explanationLines() const;

    // Colours of the page.
    static const QColor PanelTopColour;
    static const QColor QuestionColour; // the lower half while a question is shown
    static const QColor RightColour;
    static const QColor RightTextColour; // a right line on its white plate
    static const QColor WrongColour;
    static const QColor SelectedVariantColour;

private:
    // Any key silences the reading; the read-aloud key starts it afresh.
    void keyArrived(QKeyCombination key) override;
    // F10 pressed often enough counts as Escape (TicketState::countKey).
    QKeyCombination countedKey(QKeyCombination key) override;
    // What a key does on the task: the ticket state's key rule, Apply and
    // Skip flashing as they act; with no ticket, Escape goes to the menu.
    void command(QKeyCombination key, bool flash) override;
    // A picture the ticket names: from the ticket file when it carries it,
    // else its picture file (ScreenPictures::loadNamed).
    bool loadTaskPicture(PictureView& view, const QString& name, PictureFailure failure);
    bool taskPicturesShown_ = true;
    void setPanelBottomColour(const QColor& colour);

    // Enter or Space on what Tab has reached (TicketFocusRing) does what its
    // click does.
    bool useTabChosen();
    bool largeText_ = false;

    // The clicks of the page's controls.
    void connectPage();

    std::unique_ptr<TicketPage> ui_;
    // What the screen tells a screen reader and reads aloud.
    TicketAnnouncer* announcer_ = nullptr;
    // The Tab walk and its ring.
    std::unique_ptr<TicketFocusRing> focusRing_;
    // The marks and routes of an answered task.
    std::unique_ptr<TicketAnswerMarks> answerMarks_;
    // Escape asks first while a screen reader runs.
    std::unique_ptr<TicketLeaveQuestion> leaveQuestion_;
    QTimer* timeLimitTimer_ = nullptr;
    TicketState* state_ = nullptr;
    std::unique_ptr<StripButtonFaces> speakFaces_;
    std::unique_ptr<PictureButton> speakButton_;
    StripAnimation* cursorAnimation_ = nullptr;
    StripAnimation* rectAnimation_ = nullptr;
    std::unique_ptr<StripButtonFaces> applyFaces_;
    std::unique_ptr<StripButtonFaces> skipFaces_;
    std::unique_ptr<PictureButton> applyButton_;
    std::unique_ptr<PictureButton> skipButton_;
};

} // namespace dorvela
