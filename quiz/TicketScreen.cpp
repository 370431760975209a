#include "quiz/TicketScreen.h"

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketPictureView.h"
#include "quiz/TicketScreenRules.h"
#include "quiz/TicketState.h"
#include "sound/Speaker.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickSignal.h"
#include "toolkit/PictureView.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/Logging.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/StripAnimation.h"
#include "toolkit/TiledPicture.h"

#include <QLabel>
#include <QPainter>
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

constexpr int kCursorCells = 14;
// The colour the cursor and frame strips leave where nothing is drawn.
constexpr uint32_t kAnimationKey = 0xFF00FF;
constexpr int kFrameCells = 6;

// What the hint under a chosen variant says.
const QString kHintText = QStringLiteral("Ответ выбран. Нажми «Ответить» или Enter");

QWidget* newShape(QWidget* parent, const QString& name)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAutoFillBackground(true);
    return shape;
}

QLabel* newLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TicketScreen::TicketScreen(ScreenHost& host, QObject* parent)
    : Screen(host, QStringLiteral("ticketPage"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    ticketPage = page();
    QWidget* page = ticketPage;
    topPanel = newShape(page, QStringLiteral("topPanel"));
    bottomPanel = newShape(page, QStringLiteral("bottomPanel"));
    backgroundTile = new TiledPicture(page, QStringLiteral("backgroundTile"));
    taskTextPicture = new PictureView(page, QStringLiteral("taskTextPicture"));
    for (int n = 1; n <= 10; ++n) {
        PictureView* button = new PictureView(page, QStringLiteral("questionButton%1").arg(n));
        setAccessible(button, QAccessible::Button, QStringLiteral("Вопрос %1").arg(n));
        button->setCursor(Qt::PointingHandCursor);
        connect(ClickSignal::of(button), &ClickSignal::clicked, this, [this, n] {
            if (state_)
                state_->questionButtonClick(n);
        });
        questionButtons[size_t(n - 1)] = button;
    }
    clockPicture = new PictureView(page, QStringLiteral("clockPicture"));
    questionPicture = new PictureView(page, QStringLiteral("questionPicture"));
    routePicture = new PictureView(page, QStringLiteral("routePicture"));
    routePicture->hide();
    rightRoutePicture = new PictureView(page, QStringLiteral("rightRoutePicture"));
    rightRoutePicture->hide();
    questionFrame = new PictureView(page, QStringLiteral("questionFrame"));
    questionLabel = newLabel(page, QStringLiteral("questionLabel"));
    variantFrame = new PictureView(page, QStringLiteral("variantFrame"));
    variantFrame->hide();
    variantsPicture = new PictureView(page, QStringLiteral("variantsPicture"));
    variantsPicture->hide();
    for (int n = 1; n <= 5; ++n) {
        QLabel* label = newLabel(page, QStringLiteral("variantLabel%1").arg(n));
        setAccessible(label, QAccessible::RadioButton, QStringLiteral("Вариант %1").arg(n));
        label->hide(); // a line without text is not there for a screen reader either
        label->setCursor(Qt::PointingHandCursor);
        connect(ClickSignal::of(label), &ClickSignal::clicked, this, [this, n] {
            // A choice by the mouse silences the reading as a key does.
            stopSpeech();
            if (state_)
                state_->textVariantClick(n);
        });
        variantLabels[size_t(n - 1)] = label;
    }
    for (int n = 1; n <= 5; ++n)
        variantMarks[size_t(n - 1)] = new AnswerMark(page, QStringLiteral("variantMark%1").arg(n));
    variantCursor = new ClickablePicture(page, QStringLiteral("variantCursor"));
    variantCursor->hide();
    tipPicture = new PictureView(page, QStringLiteral("tipPicture"));
    tipPicture->hide();
    applyPicture = new ClickablePicture(page, QStringLiteral("applyPicture"));
    skipPicture = new ClickablePicture(page, QStringLiteral("skipPicture"));
    for (int n = 1; n <= 5; ++n) {
        auto* zone = new ClickablePicture(page, QStringLiteral("variantZone%1").arg(n));
        setAccessible(zone, QAccessible::RadioButton, QStringLiteral("Вариант %1 на картинке").arg(n));
        zone->sizeToPicture = false;
        zone->scaledContents = true;
        zone->setCursor(Qt::PointingHandCursor);
        connect(ClickSignal::of(zone), &ClickSignal::clicked, this, [this, n] {
            stopSpeech();
            if (state_)
                state_->pictureVariantClick(n);
        });
        zone->hide();
        variantZones[size_t(n - 1)] = zone;
    }
    explanationPlate = new ExplanationPlate(page, QStringLiteral("explanationPlate"));
    setAccessible(questionLabel, QAccessible::StaticText, QStringLiteral("Задание"));
    questionLabel->setFocusPolicy(Qt::ClickFocus); // the question holds the focus until a variant is chosen
    setAccessible(clockPicture, QAccessible::StaticText, QStringLiteral("Осталось времени"));
    setAccessible(tipPicture, QAccessible::StaticText, kHintText);
    setAccessible(explanationPlate, QAccessible::StaticText, QString());
    for (AnswerMark* mark : variantMarks)
        setAccessible(mark, QAccessible::Graphic, QString());
    setAccessible(applyPicture, QAccessible::Button, QStringLiteral("Ответить"));
    setAccessible(skipPicture, QAccessible::Button, QStringLiteral("Пропустить"));

    clockStrip.masked = false;
    clockStrip.maskColor = 0x000000;
    for (PictureStrip* strip : {&applyStrip, &skipStrip}) {
        strip->masked = false;
        strip->maskColor = 0x000000;
    }
    // The cursor and the frame stay on the lower half after an answer, when
    // it is green or red: their corners are keyed out, not painted blue.
    for (PictureStrip* strip : {&cursorStrip, &variantFrameStrip}) {
        strip->masked = true;
        strip->maskColor = kAnimationKey;
    }
    questionButtonStrip.masked = true;
    questionButtonStrip.maskColor = 0xFFFFFF;

    applyFaces_ = std::make_unique<StripButtonFaces>(*applyPicture, applyStrip);
    skipFaces_ = std::make_unique<StripButtonFaces>(*skipPicture, skipStrip);
    applyButton_ = std::make_unique<PictureButton>(*applyFaces_, ReleaseRule::Always, [this] {
        if (state_)
            state_->applySelection();
    });
    skipButton_ = std::make_unique<PictureButton>(*skipFaces_, ReleaseRule::WhenArmed, [this] {
        if (state_)
            state_->skipOrContinue();
    });
    attachPictureButton(*applyPicture, *applyButton_);
    attachPictureButton(*skipPicture, *skipButton_);

    cursorAnimation_ = new StripAnimation(cursorStrip, kCursorCells, *variantCursor, 60,
                                           QStringLiteral("cursorAnimation"), this);
    cursorTimer = cursorAnimation_->timer();
    rectAnimation_ = new StripAnimation(variantFrameStrip, kFrameCells, *variantFrame, 120,
                                         QStringLiteral("variantFrameAnimation"), this);
    variantFrameTimer = rectAnimation_->timer();
    timeLimitTimer = new QTimer(this);
    timeLimitTimer->setObjectName(QStringLiteral("timeLimitTimer"));
    timeLimitTimer->setInterval(1000);
    connect(timeLimitTimer, &QTimer::timeout, this, [this] {
        if (state_)
            state_->timeLimitSecondPassed();
    });
}

TicketScreen::~TicketScreen()
{
    // The page may outlive the screen inside the page host; its buttons must
    // not call back into a screen that is gone. Only the connections the
    // buttons hold to themselves go: others (Qt's accessibility cache
    // listening for their destruction) must stay.
    if (!page())
        return;
    for (ClickablePicture* button : {applyPicture, skipPicture, speakPicture}) {
        if (button)
            disconnect(button, nullptr, button, nullptr);
    }
}

void TicketScreen::setReadAloud(ReadAloud mode, Speaker* speaker)
{
    readAloud_ = speaker ? mode : ReadAloud::Off;
    speaker_ = speaker;
    if (readAloud_ == ReadAloud::Off || speakPicture)
        return;
    speakPicture = new ClickablePicture(page(), QStringLiteral("speakPicture"));
    // The button stays on the lower half when it turns green or red: its
    // corners are keyed out.
    speakStrip.masked = true;
    speakStrip.maskColor = kAnimationKey;
    setAccessible(speakPicture, QAccessible::Button, QStringLiteral("Прочитать вслух"));
    speakFaces_ = std::make_unique<StripButtonFaces>(*speakPicture, speakStrip);
    speakButton_ = std::make_unique<PictureButton>(*speakFaces_, ReleaseRule::WhenArmed, [this] { readTaskAloud(); });
    attachPictureButton(*speakPicture, *speakButton_);
}

void TicketScreen::readTaskAloud()
{
    if (!speaker_ || readAloud_ == ReadAloud::Off || !state_ || state_->currentTask() == 0)
        return;
    const Task& task = state_->shownTask();
    if (state_->answerShown())
        speaker_->say(feedbackSpeech(state_->result().task(state_->currentTask()).correct, task.explanation));
    else
        speaker_->say(taskSpeech(task.question, task.variants, task.hasPictureVariants()));
}

void TicketScreen::stopSpeech()
{
    if (speaker_)
        speaker_->stop();
}

QList<PrefetchFile> TicketScreen::pictureFiles()
{
    return {
        {QStringLiteral("BGRND.BPF"), PrefetchUse::Picture},
        {QStringLiteral("DUMMY.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("FRAME.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("TASK.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("QBD.BPF"), PrefetchUse::Picture},
        {QStringLiteral("DIGTM.BPF"), PrefetchUse::Picture},
        {QStringLiteral("ANICUR.BPF"), PrefetchUse::Picture},
        {QStringLiteral("ANIRECT.BPF"), PrefetchUse::Picture},
        {QStringLiteral("BTNAPPLY.BPF"), PrefetchUse::Picture},
        {QStringLiteral("BTNSKIP.BPF"), PrefetchUse::Picture},
        {QStringLiteral("HELP.BPF"), PrefetchUse::ImageControl},
    };
}

void TicketScreen::prepareScreen()
{
    const ScreenLayout& l = layout();
    const int sw = l.monitorWidth, sh = l.monitorHeight;
    const int x0 = l.designX(), y0 = l.designY(), w = l.designWidth, h = l.designHeight;

    topPanel->setGeometry(0, 0, sw, sh / 2);
    setFillColour(topPanel, PanelTopColour);
    bottomPanel->setGeometry(0, sh / 2, sw, sh / 2 + 10);
    setFillColour(bottomPanel, QuestionColour);

    backgroundTile->setTileImage(true);
    pictures().load(backgroundTile->picture, QStringLiteral("BGRND.BPF"), kFixed);
    backgroundTile->pictureChanged();
    backgroundTile->setGeometry(0, y0, sw, backgroundTile->image().height());

    pictures().load(*questionPicture, QStringLiteral("DUMMY.BPF"), kFixed);
    questionPicture->move(sw / 2 - questionPicture->width() / 2, y0 + scaled(70));
    pictures().load(*questionFrame, QStringLiteral("FRAME.BPF"), kFixed);
    questionFrame->move(questionPicture->pos());
    routePicture->move(questionPicture->pos());
    rightRoutePicture->move(questionPicture->pos());

    pictures().load(*taskTextPicture, QStringLiteral("TASK.BPF"), kFixed);
    taskTextPicture->move(x0 + scaled(20), y0 + scaled(1));

    pictures().loadStrip(questionButtonStrip, 12, 4, QStringLiteral("QBD.BPF"), kFixed);
    if (questionButtonStrip.picture.hasGraphic()) {
        for (int n = 1; n <= 10; ++n) {
            PictureView* button = questionButtons[size_t(n - 1)];
            button->move(x0 + scaled(140) + scaled(45) * (n - 1), y0 + scaled(12));
            showCell(questionButtonStrip, n, 0, *button);
        }
    }

    pictures().loadStrip(clockStrip, 13, 1, QStringLiteral("DIGTM.BPF"), kFixed);
    clockPicture->sizeToPicture = false;
    clockPicture->resize(5 * clockStrip.width(), clockStrip.height());
    QImage clock(clockPicture->size(), QImage::Format_ARGB32_Premultiplied);
    clock.fill(Qt::black);
    clockPicture->setImage(clock);
    clockPicture->move(x0 + w - scaled(26) - clockPicture->width(), taskTextPicture->y() + scaled(2));
    stopTimeLimit();

    questionLabel->setFont(readingFont(l.fontHeightNormal));
    setLabelColour(questionLabel, Qt::black);
    questionLabel->setWordWrap(true);
    questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    questionLabel->resize(scaled(640), scaled(32));
    questionLabel->move(sw / 2 - questionLabel->width() / 2, y0 + scaled(328));
    if (speakPicture) {
        pictures().loadStrip(speakStrip, 1, 4, QStringLiteral("BTNSPEAK.BPF"), kFixed);
        showCell(speakStrip, 0, 0, *speakPicture);
        speakButton_->armed = false;
        // Level with the question's first line, and wholly on the lower
        // half (at 1280x1024 the text starts close below its edge).
        const int firstLineMiddle = questionLabel->y() + questionLabel->fontMetrics().height() / 2;
        speakPicture->move(questionLabel->x() - scaled(6) - speakPicture->width(),
                               std::max(firstLineMiddle - speakPicture->height() / 2, sh / 2 + scaled(3)));
    }

    for (int n = 1; n <= 5; ++n) {
        QLabel* label = variantLabels[size_t(n - 1)];
        label->setFont(readingFont(scaled(-13)));
        setLabelColour(label, Qt::black);
        label->adjustSize();
        label->move(x0 + scaled(180), y0 + scaled(374) + scaled(30) * (n - 1));
    }

    pictures().loadStrip(cursorStrip, kCursorCells, 1, QStringLiteral("ANICUR.BPF"), kFixed);
    cursorAnimation_->showFirstCell();
    variantCursor->move(variantLabels[0]->x() - variantCursor->width() - scaled(10), variantLabels[0]->y());

    variantsPicture->move(questionPicture->x(), y0 + scaled(370));

    pictures().loadStrip(variantFrameStrip, kFrameCells, 1, QStringLiteral("ANIRECT.BPF"), kFixed);
    rectAnimation_->showFirstCell();
    variantFrame->move(variantsPicture->pos());

    for (int n = 1; n <= 5; ++n)
        variantZones[size_t(n - 1)]->setGeometry(questionPicture->x() + (questionPicture->width() / 5) * (n - 1), variantsPicture->y(),
                                                variantFrame->width(), variantFrame->height());

    pictures().loadStrip(applyStrip, 1, 4, QStringLiteral("BTNAPPLY.BPF"), kFixed);
    showCell(applyStrip, 0, 0, *applyPicture);
    applyButton_->armed = false;
    applyPicture->move(sw / 2 - applyPicture->width() / 2,
                           y0 + h - applyPicture->height() + (l.layoutTier == 0 ? 1 : 0));

    pictures().loadStrip(skipStrip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    showCell(skipStrip, 0, 0, *skipPicture);
    skipPicture->move(applyPicture->x() + applyPicture->width() + scaled(12), applyPicture->y());

    pictures().load(*tipPicture, QStringLiteral("HELP.BPF"), kFixed);
    tipPicture->move(applyPicture->x() - tipPicture->width() - scaled(12), y0 + h - tipPicture->height());
    tipPicture->hide();

    for (AnswerMark* mark : variantMarks)
        mark->resize(scaled(20), scaled(20));
    explanationPlate->setPlateStyle(readingFont(scaled(-12)), scaled(5), scaled(4),
                            scaled(9), std::max(1, scaled(2)));
}

void TicketScreen::displayTask()
{
    if (!state_)
        return;
    // A new task: a click that began on the last one goes no further.
    host().viewChanged();
    if (ticketPage->isVisible())
        qCDebug(lcView).noquote() << QStringLiteral("page=") + viewName();
    if (readAloud_ == ReadAloud::EveryTask)
        readTaskAloud();
    else
        stopSpeech();
    const Task& task = state_->shownTask();
    questionLabel->setText(task.question);
    loadTaskPicture(*questionPicture, task.picture, kNamed);

    const QString& g = task.variantPicture;
    if (!g.isEmpty()) {
        for (QLabel* label : variantLabels) {
            label->clear();
            label->adjustSize();
            label->hide();
        }
        if (!loadTaskPicture(*variantsPicture, g, kNamed)) {
            updateAccessibility();
            return; // the variants picture and its zones stay as they were
        }
        variantsPicture->show();
    } else {
        hideGraphicVariants();
        for (int n = 1; n <= 5; ++n) {
            QLabel* label = variantLabels[size_t(n - 1)];
            label->setText(variantLabelText(n, task.variant(n)));
            label->adjustSize();
            label->setVisible(!label->text().isEmpty());
        }
    }
    // A picture variant says what it shows when the ticket tells it.
    for (int n = 1; n <= 5; ++n) {
        const QString& about = task.variantDescriptions[size_t(n - 1)];
        variantZones[size_t(n - 1)]->setAccessibleName(about.isEmpty() ? QStringLiteral("Вариант %1 на картинке").arg(n)
                                                                       : QStringLiteral("Вариант %1: %2").arg(n).arg(about));
    }
    for (ClickablePicture* zone : variantZones)
        zone->setVisible(!variantsPicture->isHidden());
    updateAccessibility();
}

void TicketScreen::updateAccessibility()
{
    if (!state_)
        return;
    const int current = state_->currentTask();
    questionLabel->setAccessibleName(QStringLiteral("Задание %1 из 10").arg(current));
    for (int n = 1; n <= 10; ++n) {
        QuestionButtonState s = n == current ? QuestionButtonState::Current : QuestionButtonState::Open;
        if (state_->taskAnswered(n))
            s = state_->result().task(n).correct ? QuestionButtonState::Right : QuestionButtonState::Wrong;
        const QString name = questionButtonName(n, s);
        if (questionButtons[size_t(n - 1)]->accessibleName() != name)
            questionButtons[size_t(n - 1)]->setAccessibleName(name);
    }
    // A ticket started again from an answer's feedback has no task yet.
    const bool answered = state_->answerShown() && current >= 1 && current <= 10;
    const int selected = answered ? state_->result().task(current).chosen : state_->selectedVariant();
    const bool pictureVariants = !variantsPicture->isHidden();
    for (int n = 1; n <= 5; ++n) {
        setAccessibleSelected(variantLabels[size_t(n - 1)], !pictureVariants && n == selected);
        setAccessibleSelected(variantZones[size_t(n - 1)], pictureVariants && n == selected);
    }
    const TicketFocusTarget target = ticketFocus(state_->answerShown(), state_->selectedVariant(), state_->variantCount());
    QWidget* control = questionLabel;
    if (target.control == TicketFocus::Continue)
        control = skipPicture;
    else if (target.control == TicketFocus::Variant)
        control = pictureVariants ? static_cast<QWidget*>(variantZones[size_t(target.variant - 1)])
                                  : variantLabels[size_t(target.variant - 1)];
    focusControl(control);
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
    if (v < 1 || v > 5)
        return;
    const QLabel* label = variantLabels[size_t(v - 1)];
    variantCursor->move(variantCursor->x(), label->y() + label->height() / 2 - variantCursor->height() / 2);
}

void TicketScreen::moveVariantRect(int v)
{
    variantFrame->move(variantsPicture->x() + (variantsPicture->width() / 5) * (v - 1), variantFrame->y());
    updateAccessibility();
}

// A route is an arrow or two on a clear canvas of the question picture's
// size; its control holds only the part that is drawn. A file that does not
// load leaves the control as it was.
bool TicketScreen::loadRoute(PictureView& route, const QString& name)
{
    const QRect shown = route.geometry();
    route.move(questionPicture->pos());
    if (!loadTaskPicture(route, name, kNamed)) {
        route.setGeometry(shown);
        return false;
    }
    route.dropClearEdges();
    return true;
}

void TicketScreen::showManPicture(const QString& name)
{
    loadRoute(*routePicture, name);
    routePicture->show();
}

void TicketScreen::showRightRoute(const QString& name)
{
    if (loadRoute(*rightRoutePicture, name))
        rightRoutePicture->setImage(rightRouteImage(rightRoutePicture->image()));
    rightRoutePicture->show();
}

void TicketScreen::setLabelColour(QLabel* label, const QColor& colour, bool plate)
{
    setTextColour(label, colour);
    setFillColour(label, Qt::white);
    if (plate == label->autoFillBackground())
        return;
    // The marks of an answer are drawn in the colours of the lower half, so
    // a marked line sits on a white plate a little larger than its text; the
    // text itself stays where it was.
    const int dx = scaled(4), dy = scaled(1);
    const int grow = plate ? 1 : -1;
    label->setAutoFillBackground(plate);
    label->setContentsMargins(plate ? QMargins(dx, dy, dx, dy) : QMargins());
    label->setGeometry(label->geometry().adjusted(-grow * dx, -grow * dy, grow * dx, grow * dy));
}

void TicketScreen::colourVariantLabels()
{
    const int selected = state_ ? state_->selectedVariant() : 0;
    for (int n = 1; n <= 5; ++n)
        setLabelColour(variantLabels[size_t(n - 1)], n == selected ? SelectedVariantColour : QColor(Qt::black));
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

void TicketScreen::variantFrameTimerTick()
{
    rectAnimation_->step();
}

void TicketScreen::clearTaskTexts()
{
    questionLabel->clear();
    for (QLabel* label : variantLabels) {
        label->clear();
        label->adjustSize();
        label->hide();
    }
}

// A hidden picture holds no pixels: the next one is read when it is shown.
void TicketScreen::hideGraphicVariants()
{
    variantsPicture->hide();
    variantsPicture->clearPicture();
}

void TicketScreen::hideManPicture()
{
    routePicture->hide();
    routePicture->clearPicture();
    rightRoutePicture->hide();
    rightRoutePicture->clearPicture();
}

void TicketScreen::clearVariantMarks()
{
    hideVariantMarks();
    for (ClickablePicture* zone : variantZones) {
        zone->clearPicture();
        zone->setAccessibleDescription(QString());
    }
}

void TicketScreen::setQuestionButtonCurrent(int n, bool current)
{
    if (n >= 1 && n <= 10)
        showCell(questionButtonStrip, n, current ? 1 : 0, *questionButtons[size_t(n - 1)]);
}

void TicketScreen::setQuestionButtonResult(int n, bool correct)
{
    if (n >= 1 && n <= 10)
        showCell(questionButtonStrip, n, correct ? 2 : 3, *questionButtons[size_t(n - 1)]);
}

void TicketScreen::setApplyAvailable(bool available)
{
    tipPicture->setVisible(available);
    applyPicture->setEnabled(available);
    if (available) {
        showCell(applyStrip, 0, 0, *applyPicture);
        applyButton_->armed = false;
    } else {
        showCell(applyStrip, 0, 3, *applyPicture);
    }
}

void TicketScreen::setSkipAvailable(bool available)
{
    skipPicture->setEnabled(available);
    showCell(skipStrip, 0, available ? 0 : 3, *skipPicture);
}

void TicketScreen::disableSkip()
{
    skipPicture->setEnabled(false);
}

void TicketScreen::setPanelBottomColour(const QColor& colour)
{
    setFillColour(bottomPanel, colour);
}

void TicketScreen::showAnswerFeedback(bool correct)
{
    host().viewChanged();
    stopSpeech();
    tipPicture->hide();
    setPanelBottomColour(correct ? RightColour : WrongColour);
    pictures().load(*tipPicture, correct ? QStringLiteral("MSGCORR.BPF") : QStringLiteral("MSGNOCORR.BPF"), kFixed);
    tipPicture->show();
    applyPicture->hide();
    if (!state_)
        return;
    const int task = state_->currentTask();
    setQuestionButtonResult(task, correct);
    skipPicture->setEnabled(true);
    skipPicture->setAccessibleName(QStringLiteral("Дальше"));
    loadContinueButton(correct);
    // The verdict and the explanation are what the continue button tells
    // as it takes the focus, and what reading aloud says.
    const QStringList feedback = feedbackSpeech(correct, state_->shownTask().explanation);
    tipPicture->setAccessibleName(verdictText(correct));
    skipPicture->setAccessibleDescription(feedback.join(QLatin1Char(' ')));
    if (readAloud_ == ReadAloud::EveryTask && speaker_)
        speaker_->say(feedback);
    if (task >= 1 && task <= 10) {
        const TaskAnswer& entry = state_->result().task(task);
        markRightVariant(entry.right);
        if (entry.chosen != entry.right)
            markWrongVariant(entry.chosen);
    }
    updateAccessibility();
}

void TicketScreen::loadContinueButton(bool correct)
{
    pictures().loadStrip(skipStrip, 1, 4, correct ? QStringLiteral("BTNCONTYES.BPF") : QStringLiteral("BTNCONTNO.BPF"), kFixed);
    showCell(skipStrip, 0, 0, *skipPicture);
    skipButton_->armed = false;
}

void TicketScreen::returnToQuestionMode()
{
    host().viewChanged();
    skipPicture->hide();
    skipPicture->setAccessibleName(QStringLiteral("Пропустить"));
    skipPicture->setAccessibleDescription(QString());
    tipPicture->setAccessibleName(kHintText);
    tipPicture->hide();
    explanationPlate->hide();
    hideVariantMarks();
    setPanelBottomColour(QuestionColour);
    pictures().loadStrip(skipStrip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    skipPicture->setEnabled(true);
    showCell(skipStrip, 0, 0, *skipPicture);
    skipButton_->armed = false;
    skipPicture->show();
    pictures().load(*tipPicture, QStringLiteral("HELP.BPF"), kFixed);
    applyPicture->show();
    // The focus leaves "Дальше" for the question.
    updateAccessibility();
}

void TicketScreen::markRightVariant(int v)
{
    if (v < 1 || v > 5)
        return;
    describeMarkedVariant(v, true);
    if (!variantsPicture->isHidden())
        pictures().load(*variantZones[size_t(v - 1)], QStringLiteral("VarRight.BPF"), kFixed);
    else {
        setLabelColour(variantLabels[size_t(v - 1)], RightTextColour, true);
        showVariantMark(v, true);
    }
}

void TicketScreen::markWrongVariant(int v)
{
    if (v < 1 || v > 5)
        return;
    describeMarkedVariant(v, false);
    if (!variantsPicture->isHidden())
        pictures().load(*variantZones[size_t(v - 1)], QStringLiteral("VarNoRight.BPF"), kFixed);
    else {
        setLabelColour(variantLabels[size_t(v - 1)], WrongColour, true);
        showVariantMark(v, false);
    }
}

void TicketScreen::describeMarkedVariant(int v, bool right)
{
    QWidget* variant = variantsPicture->isHidden() ? static_cast<QWidget*>(variantLabels[size_t(v - 1)])
                                                   : variantZones[size_t(v - 1)];
    variant->setAccessibleDescription(right ? QStringLiteral("верный ответ") : QStringLiteral("неверный ответ"));
}

void TicketScreen::showVariantMark(int v, bool right)
{
    const QLabel* label = variantLabels[size_t(v - 1)];
    AnswerMark* mark = variantMarks[size_t(v - 1)];
    mark->setKind(right ? AnswerMark::Kind::Right : AnswerMark::Kind::Wrong);
    mark->setAccessibleName(right ? QStringLiteral("Галочка: верный ответ") : QStringLiteral("Крестик: неверный ответ"));
    mark->move(label->x() + label->width() + scaled(6), label->y() + label->height() / 2 - mark->height() / 2);
    mark->show();
}

void TicketScreen::hideVariantMarks()
{
    for (AnswerMark* mark : variantMarks)
        mark->hide();
    for (QLabel* label : variantLabels)
        label->setAccessibleDescription(QString());
}

int TicketScreen::variantsBottom() const
{
    if (!variantsPicture->isHidden())
        return variantsPicture->y() + variantsPicture->height();
    int bottom = questionLabel->y() + questionLabel->height();
    for (const QLabel* label : variantLabels) {
        if (!label->text().isEmpty())
            bottom = std::max(bottom, label->y() + label->height());
    }
    return bottom;
}

void TicketScreen::showExplanation(const QString& text)
{
    // Below or beside the variants, clear of the message and the continue
    // button, the first of these places that holds the whole text: across
    // the width of the message and the buttons above them; for picture
    // variants over the question text; to the right of the text variants
    // and their marks; otherwise in the hidden Apply
    // button's place, from the variants down to the bottom of the design,
    // where a text too long is cut short.
    constexpr int kMaxLines = 3;
    explanationPlate->setAccessibleName(QStringLiteral("Пояснение: ") + text);
    const ScreenLayout& l = layout();
    const int gap = scaled(4);
    const int top = variantsBottom() + gap;
    const int left = tipPicture->x(), right = skipPicture->x() + skipPicture->width();
    QList<QRect> places{QRect(left, top, right - left, std::min(tipPicture->y(), skipPicture->y()) - gap - top)};
    qsizetype overQuestion = -1;
    if (!variantsPicture->isHidden()) {
        overQuestion = places.size();
        // Over the question text, between the question picture and the
        // picture variants: the child has answered, and the explanation
        // takes the question's place.
        const int pictureBottom = questionPicture->y() + questionPicture->height() + gap;
        places << QRect(questionLabel->x() - scaled(8), pictureBottom, questionLabel->width() + scaled(16),
                        variantsPicture->y() - gap - pictureBottom);
    } else {
        int textRight = 0, textTop = top;
        for (int n = 0; n < 5; ++n) {
            const QLabel* label = variantLabels[size_t(n)];
            if (label->text().isEmpty())
                continue;
            textTop = std::min(textTop, label->y());
            textRight = std::max(textRight, label->x() + label->width());
            if (!variantMarks[size_t(n)]->isHidden())
                textRight = std::max(textRight, variantMarks[size_t(n)]->x() + variantMarks[size_t(n)]->width());
        }
        const int besideLeft = textRight + scaled(16), besideRight = l.designX() + l.designWidth - scaled(16);
        if (textRight > 0 && besideRight - besideLeft >= scaled(200))
            places << QRect(besideLeft, textTop, besideRight - besideLeft, top - gap - textTop);
    }
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QRect& place = places.at(i);
        const qsizetype lines = explanationPlate->wrapLines(text, place.width()).size();
        if (lines <= kMaxLines && place.height() >= explanationPlate->heightFor(int(lines))) {
            explanationPlate->showText(text, place, kMaxLines, i > 0);
            if (i == overQuestion)
                explanationPlate->setGeometry(place); // the whole question text hidden, the lines in the middle
            return;
        }
    }
    const int slotLeft = tipPicture->x() + tipPicture->width() + gap;
    const QRect slot(slotLeft, top, skipPicture->x() - gap - slotLeft, l.designY() + l.designHeight - scaled(2) - top);
    explanationPlate->showText(text, slot, kMaxLines);
}

void TicketScreen::startTimeLimitTimer()
{
    timeLimitTimer->start();
}

void TicketScreen::stopTimeLimitTimer()
{
    timeLimitTimer->stop();
}

void TicketScreen::stopTimeLimit()
{
    timeLimitTimer->stop();
    drawTimeText(QStringLiteral("--:--"));
}

void TicketScreen::drawTimeText(const QString& text)
{
    const auto cells = timeTextCells(text);
    if (!cells)
        return;
    QImage clock = clockPicture->image();
    if (clock.isNull())
        return;
    {
        QPainter painter(&clock);
        const int w = clockStrip.width();
        for (int p = 0; p < 5; ++p) {
            Picture cell;
            if (clockStrip.getCell((*cells)[size_t(p)], 0, cell))
                painter.drawImage(p * w, 0, toQImage(std::move(cell)));
        }
    }
    clockPicture->setImage(clock);
    clockPicture->setAccessibleName(QStringLiteral("Осталось времени: ") + text);
}

QString TicketScreen::viewName() const
{
    return QStringLiteral("ticket task=%1").arg(state_ ? state_->currentTask() : 0);
}

void TicketScreen::pageHidden()
{
    stopSpeech();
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
    if (key.key() == readAloudKey())
        readTaskAloud();
    else
        stopSpeech();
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
        if (!skipPicture->isEnabled()) {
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
        state_->abandonTicket();
        break;
    case TicketKeyAction::Select:
        state_->selectVariant(act.variant);
        break;
    }
}

} // namespace dorvela
