#include "quiz/TicketScreen.h"

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketPage.h"
#include "quiz/TicketPageLayout.h"
#include "quiz/TicketPictureView.h"
#include "quiz/TicketScreenRules.h"
#include "quiz/TicketState.h"
#include "sound/Speaker.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickSignal.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/Logging.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/StripAnimation.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace dorvela {

const QColor TicketScreen::PanelTopColour{58, 103, 138};
const QColor TicketScreen::QuestionColour{111, 159, 196};
// Every text on the lower half keeps a contrast of at least 4.5:1: black
// on the question's blue and on the red, the chosen line in dark navy, the
// marked lines in their colour on a white plate.
const QColor TicketScreen::RightColour{51, 147, 102};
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
        leavePanelKey(QKeyCombination(Qt::Key_Return));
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
            stopSpeech();
            if (state_)
                state_->textVariantClick(n);
        });
        connect(ClickSignal::of(ui_->variantZones[size_t(n - 1)]), &ClickSignal::clicked, this, [this, n] {
            stopSpeech();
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
    readAloud_ = speaker ? mode : ReadAloud::Off;
    speaker_ = speaker;
    if (readAloud_ == ReadAloud::Off || ui_->speakPicture)
        return;
    ui_->addSpeakButton();
    speakFaces_ = std::make_unique<StripButtonFaces>(*ui_->speakPicture, ui_->speakStrip);
    speakButton_ = std::make_unique<PictureButton>(*speakFaces_, ReleaseRule::WhenArmed, [this] { readTaskAloud(); });
    attachPictureButton(*ui_->speakPicture, *speakButton_);
}

void TicketScreen::readTaskAloud()
{
    if (!speaker_ || readAloud_ == ReadAloud::Off || !state_ || state_->currentTask() == 0)
        return;
    const Task& task = state_->shownTask();
    if (state_->answerShown())
        speaker_->say(feedbackSpeech(state_->result().task(state_->currentTask()).correct, task));
    else
        speaker_->say(taskSpeech(task));
}

void TicketScreen::stopSpeech()
{
    if (speaker_)
        speaker_->stop();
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
    if (readsByItself())
        readTaskAloud();
    else
        stopSpeech();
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
            updateAccessibility();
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
    const bool questionHeldFocus = ui_->questionLabel->hasFocus();
    updateAccessibility();
    // A focus that came to the question on the way here is told already.
    if (questionHeldFocus && ui_->questionLabel->hasFocus() && !focusCameToQuestion_)
        announce(page(), TicketPage::spokenTask(*state_));
    focusCameToQuestion_ = false;
}

void TicketScreen::taskStays()
{
    if (state_ && page()->isVisible())
        announce(page(), TicketPage::spokenTask(*state_));
}

bool TicketScreen::readsByItself() const
{
    // With a screen reader running, the quiz's own voice waits to be asked.
    return readAloud_ == ReadAloud::EveryTask && speaker_ && !screenReaderRunning();
}

void TicketScreen::timeRunningLow(int32_t secondsLeft)
{
    const QString said = secondsLeft > 0 ? timeLeftSpeech(secondsLeft) : timeOutSpeech();
    announce(page(), said);
    if (readsByItself())
        speaker_->say({said});
}

void TicketScreen::sayTimeLeft()
{
    if (!state_ || state_->currentTask() == 0)
        return;
    const QString said = timeLeftSpeech(state_->secondsLeft());
    announce(page(), said);
    if (speaker_ && readAloud_ != ReadAloud::Off && !screenReaderRunning())
        speaker_->say({said});
}

void TicketScreen::updateAccessibility()
{
    if (!state_)
        return;
    const bool questionHeldFocus = ui_->questionLabel->hasFocus();
    ui_->describe(*state_);
    // The screen reader reads the question as the focus comes to it, after
    // the step that moved it (a task shown on the way is read with it).
    if (!questionHeldFocus && ui_->questionLabel->hasFocus()) {
        focusCameToQuestion_ = true;
        QTimer::singleShot(0, this, [this] { focusCameToQuestion_ = false; });
    }
}

void TicketScreen::pageShown()
{
    updateAccessibility();
}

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
    updateAccessibility();
}

// A route is an arrow or two on a clear canvas of the question picture's
// size; its control holds only the part that is drawn. A file that does not
// load leaves the control as it was.
bool TicketScreen::loadRoute(PictureView& route, const QString& name)
{
    const QRect shown = route.geometry();
    route.move(ui_->questionPicture->pos());
    if (!loadTaskPicture(route, name, kNamed)) {
        route.setGeometry(shown);
        return false;
    }
    route.dropClearEdges();
    return true;
}

void TicketScreen::showManPicture(const QString& name)
{
    loadRoute(*ui_->routePicture, name);
    ui_->routePicture->show();
}

void TicketScreen::showRightRoute(const QString& name)
{
    if (loadRoute(*ui_->rightRoutePicture, name))
        ui_->rightRoutePicture->setImage(rightRouteImage(ui_->rightRoutePicture->image()));
    ui_->rightRoutePicture->show();
}

void TicketScreen::colourVariantLabels()
{
    const int selected = state_ ? state_->selectedVariant() : 0;
    for (int n = 1; n <= 5; ++n)
        TicketPageLayout(layout()).setLabelColour(ui_->variantLabels[size_t(n - 1)], n == selected ? SelectedVariantColour : QColor(Qt::black));
    updateAccessibility();
}

void TicketScreen::setVariantCursorVisible(bool visible)
{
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
    ui_->routePicture->hide();
    ui_->routePicture->clearPicture();
    ui_->rightRoutePicture->hide();
    ui_->rightRoutePicture->clearPicture();
}

void TicketScreen::clearVariantMarks()
{
    hideVariantMarks();
    for (ClickablePicture* zone : ui_->variantZones) {
        zone->clearPicture();
        zone->setAccessibleDescription(QString());
    }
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
    stopSpeech();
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
    // The verdict and the explanation are what the continue button tells
    // as it takes the focus, and what reading aloud says.
    const QStringList feedback = feedbackSpeech(correct, state_->shownTask());
    ui_->tipPicture->setAccessibleName(verdictText(correct));
    ui_->skipPicture->setAccessibleDescription(feedback.join(QLatin1Char(' ')));
    if (readsByItself())
        speaker_->say(feedback);
    if (task >= 1 && task <= 10) {
        const TaskAnswer& entry = state_->result().task(task);
        markVariant(entry.right, true);
        if (entry.chosen != entry.right)
            markVariant(entry.chosen, false);
    }
    updateAccessibility();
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
    hideVariantMarks();
    setPanelBottomColour(QuestionColour);
    pictures().loadStrip(ui_->skipStrip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    ui_->skipPicture->setEnabled(true);
    showCell(ui_->skipStrip, 0, 0, *ui_->skipPicture);
    skipButton_->armed = false;
    ui_->skipPicture->show();
    pictures().load(*ui_->tipPicture, QStringLiteral("HELP.BPF"), kFixed);
    ui_->applyPicture->show();
    // The focus leaves "Дальше" for the question.
    updateAccessibility();
}

void TicketScreen::markVariant(int v, bool right)
{
    if (v < 1 || v > 5)
        return;
    const bool pictureVariants = !ui_->variantsPicture->isHidden();
    QWidget* variant = pictureVariants ? static_cast<QWidget*>(ui_->variantZones[size_t(v - 1)])
                                       : ui_->variantLabels[size_t(v - 1)];
    // A screen reader hears which marked variant is the right one.
    variant->setAccessibleDescription(right ? tr("верный ответ") : tr("неверный ответ"));
    if (pictureVariants) {
        pictures().load(*ui_->variantZones[size_t(v - 1)],
                        right ? QStringLiteral("VarRight.BPF") : QStringLiteral("VarNoRight.BPF"), kFixed);
        return;
    }
    const TicketPageLayout pageLayout(layout());
    pageLayout.setLabelColour(ui_->variantLabels[size_t(v - 1)], right ? RightTextColour : WrongColour, true);
    AnswerMark* mark = ui_->variantMarks[size_t(v - 1)];
    mark->setKind(right ? AnswerMark::Kind::Right : AnswerMark::Kind::Wrong);
    mark->setAccessibleName(right ? tr("Галочка: верный ответ") : tr("Крестик: неверный ответ"));
    pageLayout.placeMark(*ui_, v);
    mark->show();
}

void TicketScreen::hideVariantMarks()
{
    for (AnswerMark* mark : ui_->variantMarks)
        mark->hide();
    for (QLabel* label : ui_->variantLabels)
        label->setAccessibleDescription(QString());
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
    // The label's height is rounded from the design, so a pixel short of
    // the last line's descent still shows it.
    const QLabel* q = ui_->questionLabel;
    const double line = q->fontMetrics().lineSpacing();
    return std::lround(q->heightForWidth(q->width()) / line) > std::lround(q->height() / line);
}

int TicketScreen::variantTextRight(int v) const
{
    const QLabel* label = ui_->variantLabels[size_t(std::clamp(v, 1, 5) - 1)];
    return label->x() + label->sizeHint().width();
}

QStringList TicketScreen::explanationLines() const
{
    return ui_->explanationPlate->lines();
}

QString TicketScreen::viewName() const
{
    return QStringLiteral("ticket task=%1").arg(state_ ? state_->currentTask() : 0);
}

void TicketScreen::pageHidden()
{
    stopSpeech();
    // A question left open (the time ran out under it) is gone next time.
    ui_->leavePanel->setOpen(false);
    hideFocusRing();
    if (state_)
        state_->pageHidden();
    else
        stopTimeLimit();
}

bool TicketScreen::flashing() const
{
    return applyButton_->flashing() || skipButton_->flashing();
}

void TicketScreen::keyArrived(QKeyCombination key)
{
    if (key.key() == readAloudKey()) {
        readTaskAloud();
    } else {
        stopSpeech();
        if (key.key() == timeLeftKey())
            sayTimeLeft();
    }
}

// After an answer the arrows take the focus from variant to variant and
// to the continue button, each telling its verdict; nothing else changes.
void TicketScreen::browseAnswered(int step)
{
    QList<QWidget*> stops;
    const bool pictureVariants = !ui_->variantsPicture->isHidden();
    for (int n = 1; n <= 5; ++n) {
        QWidget* v = pictureVariants ? static_cast<QWidget*>(ui_->variantZones[size_t(n - 1)])
                                     : ui_->variantLabels[size_t(n - 1)];
        if (!v->isHidden())
            stops << v;
    }
    stops << ui_->skipPicture;
    qsizetype at = stops.indexOf(QApplication::focusWidget());
    at = at < 0 ? (step > 0 ? 0 : stops.size() - 1) : (at + step + stops.size()) % stops.size();
    stops.at(at)->setFocus(Qt::OtherFocusReason);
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
    if (ui_->leavePanel->isOpen()) {
        leavePanelKey(key);
        return;
    }
    if (key.key() == Qt::Key_Tab && !(key.keyboardModifiers() & ~Qt::ShiftModifier)) {
        moveTabFocus(key.keyboardModifiers() & Qt::ShiftModifier ? -1 : 1);
        return;
    }
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Space) && useTabChosen())
        return;
    if (key.key() != Qt::Key_Shift)
        hideFocusRing();

    if (state_->answerShown() && !key.keyboardModifiers()
        && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Left
            || key.key() == Qt::Key_Right)) {
        browseAnswered(key.key() == Qt::Key_Up || key.key() == Qt::Key_Left ? -1 : 1);
        return;
    }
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
            ui_->leavePanel->setOpen(true);
            ui_->leavePanel->picture()->raise();
            ui_->leavePanel->list()->raise();
            break;
        }
        state_->abandonTicket();
        break;
    case TicketKeyAction::Select:
        state_->selectVariant(act.variant);
        break;
    }
}

void TicketScreen::leavePanelKey(QKeyCombination key)
{
    YesNoPanel& panel = *ui_->leavePanel;
    const YesNoPanelAction action = panel.actionFor(key, false);
    switch (action) {
    case YesNoPanelAction::Yes:
        panel.setOpen(false);
        state_->abandonTicket();
        return;
    case YesNoPanelAction::No:
    case YesNoPanelAction::ClosePanel:
        panel.apply(action);
        updateAccessibility();
        return;
    case YesNoPanelAction::MoveUp:
    case YesNoPanelAction::MoveDown:
        panel.apply(action);
        return;
    default:
        return;
    }
}

QList<QWidget*> TicketScreen::tabStops() const
{
    QList<QWidget*> stops;
    for (PictureView* button : ui_->questionButtons)
        stops << button;
    if (ui_->speakPicture)
        stops << ui_->speakPicture;
    const bool pictureVariants = !ui_->variantsPicture->isHidden();
    for (int n = 1; n <= 5; ++n) {
        QWidget* v = pictureVariants ? static_cast<QWidget*>(ui_->variantZones[size_t(n - 1)])
                                     : ui_->variantLabels[size_t(n - 1)];
        stops << v;
    }
    stops << ui_->applyPicture << ui_->skipPicture;
    stops.removeIf([](const QWidget* w) { return w->isHidden() || !w->isEnabled(); });
    return stops;
}

void TicketScreen::moveTabFocus(int step)
{
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return;
    qsizetype at = stops.indexOf(tabChosen_ ? tabChosen_ : QApplication::focusWidget());
    at = at < 0 ? (step > 0 ? 0 : stops.size() - 1) : (at + step + stops.size()) % stops.size();
    tabChosen_ = stops.at(at);
    tabChosen_->setFocus(Qt::TabFocusReason);
    const int margin = std::max(6, int(std::lround(7 * scaleOf(layout()))));
    ui_->focusRing->setGeometry(tabChosen_->geometry().adjusted(-margin, -margin, margin, margin));
    ui_->focusRing->show();
    ui_->focusRing->raise();
}

void TicketScreen::hideFocusRing()
{
    tabChosen_ = nullptr;
    ui_->focusRing->hide();
}

// Enter or Space on what Tab has reached does what its click does.
bool TicketScreen::useTabChosen()
{
    QWidget* chosen = tabChosen_;
    if (!chosen || chosen->isHidden() || !chosen->isEnabled() || chosen != QApplication::focusWidget()) {
        hideFocusRing();
        return false;
    }
    hideFocusRing();
    for (int n = 1; n <= 10; ++n) {
        if (chosen == ui_->questionButtons[size_t(n - 1)]) {
            state_->questionButtonClick(n);
            return true;
        }
    }
    for (int n = 1; n <= 5; ++n) {
        if (chosen == ui_->variantLabels[size_t(n - 1)]) {
            state_->textVariantClick(n);
            return true;
        }
        if (chosen == ui_->variantZones[size_t(n - 1)]) {
            state_->pictureVariantClick(n);
            return true;
        }
    }
    if (chosen == ui_->speakPicture) {
        readTaskAloud();
        return true;
    }
    if (chosen == ui_->applyPicture) {
        command(QKeyCombination(Qt::Key_Return), true);
        return true;
    }
    if (chosen == ui_->skipPicture) {
        state_->skipOrContinue();
        return true;
    }
    return false;
}

} // namespace dorvela
