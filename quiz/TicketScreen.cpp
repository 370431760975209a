#include "quiz/TicketScreen.h"

#include "quiz/ExplanationPlate.h"
#include "quiz/TicketAnnouncer.h"
#include "quiz/TicketAnswerMarks.h"
#include "quiz/TicketFocusRing.h"
#include "quiz/TicketLeaveQuestion.h"
#include "quiz/TicketPage.h"
#include "quiz/TicketPageLayout.h"
#include "quiz/TicketPictureView.h"
#include "quiz/TicketScreenRules.h"
#include "quiz/TicketState.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickSignal.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/Logging.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/StripAnimation.h"
#include "toolkit/YesNoPanel.h"

#include <QLabel>
#include <QTimer>

namespace dorvela {

const QColor TicketScreen::PanelTopColour{58, 103, 138};
// The lower panel's colour while a question is open; showAnswerFeedback replaces it with
// RightColour or WrongColour, and returnToQuestionMode puts it back.
const QColor TicketScreen::QuestionColour{111, 159, 196};
// Every text on the lower half keeps a contrast of at least 4.5:1: black
// on the question's blue and on the red, the chosen line in dark navy, the
// marked lines in their colour on a white plate.
const QColor TicketScreen::RightColour{51, 147, 102};
// For the text of a right line on its white plate; RightColour itself is for the panel.
// WrongColour serves as both panel and text colour.
const QColor TicketScreen::RightTextColour{35, 122, 82};
const QColor TicketScreen::WrongColour{216, 56, 77};
const QColor TicketScreen::SelectedVariantColour{15, 42, 68};

namespace {

// The page's own pictures: a failure is reported and ends the program.
constexpr PictureFailure kFixed = PictureFailure::ReportAndClose;
// Pictures the ticket file names: a failure is reported and the ticket goes on.
constexpr PictureFailure kNamed = PictureFailure::Report;

} // namespace

TicketScreen::TicketScreen(ScreenHost& host, QObject* parent)
    : Screen(host, QStringLiteral("ticketPage"), parent)
    , ui_(std::make_unique<TicketPage>(page()))
    , announcer_(new TicketAnnouncer(page(), *ui_, this))
    , focusRing_(std::make_unique<TicketFocusRing>(*ui_))
    , answerMarks_(std::make_unique<TicketAnswerMarks>(*ui_, [this](PictureView& view, const QString& name) {
        return loadTaskPicture(view, name, kNamed);
    }))
    , leaveQuestion_(std::make_unique<TicketLeaveQuestion>(
          *ui_->leavePanel, [this] { state_->abandonTicket(); }, [this] { announcer_->describe(state_); }))
{
    connectPage();
    applyFaces_ = std::make_unique<StripButtonFaces>(*ui_->applyPicture, ui_->applyStrip);
    skipFaces_ = std::make_unique<StripButtonFaces>(*ui_->skipPicture, ui_->skipStrip);
    applyButton_ = std::make_unique<PictureButton>(*applyFaces_, ReleaseRule::Always, [this] {
        if (state_)
            state_->applySelection();
    });
    skipButton_ = std::make_unique<PictureButton>(*skipFaces_, ReleaseRule::WhenArmed, [this] {
        if (state_)
            state_->skipOrContinue();
    });
    attachPictureButton(*ui_->applyPicture, *applyButton_);
    attachPictureButton(*ui_->skipPicture, *skipButton_);

    cursorAnimation_ = new StripAnimation(ui_->cursorStrip, TicketPage::CursorCells, *ui_->variantCursor, 60,
                                          QStringLiteral("cursorAnimation"), this);
    rectAnimation_ = new StripAnimation(ui_->variantFrameStrip, TicketPage::FrameCells, *ui_->variantFrame, 120,
                                        QStringLiteral("variantFrameAnimation"), this);
    connect(ui_->leavePanel, &YesNoPanel::answered, this, [this] {
        this->host().keyRelease().set(true);
        leaveQuestion_->key(QKeyCombination(Qt::Key_Return));
    });
    timeLimitTimer_ = new QTimer(this);
    timeLimitTimer_->setObjectName(QStringLiteral("timeLimitTimer"));
    timeLimitTimer_->setInterval(1000);
    connect(timeLimitTimer_, &QTimer::timeout, this, [this] {
        if (state_)
            state_->timeLimitSecondPassed();
    });
}

// The clicks on the question buttons and the variants go to the ticket
// state; a choice by the mouse silences the reading as a key does.
void TicketScreen::connectPage()
{
    for (int n = 1; n <= 10; ++n) {
        connect(ClickSignal::of(ui_->questionButtons[size_t(n - 1)]), &ClickSignal::clicked, this, [this, n] {
            if (state_)
                state_->questionButtonClick(n);
        });
    }
    for (int n = 1; n <= 5; ++n) {
        connect(ClickSignal::of(ui_->variantLabels[size_t(n - 1)]), &ClickSignal::clicked, this, [this, n] {
            announcer_->stop();
            if (state_)
                state_->textVariantClick(n);
        });
        connect(ClickSignal::of(ui_->variantZones[size_t(n - 1)]), &ClickSignal::clicked, this, [this, n] {
            announcer_->stop();
            if (state_)
                state_->pictureVariantClick(n);
        });
    }
}

TicketScreen::~TicketScreen()
{
    // The page may outlive the screen inside the page host; its buttons must
    // not call back into a screen that is gone. Only the connections the
    // buttons hold to themselves go: others (Qt's accessibility cache
    // listening for their destruction) must stay.
    if (!page())
        return;
    for (ClickablePicture* button : {ui_->applyPicture, ui_->skipPicture, ui_->speakPicture}) {
        if (button)
            disconnect(button, nullptr, button, nullptr);
    }
}

void TicketScreen::setLargeText(bool large)
{
    largeText_ = large;
    ui_->textScale = large ? 1.5 : 1.0;
}

void TicketScreen::setReadAloud(ReadAloud mode, Speaker* speaker)
{
    announcer_->setReadAloud(mode, speaker);
    if (announcer_->readAloud() == ReadAloud::Off || ui_->speakPicture)
        return;
    ui_->addSpeakButton();
    speakFaces_ = std::make_unique<StripButtonFaces>(*ui_->speakPicture, ui_->speakStrip);
    speakButton_ = std::make_unique<PictureButton>(*speakFaces_, ReleaseRule::WhenArmed, [this] { readTaskAloud(); });
    attachPictureButton(*ui_->speakPicture, *speakButton_);
}

void TicketScreen::readTaskAloud()
{
    announcer_->readTask(state_);
}

QList<PrefetchFile> TicketScreen::pictureFiles()
{
    return TicketPage::pictureFiles();
}

void TicketScreen::prepareScreen()
{
    setFillColour(ui_->topPanel, PanelTopColour);
    setFillColour(ui_->bottomPanel, QuestionColour);
    ui_->loadFixedPictures(pictures(), layout());
    const TicketPageLayout pageLayout(layout());
    pageLayout.setLabelColour(ui_->questionLabel, Qt::black);
    for (QLabel* label : ui_->variantLabels) {
        pageLayout.setLabelColour(label, Qt::black);
        label->adjustSize();
    }
    cursorAnimation_->showFirstCell();
    rectAnimation_->showFirstCell();
    applyButton_->armed = false;
    if (speakButton_)
        speakButton_->armed = false;
    stopTimeLimit();
    pageLayout.place(*ui_);
}

void TicketScreen::displayTask()
{
    if (!state_)
        return;
    // A new task: a click that began on the last one goes no further.
    host().viewChanged();
    if (page()->isVisible())
        qCDebug(lcView).noquote() << QStringLiteral("page=") + viewName();
    announcer_->taskShowing(*state_);
    const Task& task = state_->shownTask();
    ui_->questionLabel->setText(task.question);
    if (task.picture.isEmpty()) {
        // A task without a picture shows none, in the place of one.
        const QSize place = ui_->questionPicture->size();
        ui_->questionPicture->clearPicture();
        ui_->questionPicture->resize(place);
    } else {
        loadTaskPicture(*ui_->questionPicture, task.picture, kNamed);
    }

    const QString& g = task.variantPicture;
    if (!g.isEmpty()) {
        for (QLabel* label : ui_->variantLabels) {
            label->clear();
            label->adjustSize();
            label->hide();
        }
        if (!loadTaskPicture(*ui_->variantsPicture, g, kNamed)) {
            announcer_->describe(state_);
            return; // the variants picture and its zones stay as they were
        }
        ui_->variantsPicture->show();
    } else {
        hideGraphicVariants();
        for (int n = 1; n <= 5; ++n) {
            QLabel* label = ui_->variantLabels[size_t(n - 1)];
            label->setText(variantLabelText(n, task.variant(n)));
            label->adjustSize();
            label->setVisible(!label->text().isEmpty());
        }
    }
    for (ClickablePicture* zone : ui_->variantZones)
        zone->setVisible(!ui_->variantsPicture->isHidden());
    if (largeText_)
        TicketPageLayout(layout()).flowLargeText(*ui_);
    // A picture variant says what it shows when the ticket tells it
    // (TicketPage::describe). The task changes under a focus that stays
    // on the question: a screen reader is told of it.
    announcer_->describeShownTask(*state_, ui_->questionLabel->hasFocus());
}

void TicketScreen::taskStays()
{
    announcer_->taskStays(state_);
}

void TicketScreen::timeRunningLow(int32_t secondsLeft)
{
    announcer_->timeRunningLow(secondsLeft);
}

void TicketScreen::sayTimeLeft()
{
    announcer_->sayTimeLeft(state_);
}

void TicketScreen::pageShown()
{
    announcer_->describe(state_);
}

// Fills a view with a picture named by the ticket and returns false if it could not be loaded.
// With task pictures switched off it returns true and leaves the view untouched, so callers go on
// as after a success.
bool TicketScreen::loadTaskPicture(PictureView& view, const QString& name, PictureFailure failure)
{
    if (!taskPicturesShown_)
        return true;
    // A picture the ticket file carries comes before the picture file.
    if (state_ && showTicketPicture(view, state_->ticket(), name))
        return true;
    return pictures().loadNamed(view, name, failure);
}

void TicketScreen::moveVariantCursor(int v)
{
    TicketPageLayout(layout()).placeCursorAt(*ui_, v);
}

void TicketScreen::moveVariantRect(int v)
{
    TicketPageLayout(layout()).placeFrameAt(*ui_, v);
    announcer_->describe(state_);
}

void TicketScreen::showManPicture(const QString& name)
{
    answerMarks_->showChosenRoute(name);
}

void TicketScreen::showRightRoute(const QString& name)
{
    answerMarks_->showRightRoute(name);
}

void TicketScreen::colourVariantLabels()
{
    const int selected = state_ ? state_->selectedVariant() : 0;
    for (int n = 1; n <= 5; ++n)
        TicketPageLayout(layout()).setLabelColour(ui_->variantLabels[size_t(n - 1)], n == selected ? SelectedVariantColour : QColor(Qt::black));
    announcer_->describe(state_);
}

void TicketScreen::setVariantCursorVisible(bool visible)
{
    // Goes through the animation rather than the picture, so that showing the cursor and running
    // its cells stay together.
    cursorAnimation_->setVisible(visible);
}

void TicketScreen::setVariantRectVisible(bool visible)
{
    rectAnimation_->setVisible(visible);
}

void TicketScreen::cursorTimerTick()
{
    cursorAnimation_->step();
}

void TicketScreen::clearTaskTexts()
{
    ui_->questionLabel->clear();
    for (QLabel* label : ui_->variantLabels) {
        label->clear();
        label->adjustSize();
        label->hide();
    }
}

// A hidden picture holds no pixels: the next one is read when it is shown.
void TicketScreen::hideGraphicVariants()
{
    ui_->variantsPicture->hide();
    ui_->variantsPicture->clearPicture();
}

void TicketScreen::hideManPicture()
{
    answerMarks_->hideRoutes();
}

void TicketScreen::clearVariantMarks()
{
    answerMarks_->clear();
}

void TicketScreen::setQuestionButtonCurrent(int n, bool current)
{
    if (n >= 1 && n <= 10)
        showCell(ui_->questionButtonStrip, n, current ? 1 : 0, *ui_->questionButtons[size_t(n - 1)]);
}

void TicketScreen::setQuestionButtonResult(int n, bool correct)
{
    if (n >= 1 && n <= 10)
        showCell(ui_->questionButtonStrip, n, correct ? 2 : 3, *ui_->questionButtons[size_t(n - 1)]);
}

void TicketScreen::setApplyAvailable(bool available)
{
    ui_->tipPicture->setVisible(available);
    ui_->applyPicture->setEnabled(available);
    if (available) {
        showCell(ui_->applyStrip, 0, 0, *ui_->applyPicture);
        applyButton_->armed = false;
    } else {
        showCell(ui_->applyStrip, 0, 3, *ui_->applyPicture);
    }
}

void TicketScreen::setSkipAvailable(bool available)
{
    ui_->skipPicture->setEnabled(available);
    showCell(ui_->skipStrip, 0, available ? 0 : 3, *ui_->skipPicture);
}

void TicketScreen::disableSkip()
{
    ui_->skipPicture->setEnabled(false);
}

void TicketScreen::setPanelBottomColour(const QColor& colour)
{
    setFillColour(ui_->bottomPanel, colour);
}

void TicketScreen::showAnswerFeedback(bool correct)
{
    host().viewChanged();
    announcer_->stop();
    ui_->tipPicture->hide();
    setPanelBottomColour(correct ? RightColour : WrongColour);
    pictures().load(*ui_->tipPicture, correct ? QStringLiteral("MSGCORR.BPF") : QStringLiteral("MSGNOCORR.BPF"), kFixed);
    ui_->tipPicture->show();
    ui_->applyPicture->hide();
    if (!state_)
        return;
    const int task = state_->currentTask();
    setQuestionButtonResult(task, correct);
    ui_->skipPicture->setEnabled(true);
    ui_->skipPicture->setAccessibleName(tr("Дальше"));
    loadContinueButton(correct);
    announcer_->tellVerdict(correct, *state_);
    answerMarks_->mark(*state_, pictures(), layout());
    announcer_->describe(state_);
}

void TicketScreen::loadContinueButton(bool correct)
{
    pictures().loadStrip(ui_->skipStrip, 1, 4, correct ? QStringLiteral("BTNCONTYES.BPF") : QStringLiteral("BTNCONTNO.BPF"), kFixed);
    showCell(ui_->skipStrip, 0, 0, *ui_->skipPicture);
    skipButton_->armed = false;
}

void TicketScreen::returnToQuestionMode()
{
    host().viewChanged();
    ui_->skipPicture->hide();
    ui_->skipPicture->setAccessibleName(tr("Пропустить"));
    ui_->skipPicture->setAccessibleDescription(QString());
    ui_->tipPicture->setAccessibleName(TicketPage::hintText());
    ui_->tipPicture->hide();
    ui_->explanationPlate->hide();
    answerMarks_->hide();
    setPanelBottomColour(QuestionColour);
    pictures().loadStrip(ui_->skipStrip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    ui_->skipPicture->setEnabled(true);
    showCell(ui_->skipStrip, 0, 0, *ui_->skipPicture);
    skipButton_->armed = false;
    ui_->skipPicture->show();
    pictures().load(*ui_->tipPicture, QStringLiteral("HELP.BPF"), kFixed);
    ui_->applyPicture->show();
    // The focus leaves "Дальше" for the question.
    announcer_->describe(state_);
}

void TicketScreen::showExplanation(const QString& text)
{
    ui_->explanationPlate->setAccessibleName(tr("Пояснение: %1").arg(text));
    TicketPageLayout(layout()).showExplanation(*ui_, text);
}

void TicketScreen::startTimeLimitTimer()
{
    timeLimitTimer_->start();
}

void TicketScreen::stopTimeLimitTimer()
{
    timeLimitTimer_->stop();
}

void TicketScreen::stopTimeLimit()
{
    timeLimitTimer_->stop();
    drawTimeText(QStringLiteral("--:--"));
}

void TicketScreen::drawTimeText(const QString& text)
{
    ui_->drawClock(text);
}

bool TicketScreen::questionCutShort() const
{
    return ui_->questionCutShort();
}

int TicketScreen::variantTextRight(int v) const
{
    return ui_->variantTextRight(v);
}

QStringList TicketScreen::explanationLines() const
{
    return ui_->explanationPlate->lines();
}

// Names the view for the log; task 0 means there is no state or no task yet.
QString TicketScreen::viewName() const
{
    return QStringLiteral("ticket task=%1").arg(state_ ? state_->currentTask() : 0);
}

void TicketScreen::pageHidden()
{
    announcer_->stop();
    // A question left open (the time ran out under it) is gone next time.
    ui_->leavePanel->setOpen(false);
    focusRing_->hide();
    if (state_)
        state_->pageHidden();
    else
        stopTimeLimit();
}

// Covers the two buttons that handleKey flashes, so a second key cannot start another action
// before the first has finished.
bool TicketScreen::flashing() const
{
    return applyButton_->flashing() || skipButton_->flashing();
}

void TicketScreen::keyArrived(QKeyCombination key)
{
    if (key.key() == readAloudKey()) {
        readTaskAloud();
    } else {
        announcer_->stop();
        if (key.key() == timeLeftKey())
            sayTimeLeft();
    }
}

QKeyCombination TicketScreen::countedKey(QKeyCombination key)
{
    return state_ ? state_->countKey(key) : key;
}

void TicketScreen::command(QKeyCombination key, bool)
{
    if (!state_) {
        if (key.key() == Qt::Key_Escape)
            host().showPage(host().screenPage(ScreenId::Menu));
        return;
    }
    if (leaveQuestion_->isOpen()) {
        leaveQuestion_->key(key);
        return;
    }
    // Enter or Space uses what Tab has reached; Tab, Shift+Tab and the
    // arrows after an answer walk the focus.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Space) && useTabChosen())
        return;
    if (focusRing_->walk(key, state_->answerShown(), scaleOf(layout())))
        return;
    const TicketKeyResult act = state_->keyAction(key);
    switch (act.action) {
    case TicketKeyAction::None:
        break;
    case TicketKeyAction::Apply:
        // Armed while it flashes, so that the pointer's leave shows its face.
        applyButton_->armed = true;
        applyButton_->flash([this] {
            applyButton_->armed = false;
            state_->applySelection();
        });
        break;
    case TicketKeyAction::Skip:
        // A greyed Skip (one task left) is not flashed: the flash would end
        // on its normal picture while it stays disabled.
        if (!ui_->skipPicture->isEnabled()) {
            state_->goToNextUnanswered();
            break;
        }
        skipButton_->armed = true;
        skipButton_->flashPress([this] {
            state_->goToNextUnanswered();
            skipButton_->flashRelease([this] { skipButton_->armed = false; });
        });
        break;
    case TicketKeyAction::Continue:
        skipButton_->armed = true;
        skipButton_->flash([this] {
            skipButton_->armed = false;
            state_->continueAfterAnswer();
        });
        break;
    case TicketKeyAction::Leave:
        // A blind child asked first, so that the key he tries first does
        // not lose the ticket.
        if (screenReaderRunning()) {
            leaveQuestion_->ask();
            break;
        }
        state_->abandonTicket();
        break;
    case TicketKeyAction::Select:
        state_->selectVariant(act.variant);
        break;
    }
}

// Enter or Space on what Tab has reached does what its click does.
bool TicketScreen::useTabChosen()
{
    const TicketFocusRing::Chosen chosen = focusRing_->take();
    switch (chosen.control) {
    case TicketFocusRing::Control::None:
        return false;
    case TicketFocusRing::Control::QuestionButton:
        state_->questionButtonClick(chosen.n);
        return true;
    case TicketFocusRing::Control::TextVariant:
        state_->textVariantClick(chosen.n);
        return true;
    case TicketFocusRing::Control::PictureVariant:
        state_->pictureVariantClick(chosen.n);
        return true;
    case TicketFocusRing::Control::Speak:
        readTaskAloud();
        return true;
    case TicketFocusRing::Control::Apply:
        command(QKeyCombination(Qt::Key_Return), true);
        return true;
    case TicketFocusRing::Control::Skip:
        state_->skipOrContinue();
        return true;
    }
    return false;
}

} // namespace dorvela
