#include "quiz/ResultsScreen.h"

#include "quiz/ReadAloudText.h"
#include "quiz/TicketResult.h"
#include "toolkit/AccessibleControl.h"
#include "sound/Speaker.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/PictureView.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureButton.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/ShadowLabel.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"
#include "toolkit/TimeText.h"

#include <QLabel>

namespace dorvela {

namespace {

const QString kDash = QStringLiteral("–");
const QString kTotalPrefix = QStringLiteral("  –  ");
const QString kTick = QStringLiteral("CAY.BPF");
const QString kCross = QStringLiteral("CAN.BPF");
const QColor kTaskNoColour(0xFF, 0xFF, 0x80);

// A label sizes itself to its text, keeping its top-left corner.
void setCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

// Transparent text in face "ARIAL.TTF", bold, of the given height (negative:
// character height in pixels) and colour.
void styleLabel(QLabel* label, int fontHeight, const QColor& colour)
{
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(labelFont(fontHeight));
    setTextColour(label, colour);
    label->adjustSize();
}

// A label of the page, named; a graphic control.
QLabel* newLabel(QWidget* page, const QString& name)
{
    auto* label = new QLabel(page);
    label->setObjectName(name);
    return label;
}

} // namespace

ResultsScreen::ResultsScreen(ScreenHost& screenHost, const TicketResult& result, QObject* parent)
    : Screen(screenHost, QStringLiteral("resultsPage"), parent)
    , result_(result)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    resultsPage = page();
    backgroundPicture = new PictureView(resultsPage, QStringLiteral("backgroundPicture"));
    const auto rowLabels = [page = resultsPage](const QString& prefix) {
        std::array<QLabel*, RowCount> labels{};
        for (int n = 1; n <= RowCount; ++n)
            labels[n - 1] = newLabel(page, prefix + QString::number(n));
        return labels;
    };
    taskNumberLabels = rowLabels(QStringLiteral("taskNumberLabel"));
    chosenAnswerLabels = rowLabels(QStringLiteral("chosenAnswerLabel"));
    rightAnswerLabels = rowLabels(QStringLiteral("rightAnswerLabel"));
    for (int n = 1; n <= RowCount; ++n)
        rowMarks[n - 1] = new PictureView(resultsPage, QStringLiteral("rowMark") + QString::number(n));
    totalRightMark = new PictureView(resultsPage, QStringLiteral("totalRightMark"));
    totalRightLabel = newLabel(resultsPage, QStringLiteral("totalRightLabel"));
    totalWrongLabel = newLabel(resultsPage, QStringLiteral("totalWrongLabel"));
    totalWrongMark = new PictureView(resultsPage, QStringLiteral("totalWrongMark"));
    timeLabel = new ShadowLabel(resultsPage, QStringLiteral("timeLabel"));
    retryPicture = new ClickablePicture(resultsPage, QStringLiteral("retryPicture"));
    retryPanel_ = new YesNoPanel(resultsPage, QStringLiteral("retryPanel"), QStringLiteral("retryList"),
                                          QStringLiteral("Начать заново?"));
    retryPanelPicture = retryPanel_->picture();
    retryList = retryPanel_->list();
    connect(retryList, &YesNoList::openedOrClosed, this, [this] { this->host().viewChanged(); });
    setAccessible(retryPicture, QAccessible::Button, QStringLiteral("Заново"));
    // A screen reader reads the table a row at a time, in words, then the
    // totals and the time; the numbers and marks that draw it stay out.
    for (QLabel* label : taskNumberLabels)
        setAccessible(label, QAccessible::StaticText, QString(), true);
    for (QLabel* label : {totalRightLabel, totalWrongLabel})
        setAccessible(label, QAccessible::StaticText, QString(), true);
    setAccessible(timeLabel, QAccessible::StaticText, QString());

    retryFaces_ = std::make_unique<FileButtonFaces>(
        *retryPicture, pictures(),
        std::array{QStringLiteral("BtnRestartDefault.BPF"), QStringLiteral("BtnRestartHover.BPF"),
                   QStringLiteral("BtnRestartPressed.BPF")});
    // A click does what Escape does, without the flash.
    retryButton_ = std::make_unique<PictureButton>(*retryFaces_, ReleaseRule::WhenArmed,
                                                    [this] { click(Qt::Key_Escape); });

    // The captions the page holds until the first results.
    for (int n = 1; n <= RowCount; ++n) {
        taskNumberLabels[n - 1]->setText(QString::number(n));
        chosenAnswerLabels[n - 1]->setText(kDash);
        rightAnswerLabels[n - 1]->setText(kDash);
    }
    totalRightLabel->setText(kTotalPrefix + QLatin1Char('0'));
    totalWrongLabel->setText(kTotalPrefix + QLatin1Char('0'));
    timeLabel->setCaption(formatMinSec(0));
    timeLabel->setShadowSize(2);

    attachPictureButton(*retryPicture, *retryButton_);
    // A double click answers the question as Enter does.
    connect(retryPanel_, &YesNoPanel::answered, this, [this] { click(Qt::Key_Return, true); });
    tellResults();
}

ResultsScreen::~ResultsScreen() = default;

QList<PrefetchFile> ResultsScreen::pictureFiles()
{
    return {
        {QStringLiteral("FINISH.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("BtnRestartDefault.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("PANELRETRY.BPF"), PrefetchUse::ImageControl},
        {kTick, PrefetchUse::ImageControl},
        {kCross, PrefetchUse::ImageControl},
    };
}

void ResultsScreen::prepareScreen()
{
    const ScreenLayout& l = layout();
    const int x0 = l.designX();
    const int middle = l.monitorHeight / 2;

    pictures().load(*backgroundPicture, QStringLiteral("FINISH.BPF"), PictureFailure::Report);
    backgroundPicture->move(l.monitorWidth / 2 - backgroundPicture->width() / 2,
                         middle - backgroundPicture->height() / 2);
    backgroundPicture->keepWithin(QRect(0, 0, l.monitorWidth, l.monitorHeight));

    pictures().load(*retryPicture, QStringLiteral("BtnRestartDefault.BPF"), PictureFailure::Report);
    retryPicture->move(x0 + scaled(456), middle + scaled(160));

    pictures().load(*retryPanelPicture, QStringLiteral("PANELRETRY.BPF"), PictureFailure::Report);
    retryPanelPicture->move(x0 + scaled(403), middle + scaled(38));
    retryPanel_->layOut(scaleOf(layout()));

    layoutResultRows();
}

void ResultsScreen::layoutResultRows()
{
    const ScreenLayout& l = layout();
    const int x0 = l.designX();
    const int middle = l.monitorHeight / 2;
    const int firstTop = middle - scaled(126);
    const int pitch = scaled(26);

    for (int n = 1; n <= RowCount; ++n) {
        const int top = firstTop + (n - 1) * pitch;
        setCaption(taskNumberLabels[n - 1], QString::number(n));
        styleLabel(taskNumberLabels[n - 1], l.fontHeightNormal, kTaskNoColour);
        taskNumberLabels[n - 1]->move(x0 + scaled(125), top);
        styleLabel(rightAnswerLabels[n - 1], l.fontHeightNormal, Qt::white);
        rightAnswerLabels[n - 1]->move(x0 + scaled(208), top);
        styleLabel(chosenAnswerLabels[n - 1], l.fontHeightNormal, Qt::white);
        chosenAnswerLabels[n - 1]->move(x0 + scaled(297), top);
        rowMarks[n - 1]->move(x0 + scaled(328), top);
    }

    timeLabel->setFont(labelFont(l.fontHeightLarge));
    timeLabel->setFontColor(Qt::white);
    timeLabel->setShadowColor(QColor(0x3C, 0x80, 0x3C));
    timeLabel->move(x0 + scaled(216), middle + scaled(195));

    pictures().load(*totalRightMark, kTick, PictureFailure::Report);
    totalRightMark->move(x0 + scaled(205), middle + scaled(152));
    pictures().load(*totalWrongMark, kCross, PictureFailure::Report);
    totalWrongMark->move(x0 + scaled(275), totalRightMark->y());

    for (auto [label, mark] : {std::pair{totalRightLabel, totalRightMark}, std::pair{totalWrongLabel, totalWrongMark}}) {
        styleLabel(label, l.fontHeightNormal, Qt::white);
        label->move(mark->x() + mark->width(), mark->y() + mark->height() / 2 - label->height() / 2);
    }
}

void ResultsScreen::clearResults()
{
    for (int n = 1; n <= RowCount; ++n) {
        setCaption(taskNumberLabels[n - 1], QString::number(n));
        setCaption(chosenAnswerLabels[n - 1], kDash);
        setCaption(rightAnswerLabels[n - 1], kDash);
        rowMarks[n - 1]->hide();
    }
    showTotals(0, 0);
    showTime(0);
    tellResults();
}

void ResultsScreen::showTotals(uint8_t right, uint8_t wrong)
{
    setCaption(totalRightLabel, kTotalPrefix + QString::number(right));
    setCaption(totalWrongLabel, kTotalPrefix + QString::number(wrong));
}

void ResultsScreen::showTime(int32_t seconds)
{
    timeLabel->setCaption(formatMinSec(seconds));
}

void ResultsScreen::showResults()
{
    clearResults();
    for (int n = 1; n <= RowCount; ++n) {
        const TaskAnswer& e = result_.task(n);
        if (!e.answered)
            continue;
        setCaption(chosenAnswerLabels[n - 1], QString::number(e.chosen));
        setCaption(rightAnswerLabels[n - 1], QString::number(e.right));
        // Read anew for every row; a mark that cannot be read is not reported.
        pictures().load(*rowMarks[n - 1], e.correct ? kTick : kCross, PictureFailure::Silent);
        rowMarks[n - 1]->show();
    }
    showTime(result_.timeSpent);
    showTotals(result_.rightCount, result_.wrongCount);
    tellResults();
}

void ResultsScreen::tellResults()
{
    for (int n = 1; n <= RowCount; ++n) {
        const TaskAnswer& e = result_.task(n);
        taskNumberLabels[n - 1]->setAccessibleName(resultsRowText(n, e.answered, e.chosen, e.right, e.correct));
    }
    const QStringList totals = resultsSpeech(result_.rightCount, result_.wrongCount, result_.timeSpent);
    totalRightLabel->setAccessibleName(totals.at(0));
    totalWrongLabel->setAccessibleName(totals.at(1));
    timeLabel->setAccessibleName(totals.at(2));
    // The button the focus lands on tells the outcome first.
    retryPicture->setAccessibleDescription(totals.join(QLatin1Char(' ')));
}

void ResultsScreen::placeFocus()
{
    focusControl(retryPanelOpen() ? static_cast<QWidget*>(retryList) : retryPicture);
}

bool ResultsScreen::retryPanelOpen() const
{
    return retryPanel_->isOpen();
}

void ResultsScreen::setReadAloud(ReadAloud mode, Speaker* speaker)
{
    readAloud_ = speaker ? mode : ReadAloud::Off;
    speaker_ = speaker;
}

bool ResultsScreen::flashing() const
{
    return retryButton_->flashing();
}

void ResultsScreen::keyArrived(QKeyCombination key)
{
    // The key goes on to the panel's rules like any other key.
    if (speaker_ && key.key() == readAloudKey() && readAloud_ != ReadAloud::Off)
        speaker_->say(resultsSpeech(result_.rightCount, result_.wrongCount, result_.timeSpent));
    else if (speaker_)
        speaker_->stop();
}

void ResultsScreen::command(QKeyCombination key, bool flash)
{
    const auto apply = [this, key] {
        const YesNoPanelAction action = retryPanel_->actionFor(key, false);
        if (action == YesNoPanelAction::ClosedEnter) {
            // Opens with the retry button still on view.
            retryPanel_->setOpen(true);
            return;
        }
        if (action == YesNoPanelAction::Yes) {
            if (onReturnToMenu)
                onReturnToMenu();
            host().showPage(host().screenPage(ScreenId::Menu));
            return;
        }
        retryPanel_->apply(action);
        retryPicture->setVisible(!retryPanelOpen());
        placeFocus();
    };
    // Enter and Escape flash the retry button while it is on view, whatever
    // they do to the panel.
    if (flash && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Escape) && !retryPicture->isHidden())
        retryButton_->flash(apply);
    else
        apply();
}

void ResultsScreen::pageShown()
{
    retryPanel_->setOpen(false);
    retryPicture->show();
    placeFocus();
}

} // namespace dorvela
