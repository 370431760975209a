/*
 * Draws the outcome of a ticket as a table of rows with totals and time, and runs the yes/no
 * question that leads back to the menu. The constructor builds the controls with placeholder
 * captions, prepareScreen loads the pictures and places everything from the layout, and
 * showResults later fills the labels from the TicketResult the screen refers to. Spoken texts are
 * built from that result and not from the labels, so a change of the result needs showResults to
 * reach both. Keys and clicks meet in command, which either walks the focus along the rows or asks
 * the panel what to do, perhaps after a flash of the retry button.
 */
#include "quiz/ResultsScreen.h"

#include "quiz/ReadAloudText.h"
#include "quiz/TicketState.h"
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

#include <QApplication>
#include <QLabel>

namespace dorvela {

namespace {

// Stands in the answer columns of a row whose task was not answered.
const QString kDash = QStringLiteral("–");
const QString kTotalPrefix = QStringLiteral("  –  ");
// Named once because pictureFiles, the totals and the row marks must ask for the same files; a
// name that differed would be read ahead for nothing.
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
    // The size is taken last, since the new font changes how much room the text needs.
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

// The result is kept by reference and read before the constructor ends, by tellResults, so it must
// be fully built by then.
ResultsScreen::ResultsScreen(ScreenHost& screenHost, const TicketResult& result, QObject* parent)
    : Screen(screenHost, QStringLiteral("resultsPage"), parent)
    , result_(result)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    QWidget* resultsPage = page();
    backgroundPicture_ = new PictureView(resultsPage, QStringLiteral("backgroundPicture"));
    // Object names count from 1 while the arrays count from 0: "taskNumberLabel1" is at index 0.
    const auto rowLabels = [resultsPage](const QString& prefix) {
        std::array<QLabel*, RowCount> labels{};
        for (int n = 1; n <= RowCount; ++n)
            labels[n - 1] = newLabel(resultsPage, prefix + QString::number(n));
        return labels;
    };
    taskNumberLabels_ = rowLabels(QStringLiteral("taskNumberLabel"));
    chosenAnswerLabels_ = rowLabels(QStringLiteral("chosenAnswerLabel"));
    rightAnswerLabels_ = rowLabels(QStringLiteral("rightAnswerLabel"));
    for (int n = 1; n <= RowCount; ++n)
        rowMarks_[n - 1] = new PictureView(resultsPage, QStringLiteral("rowMark") + QString::number(n));
    totalRightMark_ = new PictureView(resultsPage, QStringLiteral("totalRightMark"));
    totalRightLabel_ = newLabel(resultsPage, QStringLiteral("totalRightLabel"));
    totalWrongLabel_ = newLabel(resultsPage, QStringLiteral("totalWrongLabel"));
    totalWrongMark_ = new PictureView(resultsPage, QStringLiteral("totalWrongMark"));
    timeLabel_ = new ShadowLabel(resultsPage, QStringLiteral("timeLabel"));
    retryPicture_ = new ClickablePicture(resultsPage, QStringLiteral("retryPicture"));
    // The panel makes its own picture and list; the two pointers taken from it below are borrowed,
    // for placing the picture and for moving the focus.
    retryPanel_ = new YesNoPanel(resultsPage, QStringLiteral("retryPanel"), QStringLiteral("retryList"),
                                          tr("Начать заново?"));
    retryPanelPicture_ = retryPanel_->picture();
    retryList_ = retryPanel_->list();
    connect(retryList_, &YesNoList::openedOrClosed, this, [this] { this->host().viewChanged(); });
    setAccessible(retryPicture_, QAccessible::Button, tr("Заново"));
    // A screen reader reads the table a row at a time, in words, then the
    // totals and the time; the numbers and marks that draw it stay out.
    for (QLabel* label : taskNumberLabels_)
        setAccessible(label, QAccessible::StaticText, QString(), true);
    for (QLabel* label : {totalRightLabel_, totalWrongLabel_})
        setAccessible(label, QAccessible::StaticText, QString(), true);
    setAccessible(timeLabel_, QAccessible::StaticText, QString());

    // The button works on these faces by reference. The header declares retryFaces_ before
    // retryButton_, so the button is destroyed first and never outlives them.
    retryFaces_ = std::make_unique<FileButtonFaces>(
        *retryPicture_, pictures(),
        std::array{QStringLiteral("BtnRestartDefault.BPF"), QStringLiteral("BtnRestartHover.BPF"),
                   QStringLiteral("BtnRestartPressed.BPF")});
    // A click does what Escape does, without the flash.
    retryButton_ = std::make_unique<PictureButton>(*retryFaces_, ReleaseRule::WhenArmed,
                                                    [this] { click(Qt::Key_Escape); });

    // The captions the page holds until the first results.
    for (int n = 1; n <= RowCount; ++n) {
        // Plain setText is enough here: styleLabel fits the labels to their text when
        // layoutResultRows sets the real font.
        taskNumberLabels_[n - 1]->setText(QString::number(n));
        chosenAnswerLabels_[n - 1]->setText(kDash);
        rightAnswerLabels_[n - 1]->setText(kDash);
    }
    totalRightLabel_->setText(kTotalPrefix + QLatin1Char('0'));
    totalWrongLabel_->setText(kTotalPrefix + QLatin1Char('0'));
    timeLabel_->setCaption(formatMinSec(0));
    timeLabel_->setShadowSize(2);

    attachPictureButton(*retryPicture_, *retryButton_);
    // A double click answers the question as Enter does.
    connect(retryPanel_, &YesNoPanel::answered, this, [this] { click(Qt::Key_Return, true); });
    tellResults();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
ResultsScreen::~ResultsScreen() = default;

// The tick and the cross come last because prepareScreen reaches them through layoutResultRows.
// The hover and pressed faces of the retry button are not listed, as prepareScreen does not load
// them. A picture added there belongs here too, at the same position.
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

    // Loaded before it is moved, because centring uses the picture's own size: a picture 800 wide
    // on a monitor 1024 wide starts at 512 - 400 = 112.
    pictures().load(*backgroundPicture_, QStringLiteral("FINISH.BPF"), PictureFailure::Report);
    backgroundPicture_->move(l.monitorWidth / 2 - backgroundPicture_->width() / 2,
                         middle - backgroundPicture_->height() / 2);
    backgroundPicture_->keepWithin(QRect(0, 0, l.monitorWidth, l.monitorHeight));

    pictures().load(*retryPicture_, QStringLiteral("BtnRestartDefault.BPF"), PictureFailure::Report);
    // Horizontal offsets count from the left edge of the design area and vertical ones from the
    // middle of the monitor; both are scaled before they are added.
    retryPicture_->move(x0 + scaled(456), middle + scaled(160));

    pictures().load(*retryPanelPicture_, QStringLiteral("PANELRETRY.BPF"), PictureFailure::Report);
    retryPanelPicture_->move(x0 + scaled(403), middle + scaled(38));
    retryPanel_->layOut(scaleOf(layout()));

    layoutResultRows();
}

// Places the table, the time and the totals, but leaves the row marks without a picture:
// showResults loads a tick or a cross into them once the answers are known. Captions other than
// the row numbers are kept, so it does not reset results.
void ResultsScreen::layoutResultRows()
{
    const ScreenLayout& l = layout();
    const int x0 = l.designX();
    const int middle = l.monitorHeight / 2;
    const int firstTop = middle - scaled(126);
    // Scaled once and then multiplied, so that rounding cannot make the gaps between rows uneven.
    // With a scale of 1 row 1 starts 126 above the middle and row 10 at -126 + 9 * 26 = 108 below
    // it.
    const int pitch = scaled(26);

    for (int n = 1; n <= RowCount; ++n) {
        const int top = firstTop + (n - 1) * pitch;
        setCaption(taskNumberLabels_[n - 1], QString::number(n));
        styleLabel(taskNumberLabels_[n - 1], l.fontHeightNormal, kTaskNoColour);
        taskNumberLabels_[n - 1]->move(x0 + scaled(125), top);
        styleLabel(rightAnswerLabels_[n - 1], l.fontHeightNormal, Qt::white);
        rightAnswerLabels_[n - 1]->move(x0 + scaled(208), top);
        styleLabel(chosenAnswerLabels_[n - 1], l.fontHeightNormal, Qt::white);
        chosenAnswerLabels_[n - 1]->move(x0 + scaled(297), top);
        rowMarks_[n - 1]->move(x0 + scaled(328), top);
    }

    timeLabel_->setFont(labelFont(l.fontHeightLarge));
    timeLabel_->setFontColor(Qt::white);
    timeLabel_->setShadowColor(QColor(0x3C, 0x80, 0x3C));
    timeLabel_->move(x0 + scaled(216), middle + scaled(195));

    pictures().load(*totalRightMark_, kTick, PictureFailure::Report);
    totalRightMark_->move(x0 + scaled(205), middle + scaled(152));
    pictures().load(*totalWrongMark_, kCross, PictureFailure::Report);
    totalWrongMark_->move(x0 + scaled(275), totalRightMark_->y());

    // Each total stands right of its mark and is centred on the mark's height. The marks must be
    // loaded and moved, and the label styled, before this sum, since it uses their final sizes.
    for (auto [label, mark] : {std::pair{totalRightLabel_, totalRightMark_}, std::pair{totalWrongLabel_, totalWrongMark_}}) {
        styleLabel(label, l.fontHeightNormal, Qt::white);
        label->move(mark->x() + mark->width(), mark->y() + mark->height() / 2 - label->height() / 2);
    }
}

void ResultsScreen::clearResults()
{
    for (int n = 1; n <= RowCount; ++n) {
        setCaption(taskNumberLabels_[n - 1], QString::number(n));
        setCaption(chosenAnswerLabels_[n - 1], kDash);
        setCaption(rightAnswerLabels_[n - 1], kDash);
        // Hidden so that a mark of an earlier ticket cannot stay beside a task that is unanswered
        // in the next one.
        rowMarks_[n - 1]->hide();
    }
    showTotals(0, 0);
    showTime(0);
    tellResults();
}

void ResultsScreen::showTotals(uint8_t right, uint8_t wrong)
{
    setCaption(totalRightLabel_, kTotalPrefix + QString::number(right));
    setCaption(totalWrongLabel_, kTotalPrefix + QString::number(wrong));
}

void ResultsScreen::showTime(int32_t seconds)
{
    timeLabel_->setCaption(formatMinSec(seconds));
}

// Resets the whole page first and then writes just the answered tasks, so an unanswered one keeps
// its dashes and hidden mark without a branch of its own.
void ResultsScreen::showResults()
{
    clearResults();
    for (int n = 1; n <= RowCount; ++n) {
        const TaskAnswer& e = result_.task(n);
        if (!e.answered)
            continue;
        setCaption(chosenAnswerLabels_[n - 1], QString::number(e.chosen));
        setCaption(rightAnswerLabels_[n - 1], QString::number(e.right));
        // Read anew for every row; a mark that cannot be read is not reported.
        pictures().load(*rowMarks_[n - 1], e.correct ? kTick : kCross, PictureFailure::Silent);
        // Needed after the load, because clearResults has hidden the mark.
        rowMarks_[n - 1]->show();
    }
    showTime(result_.timeSpent);
    showTotals(result_.rightCount, result_.wrongCount);
    tellResults();
}

// Splits the sentences that are read aloud among the controls that show the same facts, so that a
// screen reader and the speaker say the same thing.
void ResultsScreen::tellResults()
{
    for (int n = 1; n <= RowCount; ++n) {
        const TaskAnswer& e = result_.task(n);
        taskNumberLabels_[n - 1]->setAccessibleName(resultsRowText(n, e.answered, e.chosen, e.right, e.correct));
    }
    const bool timedOut = timedOutResult();
    const QStringList totals = resultsSpeech(result_.rightCount, result_.wrongCount, result_.timeSpent, timedOut);
    // In order: the time out, the right answers, the mistakes, the tasks
    // left open, the time; the labels tell them as they are placed.
    const qsizetype first = timedOut ? 1 : 0;
    totalRightLabel_->setAccessibleName(totals.at(first));
    // Takes what lies between the right answers and the time, be it the mistakes alone or also the
    // open tasks. With five sentences after a time out, first is 1 and mid(2, 2) gives the
    // mistakes and the open tasks; with three and no time out, mid(1, 1) gives the mistakes.
    totalWrongLabel_->setAccessibleName(totals.mid(first + 1, totals.size() - first - 2).join(QLatin1Char(' ')));
    timeLabel_->setAccessibleName(timedOut ? totals.first() + QLatin1Char(' ') + totals.last() : totals.last());
    // The button the focus lands on tells the outcome first.
    retryPicture_->setAccessibleDescription(totals.join(QLatin1Char(' ')));
}

bool ResultsScreen::timedOutResult() const
{
    // Both conditions are needed: 7 right and 2 wrong leave a task open, which counts as a time
    // out once the limit is reached, while ten answered tasks do not, however long they took.
    return result_.rightCount + result_.wrongCount < RowCount && result_.timeSpent >= TicketState::TimeLimit;
}

// With the panel closed the arrows take the focus along the rows, the
// totals, the time and the retry button, each read in words; the screen
// itself does not change.
void ResultsScreen::browseRows(int step)
{
    QList<QWidget*> stops;
    for (QLabel* label : taskNumberLabels_)
        stops << label;
    stops << totalRightLabel_ << totalWrongLabel_ << timeLabel_ << retryPicture_;
    qsizetype at = stops.indexOf(QApplication::focusWidget());
    // Wraps at both ends of the 14 stops. Adding the size keeps the sum from going negative, as %
    // would keep the sign: up from row 1 gives (0 - 1 + 14) % 14 = 13, the retry button. With the
    // focus elsewhere, down starts at the first stop and up at the last.
    at = at < 0 ? (step > 0 ? 0 : stops.size() - 1) : (at + step + stops.size()) % stops.size();
    stops.at(at)->setFocus(Qt::OtherFocusReason);
}

void ResultsScreen::placeFocus()
{
    // The cast gives both branches one type, as the list and the picture are unrelated pointer
    // types.
    focusControl(retryPanelOpen() ? static_cast<QWidget*>(retryList_) : retryPicture_);
}

bool ResultsScreen::retryPanelOpen() const
{
    return retryPanel_->isOpen();
}

void ResultsScreen::setReadAloud(ReadAloud mode, Speaker* speaker)
{
    // Without a speaker the mode is forced to Off. The speaker is not owned, so it must stay alive
    // until another, or null, is set here.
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
        speaker_->say(resultsSpeech(result_.rightCount, result_.wrongCount, result_.timeSpent, timedOutResult()));
    else if (speaker_)
        speaker_->stop();
}

void ResultsScreen::command(QKeyCombination key, bool flash)
{
    // Arrows with a modifier, or while the question is open, fall through to the panel's rules.
    if (!retryPanelOpen() && !key.keyboardModifiers() && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        browseRows(key.key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    // Holds the key by value, so that it remains valid when the flash runs it after command has
    // returned.
    const auto apply = [this, key] {
        const YesNoPanelAction action = retryPanel_->actionFor(key, false);
        if (action == YesNoPanelAction::ClosedEnter) {
            // Opens with the retry button still on view.
            retryPanel_->setOpen(true);
            return;
        }
        // The panel is left as it is on the way to the menu; pageShown closes it when this screen
        // appears again.
        if (action == YesNoPanelAction::Yes) {
            if (onReturnToMenu)
                onReturnToMenu();
            host().showPage(host().screenPage(ScreenId::Menu));
            return;
        }
        retryPanel_->apply(action);
        // The button gives way to the open question and returns when it closes. This comes before
        // placeFocus, so that the control taking the focus is already on view.
        retryPicture_->setVisible(!retryPanelOpen());
        placeFocus();
    };
    // Enter and Escape flash the retry button while it is on view, whatever
    // they do to the panel.
    if (flash && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Escape) && !retryPicture_->isHidden())
        retryButton_->flash(apply);
    else
        apply();
}

void ResultsScreen::pageShown()
{
    // Closed before placeFocus asks whether the panel is open; otherwise the focus could land in a
    // question left over from the last visit.
    retryPanel_->setOpen(false);
    retryPicture_->show();
    placeFocus();
}

} // namespace dorvela
