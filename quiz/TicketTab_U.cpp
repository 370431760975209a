/*
 * Shows a ticket's tasks on one page and passes the pupil's clicks, keys and clock ticks to
 * state_, which may be null and is tested before use. The constructor creates and wires the
 * controls, PrepareScreen loads their pictures and places them, and DisplayTask then fills them
 * for each task. An answer goes through ShowAnswerFeedback, and ReturnToQuestionMode undoes most
 * of what that changed. Two things are shared by many methods: ImgGraphVar being hidden means the
 * variants are text, and PicClip_BtnSkip holds either the skip or the continue faces.
 */
#include "quiz/TicketTab_U.h"

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketScreenRules.h"
#include "quiz/TicketState.h"
#include "sound/Speaker.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickSequence.h"
#include "toolkit/ClickSignal.h"
#include "toolkit/Cursors.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/Logging.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/StripAnimation.h"
#include "toolkit/TileImage.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

const QColor TFormTicket::PanelTopColour{58, 103, 138};
const QColor TFormTicket::QuestionColour{111, 159, 196};
// RightColour and WrongColour each serve twice after an answer: for the lower half of the page and
// for the text of the marked variant.
const QColor TFormTicket::RightColour{51, 147, 102};
const QColor TFormTicket::WrongColour{211, 48, 69};
const QColor TFormTicket::SelectedVariantColour{58, 103, 138};

namespace {

// The page's own pictures: a failure is reported and ends the program.
constexpr TPictureFailure kFixed = TPictureFailure::ReportAndClose;
// Pictures the ticket file names: a failure is reported and the ticket goes on.
constexpr TPictureFailure kNamed = TPictureFailure::Report;

// The same count cuts the strip in PrepareScreen and steps the animation built in the constructor,
// so both must use this constant.
constexpr int kCursorCells = 14;
// The colour the cursor and frame strips leave where nothing is drawn.
constexpr uint32_t kAnimationKey = 0xFF00FF;
constexpr int kFrameCells = 6;

// A child widget does not paint its own background by default; filling it is what makes a colour
// set by SetFillColour visible.
QWidget* NewShape(QWidget* parent, const QString& name)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAutoFillBackground(true);
    return shape;
}

// Plain text keeps QLabel from guessing the format: a question or variant that contains something
// like a tag is shown as written.
QLabel* NewLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Nothing has a picture or its final place until PrepareScreen runs. The click handlers look at
// state_ when the click comes, not when they are connected.
TFormTicket::TFormTicket(TScreenHost& host, QObject* parent)
    : TScreenForm(host, QStringLiteral("TabSheet_Ticket"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    TabSheet_Ticket = Page();
    QWidget* page = TabSheet_Ticket;
    Sh_PanelTop = NewShape(page, QStringLiteral("Sh_PanelTop"));
    Sh_PanelBottom = NewShape(page, QStringLiteral("Sh_PanelBottom"));
    TileImage_Background = new TTileImage(page, QStringLiteral("TileImage_Background"));
    Img_TaskText = new TImage(page, QStringLiteral("Img_TaskText"));
    for (int n = 1; n <= 10; ++n) {
        TImage* button = new TImage(page, QStringLiteral("Img_QButton_%1").arg(n));
        SetAccessible(button, QAccessible::Button, QStringLiteral("Вопрос %1").arg(n));
        button->setCursor(ApplicationCursor(crHand));
        // The form is the context object, so Qt drops this connection when the form is destroyed,
        // even if the page lives on. n is captured by value and counts from 1, while the array
        // index counts from 0.
        connect(TClickSignal::Of(button), &TClickSignal::Clicked, this, [this, n] {
            if (state_)
                state_->QuestionButtonClick(n);
        });
        Img_QButton[size_t(n - 1)] = button;
    }
    Img_TimeData = new TImage(page, QStringLiteral("Img_TimeData"));
    ImgQ = new TImage(page, QStringLiteral("ImgQ"));
    Img_Man = new TImage(page, QStringLiteral("Img_Man"));
    Img_Man->hide();
    Img_ManRight = new TImage(page, QStringLiteral("Img_ManRight"));
    Img_ManRight->hide();
    ImgQFrame = new TImage(page, QStringLiteral("ImgQFrame"));
    LQ = NewLabel(page, QStringLiteral("LQ"));
    Img_VarRect = new TImage(page, QStringLiteral("Img_VarRect"));
    Img_VarRect->hide();
    ImgGraphVar = new TImage(page, QStringLiteral("ImgGraphVar"));
    ImgGraphVar->hide();
    for (int n = 1; n <= 5; ++n) {
        QLabel* label = NewLabel(page, QStringLiteral("L_Var_%1").arg(n));
        SetAccessible(label, QAccessible::Button, QStringLiteral("Вариант %1").arg(n));
        label->setCursor(ApplicationCursor(crHand));
        connect(TClickSignal::Of(label), &TClickSignal::Clicked, this, [this, n] {
            if (state_)
                state_->TextVariantClick(n);
        });
        L_Var[size_t(n - 1)] = label;
    }
    // The marks are made in a loop of their own, after the labels, so that each mark lies above
    // all five labels.
    for (int n = 1; n <= 5; ++n)
        Img_VarMark[size_t(n - 1)] = new TAnswerMark(page, QStringLiteral("Img_VarMark_%1").arg(n));
    ImageMouse_VarCurs = new TImageMouse(page, QStringLiteral("ImageMouse_VarCurs"));
    ImageMouse_VarCurs->hide();
    Img_Tip = new TImage(page, QStringLiteral("Img_Tip"));
    Img_Tip->hide();
    ImageMouse_Apply = new TImageMouse(page, QStringLiteral("ImageMouse_Apply"));
    ImageMouse_Skip = new TImageMouse(page, QStringLiteral("ImageMouse_Skip"));
    for (int n = 1; n <= 5; ++n) {
        auto* zone = new TImageMouse(page, QStringLiteral("Img_SensVar_%1").arg(n));
        SetAccessible(zone, QAccessible::Button, QStringLiteral("Вариант %1 на картинке").arg(n));
        // The zone keeps the rectangle PrepareScreen gives it, and a mark picture loaded into it
        // after an answer is fitted to that rectangle instead of resizing it.
        zone->AutoSize = false;
        zone->Stretch = true;
        zone->setCursor(ApplicationCursor(crHand));
        connect(TClickSignal::Of(zone), &TClickSignal::Clicked, this, [this, n] {
            if (state_)
                state_->PictureVariantClick(n);
        });
        zone->hide();
        Img_SensVar[size_t(n - 1)] = zone;
    }
    L_Explanation = new TExplanationPlate(page, QStringLiteral("L_Explanation"));
    SetAccessible(ImageMouse_Apply, QAccessible::Button, QStringLiteral("Ответить"));
    SetAccessible(ImageMouse_Skip, QAccessible::Button, QStringLiteral("Пропустить"));

    PicClipTimer.Masked = false;
    PicClipTimer.MaskColor = 0x000000;
    for (TPicClip* strip : {&PicClip_BtnApply, &PicClip_BtnSkip}) {
        strip->Masked = false;
        strip->MaskColor = 0x000000;
    }
    // The cursor and the frame stay on the lower half after an answer, when
    // it is green or red: their corners are keyed out, not painted blue.
    for (TPicClip* strip : {&PicClip_AniCursor, &PicClip_AniVerRect}) {
        strip->Masked = true;
        strip->MaskColor = kAnimationKey;
    }
    QButtonPicClip.Masked = true;
    QButtonPicClip.MaskColor = 0xFFFFFF;

    // The faces refer to a control and its strip, and the button refers to the faces, so the faces
    // are made first. They hold the strip object itself, which lets a later LoadStrip change the
    // look without new faces.
    applyFaces_ = std::make_unique<TStripButtonFaces>(*ImageMouse_Apply, PicClip_BtnApply);
    skipFaces_ = std::make_unique<TStripButtonFaces>(*ImageMouse_Skip, PicClip_BtnSkip);
    applyButton_ = std::make_unique<TPictureButton>(*applyFaces_, TReleaseRule::Always, [this] {
        if (state_)
            state_->ApplySelection();
    });
    // One button serves for skipping and for continuing after an answer; the state decides which
    // of the two a click means.
    skipButton_ = std::make_unique<TPictureButton>(*skipFaces_, TReleaseRule::WhenArmed, [this] {
        if (state_)
            state_->SkipOrContinue();
    });
    AttachPictureButton(*ImageMouse_Apply, *applyButton_);
    AttachPictureButton(*ImageMouse_Skip, *skipButton_);

    cursorAnimation_ = new TStripAnimation(PicClip_AniCursor, kCursorCells, *ImageMouse_VarCurs, 60,
                                           QStringLiteral("Timer_AniCursor"), this);
    // This is the animation's own timer under a second name, not another timer.
    Timer_AniCursor = cursorAnimation_->Timer();
    rectAnimation_ = new TStripAnimation(PicClip_AniVerRect, kFrameCells, *Img_VarRect, 120,
                                         QStringLiteral("Timer_AniVarRect"), this);
    Timer_AniVarRect = rectAnimation_->Timer();
    Timer_Control_Time_Limit = new QTimer(this);
    Timer_Control_Time_Limit->setObjectName(QStringLiteral("Timer_Control_Time_Limit"));
    // One tick a second, repeating until stopped. It is not started here; StartTimeLimitTimer does
    // that.
    Timer_Control_Time_Limit->setInterval(1000);
    connect(Timer_Control_Time_Limit, &QTimer::timeout, this, [this] {
        if (state_)
            state_->Timer_Control_Time_LimitTimer();
    });
}

TFormTicket::~TFormTicket()
{
    // The page may outlive the form inside the page host; its buttons must
    // not call back into a form that is gone. Only the connections the
    // buttons hold to themselves go: others (Qt's accessibility cache
    // listening for their destruction) must stay.
    if (!Page())
        return;
    // The read-aloud button is null unless SetReadAloud has made it. The question buttons, text
    // variants and zones need no entry here, because their connections end with the form.
    for (TImageMouse* button : {ImageMouse_Apply, ImageMouse_Skip, ImageMouse_Speak}) {
        if (button)
            disconnect(button, nullptr, button, nullptr);
    }
}

// Without a speaker the mode becomes Off whatever was asked for. The button is made once, by the
// first call with another mode; later calls change just the mode and the speaker. Call it before
// PrepareScreen, which gives the button its picture and place only if it already exists.
void TFormTicket::SetReadAloud(TReadAloud mode, TSpeaker* speaker)
{
    readAloud_ = speaker ? mode : TReadAloud::Off;
    speaker_ = speaker;
    if (readAloud_ == TReadAloud::Off || ImageMouse_Speak)
        return;
    ImageMouse_Speak = new TImageMouse(Page(), QStringLiteral("ImageMouse_Speak"));
    // The button stays on the lower half when it turns green or red: its
    // corners are keyed out.
    PicClip_BtnSpeak.Masked = true;
    PicClip_BtnSpeak.MaskColor = kAnimationKey;
    SetAccessible(ImageMouse_Speak, QAccessible::Button, QStringLiteral("Прочитать вслух"));
    speakFaces_ = std::make_unique<TStripButtonFaces>(*ImageMouse_Speak, PicClip_BtnSpeak);
    speakButton_ = std::make_unique<TPictureButton>(*speakFaces_, TReleaseRule::WhenArmed, [this] { ReadTaskAloud(); });
    AttachPictureButton(*ImageMouse_Speak, *speakButton_);
}

// Used by the button, the read-aloud key and DisplayTask. It checks everything itself, so callers
// need not know whether reading is switched on. Task number 0 means that no task is current, and
// ShownTask is then not asked.
void TFormTicket::ReadTaskAloud()
{
    if (!speaker_ || readAloud_ == TReadAloud::Off || !state_ || state_->CurrentTask() == 0)
        return;
    const dorvela::Task& task = state_->ShownTask();
    speaker_->Say(TaskSpeech(task.question, task.variants, task.hasPictureVariants()));
}

void TFormTicket::StopSpeech()
{
    if (speaker_)
        speaker_->Stop();
}

// The pictures PrepareScreen loads, in two kinds: ImageControl for those loaded straight into a
// TImage, Picture for strips and the background. A file moved from one kind of load to the other
// must change its use here too. BTNSPEAK.BPF and the pictures of an answer are not in this list.
QList<TPrefetchFile> TFormTicket::PictureFiles()
{
    return {
        {QStringLiteral("BGRND.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("DUMMY.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("FRAME.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("TASK.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("QBD.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("DIGTM.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("ANICUR.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("ANIRECT.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("BTNAPPLY.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("BTNSKIP.BPF"), TPrefetchUse::Picture},
        {QStringLiteral("HELP.BPF"), TPrefetchUse::ImageControl},
    };
}

// The order of the steps matters, since many places are worked out from controls that have already
// got their pictures. ImgQ anchors the frame, the man pictures, the variants picture and the
// zones; Apply anchors Skip and the tip.
void TFormTicket::PrepareScreen()
{
    const TScreenLayout& l = ScreenLayout;
    const int SW = l.MonitorWidth, SH = l.MonitorHeight;
    const int X0 = l.DesignX(), Y0 = l.DesignY(), W = l.DesignWidth, H = l.DesignHeight;

    Sh_PanelTop->setGeometry(0, 0, SW, SH / 2);
    SetFillColour(Sh_PanelTop, PanelTopColour);
    // The extra ten pixels cover the row lost to whole-number division: at a height of 767 the
    // halves are 383 and 383, which leaves one row bare.
    Sh_PanelBottom->setGeometry(0, SH / 2, SW, SH / 2 + 10);
    SetFillColour(Sh_PanelBottom, QuestionColour);

    TileImage_Background->SetTileImage(true);
    Pictures().Load(TileImage_Background->Picture, QStringLiteral("BGRND.BPF"), kFixed);
    // The picture was loaded into the control's member directly, so the control is told of it
    // before its image height is used for the band.
    TileImage_Background->PictureChanged();
    TileImage_Background->setGeometry(0, Y0, SW, TileImage_Background->Image().height());

    Pictures().Load(*ImgQ, QStringLiteral("DUMMY.BPF"), kFixed);
    // Centring needs the width of the loaded picture: on a screen 1280 wide, a picture of 500
    // starts at 640 - 250 = 390.
    ImgQ->move(SW / 2 - ImgQ->width() / 2, Y0 + Scaled(70));
    Pictures().Load(*ImgQFrame, QStringLiteral("FRAME.BPF"), kFixed);
    ImgQFrame->move(ImgQ->pos());
    Img_Man->move(ImgQ->pos());
    Img_ManRight->move(ImgQ->pos());

    Pictures().Load(*Img_TaskText, QStringLiteral("TASK.BPF"), kFixed);
    Img_TaskText->move(X0 + Scaled(20), Y0 + Scaled(1));

    // Column n belongs to question n. The rows are 0 for idle, 1 for current, 2 for right and 3
    // for wrong, as the SetQuestionButton methods use them.
    Pictures().LoadStrip(QButtonPicClip, 12, 4, QStringLiteral("QBD.BPF"), kFixed);
    if (QButtonPicClip.Picture.HasGraphic()) {
        for (int n = 1; n <= 10; ++n) {
            TImage* button = Img_QButton[size_t(n - 1)];
            // The step is scaled first and multiplied afterwards, so the gaps are all equal;
            // scaling each whole offset could round them differently.
            button->move(X0 + Scaled(140) + Scaled(45) * (n - 1), Y0 + Scaled(12));
            ShowCell(QButtonPicClip, n, 0, *button);
        }
    }

    Pictures().LoadStrip(PicClipTimer, 13, 1, QStringLiteral("DIGTM.BPF"), kFixed);
    Img_TimeData->AutoSize = false;
    Img_TimeData->resize(5 * PicClipTimer.Width(), PicClipTimer.Height());
    // DrawTimeText paints over the image already in the control and does nothing when there is
    // none, so a black one of five cells is put in first. StopTimeLimit below can then draw its
    // dashes.
    QImage clock(Img_TimeData->size(), QImage::Format_ARGB32_Premultiplied);
    clock.fill(Qt::black);
    Img_TimeData->SetImage(clock);
    Img_TimeData->move(X0 + W - Scaled(26) - Img_TimeData->width(), Img_TaskText->y() + Scaled(2));
    StopTimeLimit();

    LQ->setFont(ReadingFont(l.FontHeightNormal));
    SetLabelColour(LQ, Qt::black);
    LQ->setWordWrap(true);
    LQ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LQ->resize(Scaled(640), Scaled(32));
    LQ->move(SW / 2 - LQ->width() / 2, Y0 + Scaled(328));
    if (ImageMouse_Speak) {
        Pictures().LoadStrip(PicClip_BtnSpeak, 1, 4, QStringLiteral("BTNSPEAK.BPF"), kFixed);
        ShowCell(PicClip_BtnSpeak, 0, 0, *ImageMouse_Speak);
        speakButton_->Tag = 0;
        // Level with the question's first line, and wholly on the lower
        // half (at 1280x1024 the text starts close below its edge).
        const int firstLineMiddle = LQ->y() + LQ->fontMetrics().height() / 2;
        ImageMouse_Speak->move(LQ->x() - Scaled(6) - ImageMouse_Speak->width(),
                               std::max(firstLineMiddle - ImageMouse_Speak->height() / 2, SH / 2 + Scaled(3)));
    }

    for (int n = 1; n <= 5; ++n) {
        QLabel* label = L_Var[size_t(n - 1)];
        label->setFont(ReadingFont(Scaled(-13)));
        SetLabelColour(label, Qt::black);
        label->adjustSize();
        label->move(X0 + Scaled(180), Y0 + Scaled(374) + Scaled(30) * (n - 1));
    }

    Pictures().LoadStrip(PicClip_AniCursor, kCursorCells, 1, QStringLiteral("ANICUR.BPF"), kFixed);
    // The first cell gives the cursor its size, which the next line needs to put its right edge a
    // little to the left of the variants.
    cursorAnimation_->ShowFirstCell();
    ImageMouse_VarCurs->move(L_Var[0]->x() - ImageMouse_VarCurs->width() - Scaled(10), L_Var[0]->y());

    ImgGraphVar->move(ImgQ->x(), Y0 + Scaled(370));

    Pictures().LoadStrip(PicClip_AniVerRect, kFrameCells, 1, QStringLiteral("ANIRECT.BPF"), kFixed);
    rectAnimation_->ShowFirstCell();
    Img_VarRect->move(ImgGraphVar->pos());

    // The zones take their size from Img_VarRect, so its first cell must be showing by now. With
    // ImgQ 500 wide, they start 0, 100, 200, 300 and 400 pixels from its left edge.
    for (int n = 1; n <= 5; ++n)
        Img_SensVar[size_t(n - 1)]->setGeometry(ImgQ->x() + (ImgQ->width() / 5) * (n - 1), ImgGraphVar->y(),
                                                Img_VarRect->width(), Img_VarRect->height());

    Pictures().LoadStrip(PicClip_BtnApply, 1, 4, QStringLiteral("BTNAPPLY.BPF"), kFixed);
    ShowCell(PicClip_BtnApply, 0, 0, *ImageMouse_Apply);
    applyButton_->Tag = 0;
    ImageMouse_Apply->move(SW / 2 - ImageMouse_Apply->width() / 2,
                           Y0 + H - ImageMouse_Apply->height() + (l.LayoutTier == 0 ? 1 : 0));

    Pictures().LoadStrip(PicClip_BtnSkip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    ShowCell(PicClip_BtnSkip, 0, 0, *ImageMouse_Skip);
    ImageMouse_Skip->move(ImageMouse_Apply->x() + ImageMouse_Apply->width() + Scaled(12), ImageMouse_Apply->y());

    Pictures().Load(*Img_Tip, QStringLiteral("HELP.BPF"), kFixed);
    Img_Tip->move(ImageMouse_Apply->x() - Img_Tip->width() - Scaled(12), Y0 + H - Img_Tip->height());
    Img_Tip->hide();

    // Only the size is fixed here; ShowVariantMark places a mark when it is needed, since that
    // depends on the length of the variant's text.
    for (TAnswerMark* mark : Img_VarMark)
        mark->resize(Scaled(20), Scaled(20));
    L_Explanation->SetStyle(ReadingFont(Scaled(-12)), Scaled(5), Scaled(4),
                            Scaled(9), std::max(1, Scaled(2)));
}

// Fills the page from the state's shown task. It leaves label colours, answer marks and button
// faces alone; other methods reset those.
void TFormTicket::DisplayTask()
{
    if (!state_)
        return;
    // A new task: a click that began on the last one goes no further.
    ViewChanged();
    if (TabSheet_Ticket->isVisible())
        qCDebug(lcView).noquote() << QStringLiteral("page=") + viewName();
    // In the other modes a reading of the previous task is cut off, so that it does not run on
    // over the new one.
    if (readAloud_ == TReadAloud::EveryTask)
        ReadTaskAloud();
    else
        StopSpeech();
    const dorvela::Task& task = state_->ShownTask();
    LQ->setText(task.question);
    Pictures().LoadNamed(*ImgQ, task.picture, kNamed);

    const QString& g = task.variantPicture;
    if (!g.isEmpty()) {
        // Emptied labels count as absent: VariantsBottom and ShowExplanation skip a label without
        // text.
        for (QLabel* label : L_Var) {
            label->clear();
            label->adjustSize();
        }
        if (!Pictures().LoadNamed(*ImgGraphVar, g, kNamed))
            return; // the variants picture and its zones stay as they were
        ImgGraphVar->show();
    } else {
        HideGraphicVariants();
        for (int n = 1; n <= 5; ++n) {
            QLabel* label = L_Var[size_t(n - 1)];
            label->setText(VariantLabelText(n, task.variant(n)));
            label->adjustSize();
        }
    }
    // isHidden tells whether the picture itself was hidden. isVisible would also be false while
    // the whole page is not on screen, and a task prepared at that time would lose its zones.
    for (TImageMouse* zone : Img_SensVar)
        zone->setVisible(!ImgGraphVar->isHidden());
}

// Moves the cursor up or down only, to the middle of the variant's line: a label at 400 with
// height 20 and a cursor of height 30 give 400 + 10 - 15 = 395. A number outside 1 to 5, such as 0
// for no selection, leaves it where it is.
void TFormTicket::MoveVariantCursor(int v)
{
    if (v < 1 || v > 5)
        return;
    const QLabel* label = L_Var[size_t(v - 1)];
    ImageMouse_VarCurs->move(ImageMouse_VarCurs->x(), label->y() + label->height() / 2 - ImageMouse_VarCurs->height() / 2);
}

// v must be 1 to 5. With the variants picture at 100 and 500 wide, variant 3 gives 100 + 2 * 100 =
// 300. The zones are spaced by fifths of ImgQ instead, so frame and zones line up when both
// pictures are equally wide.
void TFormTicket::MoveVariantRect(int v)
{
    Img_VarRect->move(ImgGraphVar->x() + (ImgGraphVar->width() / 5) * (v - 1), Img_VarRect->y());
}

void TFormTicket::ShowManPicture(const QString& name)
{
    Pictures().LoadNamed(*Img_Man, name, kNamed);
    Img_Man->show();
}

// The picture is recoloured by RightRouteImage after loading and before it is shown. Img_ManRight
// was created after Img_Man, so the right route lies over the one that ShowManPicture shows.
void TFormTicket::ShowRightRoute(const QString& name)
{
    Pictures().LoadNamed(*Img_ManRight, name, kNamed);
    Img_ManRight->SetImage(RightRouteImage(Img_ManRight->Image()));
    Img_ManRight->show();
}

void TFormTicket::SetLabelColour(QLabel* label, const QColor& colour, bool plate)
{
    SetTextColour(label, colour);
    SetFillColour(label, Qt::white);
    // The label's fill flag doubles as the record of whether it has its plate. Without this
    // return, a second call with the same value would grow or shrink the label again.
    if (plate == label->autoFillBackground())
        return;
    // The marks of an answer are drawn in the colours of the lower half, so
    // a marked line sits on a white plate a little larger than its text; the
    // text itself stays where it was.
    const int dx = Scaled(4), dy = Scaled(1);
    const int grow = plate ? 1 : -1;
    label->setAutoFillBackground(plate);
    label->setContentsMargins(plate ? QMargins(dx, dy, dx, dy) : QMargins());
    // With dx 4 and dy 1, a label at (180, 374) of 100 by 16 becomes (176, 373) of 108 by 18; the
    // margins put the text back at (180, 374). Taking the plate away reverses the same numbers.
    label->setGeometry(label->geometry().adjusted(-grow * dx, -grow * dy, grow * dx, grow * dy));
}

// Selection 0 matches no label, so all turn black. Calling without a plate also takes away the
// plates an answer has left.
void TFormTicket::ColourVariantLabels()
{
    const int selected = state_ ? state_->SelectedVariant() : 0;
    for (int n = 1; n <= 5; ++n)
        SetLabelColour(L_Var[size_t(n - 1)], n == selected ? SelectedVariantColour : QColor(Qt::black));
}

void TFormTicket::SetVariantCursorVisible(bool visible)
{
    cursorAnimation_->SetVisible(visible);
}

void TFormTicket::SetVariantRectVisible(bool visible)
{
    rectAnimation_->SetVisible(visible);
}

void TFormTicket::Timer_AniCursorTimer()
{
    cursorAnimation_->Step();
}

void TFormTicket::Timer_AniVarRectTimer()
{
    rectAnimation_->Step();
}

// The question label is emptied but not resized: it keeps the fixed wrapping box set in
// PrepareScreen, while the variant labels shrink to their text.
void TFormTicket::ClearTaskTexts()
{
    LQ->clear();
    for (QLabel* label : L_Var) {
        label->clear();
        label->adjustSize();
    }
}

// A hidden picture holds no pixels: the next one is read when it is shown.
void TFormTicket::HideGraphicVariants()
{
    // Hiding this picture also switches the page to text variants, because the marking and
    // explanation methods read that flag.
    ImgGraphVar->hide();
    ImgGraphVar->ClearPicture();
}

void TFormTicket::HideManPicture()
{
    Img_Man->hide();
    Img_Man->ClearPicture();
    Img_ManRight->hide();
    Img_ManRight->ClearPicture();
}

// Clears both kinds of mark: the signs beside text variants and the pictures loaded into the
// zones. The zones themselves are not hidden, since they also take the clicks on picture variants.
void TFormTicket::ClearVariantMarks()
{
    HideVariantMarks();
    for (TImageMouse* zone : Img_SensVar) {
        zone->ClearPicture();
    }
}

// Draws row 0 or 1 whatever the button showed before, so calling it for an answered question
// replaces its right or wrong face until SetQuestionButtonResult draws it again.
void TFormTicket::SetQuestionButtonCurrent(int n, bool current)
{
    if (n >= 1 && n <= 10)
        ShowCell(QButtonPicClip, n, current ? 1 : 0, *Img_QButton[size_t(n - 1)]);
}

void TFormTicket::SetQuestionButtonResult(int n, bool correct)
{
    if (n >= 1 && n <= 10)
        ShowCell(QButtonPicClip, n, correct ? 2 : 3, *Img_QButton[size_t(n - 1)]);
}

// Row 3 of the strip is the greyed face, row 0 the normal one. The tip is shown and hidden
// together with the button's availability.
void TFormTicket::SetApplyAvailable(bool available)
{
    Img_Tip->setVisible(available);
    ImageMouse_Apply->setEnabled(available);
    if (available) {
        ShowCell(PicClip_BtnApply, 0, 0, *ImageMouse_Apply);
        applyButton_->Tag = 0;
    } else {
        ShowCell(PicClip_BtnApply, 0, 3, *ImageMouse_Apply);
    }
}

void TFormTicket::SetSkipAvailable(bool available)
{
    ImageMouse_Skip->setEnabled(available);
    ShowCell(PicClip_BtnSkip, 0, available ? 0 : 3, *ImageMouse_Skip);
}

// Unlike SetSkipAvailable(false), this leaves the button's present face in place; it just stops
// responding.
void TFormTicket::DisableSkip()
{
    ImageMouse_Skip->setEnabled(false);
}

void TFormTicket::SetPanelBottomColour(const QColor& colour)
{
    SetFillColour(Sh_PanelBottom, colour);
}

// Turns the page from asking to showing the result. Hiding Apply here also frees the place that
// ShowExplanation falls back on.
void TFormTicket::ShowAnswerFeedback(bool correct)
{
    ViewChanged();
    StopSpeech();
    Img_Tip->hide();
    SetPanelBottomColour(correct ? RightColour : WrongColour);
    Pictures().Load(*Img_Tip, correct ? QStringLiteral("MSGCORR.BPF") : QStringLiteral("MSGNOCORR.BPF"), kFixed);
    Img_Tip->show();
    ImageMouse_Apply->hide();
    if (!state_)
        return;
    const int task = state_->CurrentTask();
    SetQuestionButtonResult(task, correct);
    // Skip may have been disabled for the question, but now it is the way onward and has to
    // respond.
    ImageMouse_Skip->setEnabled(true);
    ImageMouse_Skip->setAccessibleName(QStringLiteral("Дальше"));
    LoadContinueButton(correct);
    // The result is looked up by task number, so a number outside 1 to 10 ends here, before the
    // lookup.
    if (task < 1 || task > 10)
        return;
    const TTaskAnswer& entry = state_->Result().Task(task);
    MarkRightVariant(entry.Right);
    // A right answer gets one mark. With variant 2 right and 4 chosen, 2 is marked as right and 4
    // as wrong.
    if (entry.Chosen != entry.Right)
        MarkWrongVariant(entry.Chosen);
}

// Replaces the contents of the strip that skipFaces_ already draws from, so the same button gets
// the continue faces. ReturnToQuestionMode has to load BTNSKIP.BPF back.
void TFormTicket::LoadContinueButton(bool correct)
{
    Pictures().LoadStrip(PicClip_BtnSkip, 1, 4, correct ? QStringLiteral("BTNCONTYES.BPF") : QStringLiteral("BTNCONTNO.BPF"), kFixed);
    ShowCell(PicClip_BtnSkip, 0, 0, *ImageMouse_Skip);
    skipButton_->Tag = 0;
}

// The button is hidden while its strip is exchanged. The help tip is loaded but stays hidden until
// SetApplyAvailable(true). Label colours and zone pictures are not reset here; ColourVariantLabels
// and ClearVariantMarks do that.
void TFormTicket::ReturnToQuestionMode()
{
    ViewChanged();
    ImageMouse_Skip->hide();
    ImageMouse_Skip->setAccessibleName(QStringLiteral("Пропустить"));
    Img_Tip->hide();
    L_Explanation->hide();
    HideVariantMarks();
    SetPanelBottomColour(QuestionColour);
    Pictures().LoadStrip(PicClip_BtnSkip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    ImageMouse_Skip->setEnabled(true);
    ShowCell(PicClip_BtnSkip, 0, 0, *ImageMouse_Skip);
    skipButton_->Tag = 0;
    ImageMouse_Skip->show();
    Pictures().Load(*Img_Tip, QStringLiteral("HELP.BPF"), kFixed);
    ImageMouse_Apply->show();
}

void TFormTicket::MarkRightVariant(int v)
{
    if (v < 1 || v > 5)
        return;
    if (!ImgGraphVar->isHidden())
        Pictures().Load(*Img_SensVar[size_t(v - 1)], QStringLiteral("VarRight.BPF"), kFixed);
    else {
        // The colour comes first because the plate widens the label, and the mark is placed from
        // the label's right edge. Reversed, the plate would eat into the gap before the mark.
        SetLabelColour(L_Var[size_t(v - 1)], RightColour, true);
        ShowVariantMark(v, true);
    }
}

void TFormTicket::MarkWrongVariant(int v)
{
    // A choice outside 1 to 5 leaves no mark.
    if (v < 1 || v > 5)
        return;
    if (!ImgGraphVar->isHidden())
        Pictures().Load(*Img_SensVar[size_t(v - 1)], QStringLiteral("VarNoRight.BPF"), kFixed);
    else {
        SetLabelColour(L_Var[size_t(v - 1)], WrongColour, true);
        ShowVariantMark(v, false);
    }
}

void TFormTicket::ShowVariantMark(int v, bool right)
{
    const QLabel* label = L_Var[size_t(v - 1)];
    TAnswerMark* mark = Img_VarMark[size_t(v - 1)];
    mark->SetKind(right ? TAnswerMark::TKind::Right : TAnswerMark::TKind::Wrong);
    mark->move(label->x() + label->width() + Scaled(6), label->y() + label->height() / 2 - mark->height() / 2);
    mark->show();
}

void TFormTicket::HideVariantMarks()
{
    for (TAnswerMark* mark : Img_VarMark)
        mark->hide();
}

// For text variants the search starts from the bottom of the question, so there is a sensible
// answer even when all labels are empty.
int TFormTicket::VariantsBottom() const
{
    if (!ImgGraphVar->isHidden())
        return ImgGraphVar->y() + ImgGraphVar->height();
    int bottom = LQ->y() + LQ->height();
    for (const QLabel* label : L_Var) {
        if (!label->text().isEmpty())
            bottom = std::max(bottom, label->y() + label->height());
    }
    return bottom;
}

void TFormTicket::ShowExplanation(const QString& text)
{
    // Below or beside the variants, clear of the message and the continue
    // button, the first of these places that holds the whole text: across
    // the width of the message and the buttons above them; for picture
    // variants over the question text; to the right of the text variants
    // and their marks; otherwise in the hidden Apply
    // button's place, from the variants down to the bottom of the design,
    // where a text too long is cut short.
    constexpr int kMaxLines = 3;
    const TScreenLayout& l = ScreenLayout;
    const int gap = Scaled(4);
    const int top = VariantsBottom() + gap;
    const int left = Img_Tip->x(), right = ImageMouse_Skip->x() + ImageMouse_Skip->width();
    // The height can come out negative when the variants reach below the tip: with top 600, tip
    // and button at 580 and gap 4 it is -24. The height test in the loop then rejects this place.
    QList<QRect> places{QRect(left, top, right - left, std::min(Img_Tip->y(), ImageMouse_Skip->y()) - gap - top)};
    // For text variants this stays -1 and matches no index in the loop below.
    qsizetype overQuestion = -1;
    if (!ImgGraphVar->isHidden()) {
        overQuestion = places.size();
        // Over the question text, between the question picture and the
        // picture variants: the child has answered, and the explanation
        // takes the question's place.
        const int pictureBottom = ImgQ->y() + ImgQ->height() + gap;
        places << QRect(LQ->x() - Scaled(8), pictureBottom, LQ->width() + Scaled(16),
                        ImgGraphVar->y() - gap - pictureBottom);
    } else {
        int textRight = 0, textTop = top;
        for (int n = 0; n < 5; ++n) {
            const QLabel* label = L_Var[size_t(n)];
            if (label->text().isEmpty())
                continue;
            textTop = std::min(textTop, label->y());
            textRight = std::max(textRight, label->x() + label->width());
            // A mark stands to the right of its text, so a shown one pushes the explanation
            // further over.
            if (!Img_VarMark[size_t(n)]->isHidden())
                textRight = std::max(textRight, Img_VarMark[size_t(n)]->x() + Img_VarMark[size_t(n)]->width());
        }
        const int besideLeft = textRight + Scaled(16), besideRight = l.DesignX() + l.DesignWidth - Scaled(16);
        // textRight is 0 when no variant has text, and then there is nothing to stand beside. top
        // - gap is the bottom of the variants again, so the place is as tall as the block of
        // variants.
        if (textRight > 0 && besideRight - besideLeft >= Scaled(200))
            places << QRect(besideLeft, textTop, besideRight - besideLeft, top - gap - textTop);
    }
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QRect& place = places.at(i);
        // The number of lines depends on the width, so the text is wrapped anew for each place
        // before its height is compared.
        const qsizetype lines = L_Explanation->WrapLines(text, place.width()).size();
        if (lines <= kMaxLines && place.height() >= L_Explanation->HeightFor(int(lines))) {
            L_Explanation->ShowText(text, place, kMaxLines, i > 0);
            if (i == overQuestion)
                L_Explanation->setGeometry(place); // the whole question text hidden, the lines in the middle
            return;
        }
    }
    // The slot lies between the tip and the Skip button with a gap on either side, so Apply must
    // be hidden by now, as ShowAnswerFeedback does.
    const int slotLeft = Img_Tip->x() + Img_Tip->width() + gap;
    const QRect slot(slotLeft, top, ImageMouse_Skip->x() - gap - slotLeft, l.DesignY() + l.DesignHeight - Scaled(2) - top);
    L_Explanation->ShowText(text, slot, kMaxLines);
}

void TFormTicket::StartTimeLimitTimer()
{
    Timer_Control_Time_Limit->start();
}

// Leaves the last time standing on the clock; StopTimeLimit also replaces it with dashes.
void TFormTicket::StopTimeLimitTimer()
{
    Timer_Control_Time_Limit->stop();
}

void TFormTicket::StopTimeLimit()
{
    Timer_Control_Time_Limit->stop();
    DrawTimeText(QStringLiteral("--:--"));
}

// Turns the text into five strip columns and paints them over the old clock. Text that
// TimeTextCells cannot turn into cells leaves the clock as it was.
void TFormTicket::DrawTimeText(const QString& text)
{
    const auto cells = TimeTextCells(text);
    if (!cells)
        return;
    QImage clock = Img_TimeData->Image();
    if (clock.isNull())
        return;
    {
        // The block ends the painter before the image is handed to the control; a painter must not
        // still be active on an image that is passed on. Cell p starts at p times the cell width,
        // so cells 12 wide start at 0, 12, 24, 36 and 48.
        QPainter painter(&clock);
        const int w = PicClipTimer.Width();
        for (int p = 0; p < 5; ++p) {
            TPicture cell;
            if (PicClipTimer.GetCell((*cells)[size_t(p)], 0, cell))
                painter.drawImage(p * w, 0, ToQImage(std::move(cell)));
        }
    }
    Img_TimeData->SetImage(clock);
}

QString TFormTicket::viewName() const
{
    return QStringLiteral("ticket task=%1").arg(state_ ? state_->CurrentTask() : 0);
}

// With a state, what happens to the clock is left to its PageHidden; without one, the clock is
// stopped and reset here.
void TFormTicket::pageHidden()
{
    StopSpeech();
    if (state_)
        state_->PageHidden();
    else
        StopTimeLimit();
}

// The read-aloud button is not counted, so handleKey does not drop keys on its account.
bool TFormTicket::Flashing() const
{
    return applyButton_->Flashing() || skipButton_->Flashing();
}

bool TFormTicket::handleKey(Key key)
{
    // A key during a flash is dropped.
    if (Flashing())
        return true;
    // Any key silences the reading; the read-aloud key starts it afresh.
    if (key == ReadAloudKey())
        ReadTaskAloud();
    else
        StopSpeech();

    // The speech has already reacted to the raw key at this point, so a key that TakeKeyRelease
    // turns down still starts or stops the reading.
    const uint16_t k = state_ ? state_->CountKey(key) : key;
    if (!TakeKeyRelease(k))
        return true;
    // Without a state, Escape still leads to the menu and other keys do nothing.
    if (!state_) {
        if (k == vk::Escape)
            Host().ShowPage(Host().ScreenPage(TScreen::Menu));
        return true;
    }

    const TTicketKeyResult act = state_->KeyAction(k);
    switch (act.Action) {
    case TTicketKeyAction::None:
        break;
    case TTicketKeyAction::Apply:
        // Armed while it flashes, so that the pointer's leave shows its face.
        applyButton_->Tag = 1;
        // The answer is applied in the callback, once the flash is over. Until then Flashing()
        // makes handleKey drop further keys, so a second press cannot apply it twice.
        applyButton_->Flash([this] {
            applyButton_->Tag = 0;
            state_->ApplySelection();
        });
        break;
    case TTicketKeyAction::Skip:
        // A greyed Skip (one task left) is not flashed: the flash would end
        // on its normal picture while it stays disabled.
        if (!ImageMouse_Skip->isEnabled()) {
            // The step to the next task is still taken, just without the flash.
            state_->GoToNextUnanswered();
            break;
        }
        skipButton_->Tag = 1;
        // The flash comes in two halves: the next task is shown while the button looks pressed,
        // and the release follows. Tag stays 1 until the release has ended.
        skipButton_->FlashPress([this] {
            state_->GoToNextUnanswered();
            skipButton_->FlashRelease([this] { skipButton_->Tag = 0; });
        });
        break;
    case TTicketKeyAction::Continue:
        skipButton_->Tag = 1;
        skipButton_->Flash([this] {
            // Disarmed before the state is called, because continuing may change the button's
            // faces and its meaning.
            skipButton_->Tag = 0;
            state_->ContinueAfterAnswer();
        });
        break;
    case TTicketKeyAction::Leave:
        state_->AbandonTicket();
        break;
    case TTicketKeyAction::Select:
        state_->SelectVariant(act.Variant);
        break;
    }
    return true;
}
