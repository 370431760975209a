/*
 * Runs the menu page: it creates the controls, lays them out for the current screen and carries
 * out what keys and clicks ask for. PrepareScreen must have loaded the pictures before positions
 * mean anything, since they derive from picture sizes. handleKey and Click filter input by the
 * flash, signal and key release state, then both call Command. Command lets the yes/no panel
 * translate the key into an action and then quits, starts a ticket or updates the panel and the
 * two buttons. Flashed actions run as callbacks.
 */
#include "shell/MenuTab_U.h"

#include "toolkit/AccessibleControl.h"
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

namespace {

const QString kCopyright = QStringLiteral("© Велмора, 2026. Обучающая программа «Дорвела».\n"
                                          "Все права защищены.");
// The notice's character height in design pixels.
constexpr int kCopyrightHeight = 9;

} // namespace

// Only creates and wires the controls; pictures, positions and the notice's text come in
// PrepareScreen.
TFormMenu::TFormMenu(TScreenHost& host, QObject* parent)
    : TScreenForm(host, QStringLiteral("TabSheet_Menu"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    TabSheet_Menu = Page();
    Img_Background = new TImage(TabSheet_Menu, QStringLiteral("Img_Background"));
    ImgMenu_Start = new TImageMouse(TabSheet_Menu, QStringLiteral("ImgMenu_Start"));
    ImgMenu_Close = new TImageMouse(TabSheet_Menu, QStringLiteral("ImgMenu_Close"));
    Img_Secret = new TImage(TabSheet_Menu, QStringLiteral("Img_Secret"));
    quitPanel_ = new dorvela::YesNoPanel(TabSheet_Menu, QStringLiteral("Img_MenuClose"), QStringLiteral("List_Close"),
                                         QStringLiteral("Выйти из программы? Да или нет"));
    // The picture and the list are made by the panel; these fields are shortcuts to them for
    // layout and cursor queries.
    Img_MenuClose = quitPanel_->picture();
    List_Close = quitPanel_->list();
    Sh_Vuale_1 = new QWidget(TabSheet_Menu);
    Sh_Vuale_2 = new QWidget(TabSheet_Menu);
    RxL_Copyr = new TRxLabel(TabSheet_Menu, QStringLiteral("RxL_Copyr"));
    SetAccessible(ImgMenu_Start, QAccessible::Button, QStringLiteral("Начать"));
    SetAccessible(ImgMenu_Close, QAccessible::Button, QStringLiteral("Выход"));

    // Each face set is tied to its image control and must exist before the button that takes it by
    // reference.
    startFaces_ = std::make_unique<TFileButtonFaces>(
        *ImgMenu_Start, Pictures(),
        std::array{QStringLiteral("BtnStartDefault.BPF"), QStringLiteral("BtnStartHover.BPF"),
                   QStringLiteral("BtnStartPressed.BPF")});
    quitFaces_ = std::make_unique<TFileButtonFaces>(
        *ImgMenu_Close, Pictures(),
        std::array{QStringLiteral("BtnQuitDefault.BPF"), QStringLiteral("BtnQuitHover.BPF"),
                   QStringLiteral("BtnQuitPressed.BPF")});
    // A press on the picture acts as Enter, and one on the quit picture as Escape, so Command
    // needs no cases of its own for the buttons.
    startButton_ = std::make_unique<TPictureButton>(*startFaces_, TReleaseRule::WhenArmed,
                                                    [this] { Click(vk::Return); });
    quitButton_ = std::make_unique<TPictureButton>(*quitFaces_, TReleaseRule::WhenArmed,
                                                   [this] { Click(vk::Escape); });
    AttachPictureButton(*ImgMenu_Start, *startButton_);
    AttachPictureButton(*ImgMenu_Close, *quitButton_);

    // A double click answers the question as Enter does.
    connect(quitPanel_, &dorvela::YesNoPanel::answered, this, [this] { Click(vk::Return); });

    Sh_Vuale_1->setObjectName(QStringLiteral("Sh_Vuale_1"));
    Sh_Vuale_2->setObjectName(QStringLiteral("Sh_Vuale_2"));

    RxL_Copyr->setFont(ScreenFont(QStringLiteral("Arial"), -kCopyrightHeight, false));
    RxL_Copyr->SetFontColor(Qt::white);
    RxL_Copyr->SetShadowColor(QColor(0x01, 0x4D, 0x9B));
    RxL_Copyr->SetShadowSize(1);
    RxL_Copyr->SetCentered(true);
}

// Kept out of the header, where the button and face types are incomplete and unique_ptr could not
// delete them.
TFormMenu::~TFormMenu() = default;

// Needs no form object, so reading ahead can start before the form is built. A picture added to
// PrepareScreen belongs here too, at the same place in the order.
QList<TPrefetchFile> TFormMenu::PictureFiles()
{
    return {
        {QStringLiteral("StartPic.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("Sekret_OFF.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("BtnQuitDefault.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("BtnStartDefault.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("PanelQuit.BPF"), TPrefetchUse::ImageControl},
        {QStringLiteral("Sekret_ON.BPF"), TPrefetchUse::ImageControl},
    };
}

void TFormMenu::PrepareScreen()
{
    const TScreenLayout& l = ScreenLayout;
    // Left and bottom edges of the design area; the buttons, notice and veils are measured from
    // them, while the background is centred on the whole monitor.
    const int x0 = l.DesignX();
    const int bottom = l.DesignY() + l.DesignHeight;

    Pictures().Load(*Img_Background, QStringLiteral("StartPic.BPF"), TPictureFailure::Report);
    // Halves are taken before subtracting, so odd sizes round separately: 1920 / 2 - 1601 / 2 =
    // 960 - 800 = 160.
    Img_Background->move(l.MonitorWidth / 2 - Img_Background->width() / 2,
                         l.MonitorHeight / 2 - Img_Background->height() / 2);
    Img_Background->KeepWithin(QRect(0, 0, l.MonitorWidth, l.MonitorHeight));

    Pictures().Load(*Img_Secret, QStringLiteral("Sekret_OFF.BPF"), TPictureFailure::Report);
    Img_Secret->move(x0 + Scaled(720), l.DesignY() + Scaled(180));

    // Replaces the constructor's unscaled font, keeping the negative sign of the height.
    RxL_Copyr->setFont(ScreenFont(QStringLiteral("Arial"), Scaled(-kCopyrightHeight), false));
    RxL_Copyr->SetCaption(kCopyright);
    RxL_Copyr->move(x0 + Scaled(150), bottom - Scaled(40));

    Pictures().Load(*ImgMenu_Close, QStringLiteral("BtnQuitDefault.BPF"), TPictureFailure::Report);
    // Must be placed from its loaded height, and loaded before the start button, whose y subtracts
    // this height as well.
    ImgMenu_Close->move(x0, bottom - ImgMenu_Close->height());
    Pictures().Load(*ImgMenu_Start, QStringLiteral("BtnStartDefault.BPF"), TPictureFailure::Report);
    ImgMenu_Start->move(x0, bottom - ImgMenu_Start->height() - ImgMenu_Close->height() - Scaled(2));

    Sh_Vuale_1->setGeometry(x0, bottom - Scaled(60), ImgMenu_Start->width(), Scaled(60));
    // The distance from the start button's top to the bottom edge, so the strip spans both buttons
    // and their gap: heights 40 and 30 with a gap of 2 give 72.
    const int strip = bottom - ImgMenu_Start->y();
    Sh_Vuale_2->setGeometry(x0, bottom - strip, Scaled(70), strip);

    Pictures().Load(*Img_MenuClose, QStringLiteral("PanelQuit.BPF"), TPictureFailure::Report);
    // Right-aligned with the start button and level with its top. A panel wider than the button
    // reaches out to the left: x 0, width 200 and panel 260 give -60.
    Img_MenuClose->move(ImgMenu_Start->x() + ImgMenu_Start->width() - Img_MenuClose->width(), ImgMenu_Start->y());
    quitPanel_->layOut();

    // Loaded last into the control placed above, so this picture follows Sekret_OFF.BPF there.
    Pictures().Load(*Img_Secret, QStringLiteral("Sekret_ON.BPF"), TPictureFailure::Report);
}

bool TFormMenu::QuitPanelOpen() const
{
    return quitPanel_->isOpen();
}

int TFormMenu::QuitCursorPos() const
{
    return List_Close->cursorPos();
}

bool TFormMenu::Flashing() const
{
    return startButton_->Flashing() || quitButton_->Flashing();
}

bool TFormMenu::TakesInput() const
{
    // The first test guards against an unset function, which means that no signal is playing.
    if (SignalPlaying && SignalPlaying())
        return false;
    return !Flashing();
}

void TFormMenu::Click(Key key)
{
    if (!TakesInput())
        return;
    // Set only once the click is accepted, so a click during a flash or signal does not release a
    // held key.
    KeyReleased = 1;
    Command(key, true);
}

// The checks run left to right and stop at the first refusal: TakeKeyRelease is not called during
// a flash, but it is called before a playing signal drops the key. The result is true in every
// case.
bool TFormMenu::handleKey(Key key)
{
    // A key during a flash is dropped, as is one while a signal sounds.
    if (Flashing() || !TakeKeyRelease(key) || !TakesInput())
        return true;
    Command(key, false);
    return true;
}

void TFormMenu::Command(Key key, bool fromMouse)
{
    // Copies key and fromMouse, as the flash can outlive this call. The panel is asked only when
    // the lambda runs.
    const auto apply = [this, key, fromMouse] {
        const TYesNoPanelAction action = quitPanel_->actionFor(key, true);
        // Quitting skips the panel and button updates; OnQuit, when set, receives the closing step
        // and must call it for the window to close.
        if (action == TYesNoPanelAction::Yes) {
            if (OnQuit)
                OnQuit([this] { Host().CloseMainWindow(); });
            else
                Host().CloseMainWindow();
            return;
        }
        // Enter on a closed panel starts a ticket. A key asks for the flash and a click does not,
        // hence the negation.
        if (action == TYesNoPanelAction::ClosedEnter)
            StartFromMenu(!fromMouse);
        quitPanel_->apply(action);
        // An open panel hides the start button, and the next line copies that state to the quit
        // button. isHidden() is used because it does not depend on the page being shown.
        ImgMenu_Start->setVisible(!QuitPanelOpen());
        ImgMenu_Close->setVisible(!ImgMenu_Start->isHidden());
    };
    // Escape flashes the quit button while it is on view, whichever way it
    // turns the panel.
    if (key == vk::Escape && !ImgMenu_Close->isHidden() && !fromMouse)
        quitButton_->Flash(apply);
    else
        apply();
}

void TFormMenu::StartFromMenu(bool flash)
{
    // Disabled before the flash begins, so neither button can be used until start has finished.
    ImgMenu_Start->setEnabled(false);
    ImgMenu_Close->setEnabled(false);
    const auto start = [this] {
        const QString problem = TicketFileProblem ? TicketFileProblem() : QString();
        // A problem leaves the menu on view: the error is shown, no ticket page opens and the
        // buttons come back.
        if (!problem.isEmpty()) {
            Host().ShowError(problem, false);
        } else {
            const auto showTicket = [this] { Host().ShowPage(Host().ScreenPage(TScreen::Ticket)); };
            // Without OnStartTicket the ticket page opens directly; with it, the page opens only
            // when it calls showTicket.
            if (OnStartTicket)
                OnStartTicket(showTicket);
            else
                showTicket();
        }
        ImgMenu_Start->setEnabled(true);
        ImgMenu_Close->setEnabled(true);
    };
    // Flashing needs a button on view; otherwise the start is immediate.
    if (flash && !ImgMenu_Start->isHidden())
        startButton_->Flash(start);
    else
        start();
}
