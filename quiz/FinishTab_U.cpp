/*
 * Builds, lays out and drives the page with a finished ticket's results. The constructor creates
 * the controls and wires the retry button and the yes/no panel, PrepareScreen loads pictures and
 * places everything, and ShowResults later copies TicketResult into the table, totals and time.
 * Keys come in through handleKey and mouse actions through two callbacks; both end in Command,
 * which asks the panel what the key means and then opens or updates the panel or goes to the menu.
 * While the retry button flashes, further keys and clicks are dropped.
 */
#include "quiz/FinishTab_U.h"

#include "quiz/TicketResult.h"
#include "toolkit/AccessibleControl.h"
#include "sound/Speaker.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/PictureButton.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/RxLabel.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"
#include "toolkit/TimeText.h"

#include <QLabel>

namespace {

const QString kDash = QStringLiteral("–");
const QString kTotalPrefix = QStringLiteral("  –  ");
const QString kTick = QStringLiteral("CAY.BPF");
const QString kCross = QStringLiteral("CAN.BPF");
const QColor kTaskNoColour(0xFF, 0xFF, 0x80);

// A label sizes itself to its text, keeping its top-left corner.
void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

// Transparent text in face "ARIAL.TTF", bold, of the given height (negative:
// character height in pixels) and colour.
void StyleLabel(QLabel* label, int fontHeight, const QColor& colour)
{
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(LabelFont(fontHeight));
    SetTextColour(label, colour);
    // Measured again once the font is set, since the text's size depends on it; the totals are
    // centred by this height.
    label->adjustSize();
}

// A label of the page, named; a graphic control.
QLabel* NewLabel(QWidget* page, const QString& name)
{
    auto* label = new QLabel(page);
    label->setObjectName(name);
    return label;
}

} // namespace

TFormFinish::TFormFinish(TScreenHost& host, QObject* parent)
    : TScreenForm(host, QStringLiteral("TabSheet_Finish"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    TabSheet_Finish = Page();
    ImgFinish_Main = new TImage(TabSheet_Finish, QStringLiteral("ImgFinish_Main"));
    // The rows count from 1 and the arrays from 0, so the label named L_TaskNo_1 is at index 0.
    const auto rowLabels = [page = TabSheet_Finish](const QString& prefix) {
        std::array<QLabel*, RowCount> labels{};
        for (int n = 1; n <= RowCount; ++n)
            labels[n - 1] = NewLabel(page, prefix + QString::number(n));
        return labels;
    };
    L_TaskNo = rowLabels(QStringLiteral("L_TaskNo_"));
    L_CursAnswer = rowLabels(QStringLiteral("L_CursAnswer_"));
    L_RightAnswer = rowLabels(QStringLiteral("L_RightAnswer_"));
    for (int n = 1; n <= RowCount; ++n)
        Res_Img[n - 1] = new TImage(TabSheet_Finish, QStringLiteral("Res_Img_") + QString::number(n));
    ResImgYes = new TImage(TabSheet_Finish, QStringLiteral("ResImgYes"));
    L_TotalYes = NewLabel(TabSheet_Finish, QStringLiteral("L_TotalYes"));
    L_TotalNo = NewLabel(TabSheet_Finish, QStringLiteral("L_TotalNo"));
    ResImgNo = new TImage(TabSheet_Finish, QStringLiteral("ResImgNo"));
    RxLabel_Time = new TRxLabel(TabSheet_Finish, QStringLiteral("RxLabel_Time"));
    ImageMouse_ButtonRetry = new TImageMouse(TabSheet_Finish, QStringLiteral("ImageMouse_ButtonRetry"));
    // Created last, so that the panel lies above the table and the retry button. The two pointers
    // taken from it below are the panel's own controls, kept for direct access.
    retryPanel_ = new dorvela::YesNoPanel(TabSheet_Finish, QStringLiteral("Img_MenuRetry"), QStringLiteral("List_Retry"),
                                          QStringLiteral("Вернуться в меню? Да или нет"));
    Img_MenuRetry = retryPanel_->picture();
    List_Retry = retryPanel_->list();
    SetAccessible(ImageMouse_ButtonRetry, QAccessible::Button, QStringLiteral("Заново"));

    // The button below holds on to these faces by reference. The header declares retryFaces_
    // before retryButton_, so on destruction the button goes first.
    retryFaces_ = std::make_unique<TFileButtonFaces>(
        *ImageMouse_ButtonRetry, Pictures(),
        std::array{QStringLiteral("BtnRestartDefault.BPF"), QStringLiteral("BtnRestartHover.BPF"),
                   QStringLiteral("BtnRestartPressed.BPF")});
    // A click does what Escape does, without the flash.
    retryButton_ = std::make_unique<TPictureButton>(*retryFaces_, TReleaseRule::WhenArmed, [this] {
        if (Flashing() || !Host().TakesInput())
            return;
        // A click skips handleKey and its TakeKeyRelease check, so the flag is set here by hand.
        KeyReleased = 1;
        Command(vk::Escape, false);
    });

    // The captions the page holds until the first results.
    for (int n = 1; n <= RowCount; ++n) {
        // Plain setText is enough here, because LayoutResultRows sizes the labels when it styles
        // them.
        L_TaskNo[n - 1]->setText(QString::number(n));
        L_CursAnswer[n - 1]->setText(kDash);
        L_RightAnswer[n - 1]->setText(kDash);
    }
    L_TotalYes->setText(kTotalPrefix + QLatin1Char('0'));
    L_TotalNo->setText(kTotalPrefix + QLatin1Char('0'));
    RxLabel_Time->SetCaption(FormatMinSec(0));
    RxLabel_Time->SetShadowSize(2);

    AttachPictureButton(*ImageMouse_ButtonRetry, *retryButton_);
    // A double click answers the question as Enter does.
    connect(retryPanel_, &dorvela::YesNoPanel::answered, this, [this] {
        if (Flashing() || !Host().TakesInput())
            return;
        KeyReleased = 1;
        // Passes true, unlike the button's click, so the retry button flashes if it is still on
        // view.
        Command(vk::Return, true);
    });
}

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// declared and could not be deleted.
TFormFinish::~TFormFinish() = default;

QList<TPrefetchFile> TFormFinish::PictureFiles()
{
    // Keep in step with PrepareScreen and LayoutResultRows: a picture added or moved there needs
    // the same change here. The tick and cross come last because LayoutResultRows loads them at
    // the end.
    return {
        {QStringLiteral("FINISH.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("BtnRestartDefault.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("PANELRETRY.BPF"), TPrefetchUse::ImageControl},
        {kTick, TPrefetchUse::ImageControl},
        {kCross, TPrefetchUse::ImageControl},
    };
}

void TFormFinish::PrepareScreen()
{
    const TScreenLayout& l = ScreenLayout;
    const int x0 = l.DesignX();
    const int middle = l.MonitorHeight / 2;

    Pictures().Load(*ImgFinish_Main, QStringLiteral("FINISH.BPF"), TPictureFailure::Report);
    // Placed after the load, because centring uses the control's size: 800 pixels wide on a 1024
    // pixel monitor gives a left edge of 512 - 400 = 112.
    ImgFinish_Main->move(l.MonitorWidth / 2 - ImgFinish_Main->width() / 2,
                         middle - ImgFinish_Main->height() / 2);
    ImgFinish_Main->KeepWithin(QRect(0, 0, l.MonitorWidth, l.MonitorHeight));

    Pictures().Load(*ImageMouse_ButtonRetry, QStringLiteral("BtnRestartDefault.BPF"), TPictureFailure::Report);
    ImageMouse_ButtonRetry->move(x0 + Scaled(456), middle + Scaled(160));

    Pictures().Load(*Img_MenuRetry, QStringLiteral("PANELRETRY.BPF"), TPictureFailure::Report);
    Img_MenuRetry->move(x0 + Scaled(403), middle + Scaled(38));
    retryPanel_->layOut();

    // Comes after the pictures; it restyles the labels but leaves their answers and totals as they
    // are.
    LayoutResultRows();
}

void TFormFinish::LayoutResultRows()
{
    const TScreenLayout& l = ScreenLayout;
    const int x0 = l.DesignX();
    const int middle = l.MonitorHeight / 2;
    // Offsets are design pixels from the screen's middle. At a scale of 1, row 1 starts at middle
    // - 126 and row 10 at middle - 126 + 9 * 26 = middle + 108, which leaves room for the totals
    // at middle + 152.
    const int firstTop = middle - Scaled(126);
    const int pitch = Scaled(26);

    for (int n = 1; n <= RowCount; ++n) {
        const int top = firstTop + (n - 1) * pitch;
        SetCaption(L_TaskNo[n - 1], QString::number(n));
        StyleLabel(L_TaskNo[n - 1], l.FontHeightNormal, kTaskNoColour);
        L_TaskNo[n - 1]->move(x0 + Scaled(125), top);
        StyleLabel(L_RightAnswer[n - 1], l.FontHeightNormal, Qt::white);
        L_RightAnswer[n - 1]->move(x0 + Scaled(208), top);
        StyleLabel(L_CursAnswer[n - 1], l.FontHeightNormal, Qt::white);
        L_CursAnswer[n - 1]->move(x0 + Scaled(297), top);
        // Only placed here; ShowResults loads the tick or cross once the answer is known.
        Res_Img[n - 1]->move(x0 + Scaled(328), top);
    }

    RxLabel_Time->setFont(LabelFont(l.FontHeightLarge));
    RxLabel_Time->SetFontColor(Qt::white);
    RxLabel_Time->SetShadowColor(QColor(0x3C, 0x80, 0x3C));
    RxLabel_Time->move(x0 + Scaled(216), middle + Scaled(195));

    Pictures().Load(*ResImgYes, kTick, TPictureFailure::Report);
    ResImgYes->move(x0 + Scaled(205), middle + Scaled(152));
    Pictures().Load(*ResImgNo, kCross, TPictureFailure::Report);
    ResImgNo->move(x0 + Scaled(275), ResImgYes->y());

    // Each total stands directly right of its mark and is centred on it, so the marks must be
    // loaded and placed first. A mark at y 500, 20 high, with a label 16 high puts the label at
    // 500 + 10 - 8 = 502.
    for (auto [label, mark] : {std::pair{L_TotalYes, ResImgYes}, std::pair{L_TotalNo, ResImgNo}}) {
        StyleLabel(label, l.FontHeightNormal, Qt::white);
        label->move(mark->x() + mark->width(), mark->y() + mark->height() / 2 - label->height() / 2);
    }
}

// Returns the page to its state before any result: dashes, no marks, zero totals and zero time.
void TFormFinish::ClearResults()
{
    for (int n = 1; n <= RowCount; ++n) {
        SetCaption(L_TaskNo[n - 1], QString::number(n));
        SetCaption(L_CursAnswer[n - 1], kDash);
        SetCaption(L_RightAnswer[n - 1], kDash);
        Res_Img[n - 1]->hide();
    }
    ShowTotals(0, 0);
    ShowTime(0);
}

void TFormFinish::ShowTotals(uint8_t right, uint8_t wrong)
{
    // The uint8_t is promoted to int here, so it is written as a number and not as a character.
    SetCaption(L_TotalYes, kTotalPrefix + QString::number(right));
    SetCaption(L_TotalNo, kTotalPrefix + QString::number(wrong));
}

void TFormFinish::ShowTime(int32_t seconds)
{
    RxLabel_Time->SetCaption(FormatMinSec(seconds));
}

void TFormFinish::ShowResults()
{
    // Clearing first matters: the loop skips unanswered tasks, which would otherwise keep the
    // answers and mark of the previous ticket.
    ClearResults();
    const TTicketResult& result = TicketResult;
    for (int n = 1; n <= RowCount; ++n) {
        const TTaskAnswer& e = result.Task(n);
        if (!e.Answered)
            continue;
        SetCaption(L_CursAnswer[n - 1], QString::number(e.Chosen));
        SetCaption(L_RightAnswer[n - 1], QString::number(e.Right));
        // Read anew for every row; a mark that cannot be read is not reported.
        Pictures().Load(*Res_Img[n - 1], e.Correct ? kTick : kCross, TPictureFailure::Silent);
        Res_Img[n - 1]->show();
    }
    ShowTime(result.TimeSpent);
    ShowTotals(result.RightCount, result.WrongCount);
}

bool TFormFinish::RetryPanelOpen() const
{
    return retryPanel_->isOpen();
}

void TFormFinish::SetReadAloud(TReadAloud mode, TSpeaker* speaker)
{
    // Without a speaker the mode is forced to Off. The speaker is not owned; it has to outlive
    // this form or be replaced by a call with null.
    readAloud_ = speaker ? mode : TReadAloud::Off;
    speaker_ = speaker;
}

bool TFormFinish::Flashing() const
{
    return retryButton_->Flashing();
}

// Reports the key as handled in every case. Speech is dealt with before TakeKeyRelease, so a key
// refused there has still started or stopped the reading, while a key dropped during a flash does
// neither.
bool TFormFinish::handleKey(Key key)
{
    // A key during a flash is dropped.
    if (Flashing())
        return true;
    // The key goes on to the panel's rules like any other key.
    if (speaker_ && key == ReadAloudKey() && readAloud_ != TReadAloud::Off) {
        const TTicketResult& result = TicketResult;
        speaker_->Say(ResultsSpeech(result.RightCount, result.WrongCount, result.TimeSpent));
    } else if (speaker_) {
        speaker_->Stop();
    }

    if (!TakeKeyRelease(key))
        return true;
    Command(key, true);
    return true;
}

void TFormFinish::Command(Key key, bool flash)
{
    // Handed to Flash as the work to do, so it captures the key by value and stays valid after
    // Command returns. The panel is asked only when this runs, so the answer fits its state at
    // that moment.
    const auto apply = [this, key] {
        const TYesNoPanelAction action = retryPanel_->actionFor(key, false);
        if (action == TYesNoPanelAction::ClosedEnter) {
            // Opens with the retry button still on view.
            retryPanel_->setOpen(true);
            // Leaves before the visibility line below, which would hide the button now that the
            // panel is open.
            return;
        }
        if (action == TYesNoPanelAction::Yes) {
            // The callback is optional and runs before the page changes. The panel is not closed
            // on this path; pageShown does that on the next visit.
            if (OnReturnToMenu)
                OnReturnToMenu();
            Host().ShowPage(Host().ScreenPage(TScreen::Menu));
            return;
        }
        retryPanel_->apply(action);
        // From here the button is on view only while the panel is closed. Once it is hidden, Enter
        // and Escape act at once, without a flash.
        ImageMouse_ButtonRetry->setVisible(!RetryPanelOpen());
    };
    // Enter and Escape flash the retry button while it is on view, whatever
    // they do to the panel.
    if (flash && (key == vk::Return || key == vk::Escape) && !ImageMouse_ButtonRetry->isHidden())
        retryButton_->Flash(apply);
    else
        apply();
}

void TFormFinish::pageShown()
{
    // Each visit starts with the panel closed and the button on view, whatever state the last one
    // ended in.
    retryPanel_->setOpen(false);
    ImageMouse_ButtonRetry->show();
}
