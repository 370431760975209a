/*
 * Builds the menu page, lays it out for the monitor and turns keys and clicks into starting a
 * ticket, opening the signals page or ending the program. The constructor makes the controls,
 * prepareScreen loads their pictures and places them, and command then acts on input. Which panel
 * is open decides the rest: command routes keys by it, showButtons hides the buttons by it and
 * placeFocus picks the focus by it. Leaving runs from the quit question, through the password
 * panel when a password is required, to quit.
 */
#include "shell/MenuScreen.h"

#include "shell/ExitPasswordPanel.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/Logging.h"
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

namespace dorvela {

namespace {

// The notice's character height in design pixels.
constexpr int kCopyrightHeight = 9;

} // namespace

MenuScreen::MenuScreen(ScreenHost& host, QObject* parent)
    : Screen(host, QStringLiteral("menuPage"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    QWidget* menuPage = page();
    backgroundPicture_ = new PictureView(menuPage, QStringLiteral("backgroundPicture"));
    startPicture_ = new ClickablePicture(menuPage, QStringLiteral("startPicture"));
    quitPicture_ = new ClickablePicture(menuPage, QStringLiteral("quitPicture"));
    secretPicture_ = new PictureView(menuPage, QStringLiteral("secretPicture"));
    quitPanel_ = new YesNoPanel(menuPage, QStringLiteral("quitPanel"), QStringLiteral("quitList"),
                                         tr("Выйти из игры?"));
    // The picture and the list belong to the panel; these two pointers only give the layout and
    // focus code direct access to them.
    quitPanelPicture_ = quitPanel_->picture();
    quitList_ = quitPanel_->list();
    // Written as this->host() because a plain host would name the constructor's parameter here,
    // not the member function.
    connect(quitList_, &YesNoList::openedOrClosed, this, [this] { this->host().viewChanged(); });
    passwordPanel_ = new ExitPasswordPanel(menuPage);
    connect(passwordPanel_, &ExitPasswordPanel::keyReleased, this, [this] { keyUp(Qt::Key_unknown); });
    veilTop_ = new QWidget(menuPage);
    veilBottom_ = new QWidget(menuPage);
    copyrightLabel_ = new ShadowLabel(menuPage, QStringLiteral("copyrightLabel"));
    setAccessible(startPicture_, QAccessible::Button, tr("Начать"));
    setAccessible(quitPicture_, QAccessible::Button, tr("Выход"));

    startFaces_ = std::make_unique<FileButtonFaces>(
        *startPicture_, pictures(),
        std::array{QStringLiteral("BtnStartDefault.BPF"), QStringLiteral("BtnStartHover.BPF"),
                   QStringLiteral("BtnStartPressed.BPF")});
    quitFaces_ = std::make_unique<FileButtonFaces>(
        *quitPicture_, pictures(),
        std::array{QStringLiteral("BtnQuitDefault.BPF"), QStringLiteral("BtnQuitHover.BPF"),
                   QStringLiteral("BtnQuitPressed.BPF")});
    // Each button keeps working on the faces object passed to it, so the faces are made first; the
    // header declares them first too, which destroys the buttons before the faces.
    startButton_ = std::make_unique<PictureButton>(*startFaces_, ReleaseRule::WhenArmed,
                                                    [this] { click(Qt::Key_Return); });
    quitButton_ = std::make_unique<PictureButton>(*quitFaces_, ReleaseRule::WhenArmed,
                                                   [this] { click(Qt::Key_Escape); });
    attachPictureButton(*startPicture_, *startButton_);
    attachPictureButton(*quitPicture_, *quitButton_);

    // A double click answers the question as Enter does.
    connect(quitPanel_, &YesNoPanel::answered, this, [this] { click(Qt::Key_Return); });

    veilTop_->setObjectName(QStringLiteral("veilTop"));
    veilBottom_->setObjectName(QStringLiteral("veilBottom"));

    // Unscaled for now: prepareScreen sets the font again once the layout's scale applies.
    copyrightLabel_->setFont(screenFont(QStringLiteral("Arial"), -kCopyrightHeight, false));
    copyrightLabel_->setFontColor(Qt::white);
    copyrightLabel_->setShadowColor(QColor(0x01, 0x4D, 0x9B));
    copyrightLabel_->setShadowSize(1);
    copyrightLabel_->setCentered(true);
}

// Defaulted here and not in the header, where the types held by the unique_ptr members are only
// forward-declared and could not be deleted.
MenuScreen::~MenuScreen() = default;

void MenuScreen::addLearnButton()
{
    // A second call keeps the first button, so it cannot leave two pictures stacked on the page.
    if (learnPicture_)
        return;
    learnPicture_ = new ClickablePicture(page(), QStringLiteral("learnPicture"));
    // Beneath the question's panel, the password panel and the blockers, as
    // the other two buttons are.
    learnPicture_->stackUnder(quitPanelPicture_);
    setAccessible(learnPicture_, QAccessible::Button, tr("Сигналы регулировщика"));
    learnFaces_ = std::make_unique<FileButtonFaces>(
        *learnPicture_, pictures(),
        std::array{QStringLiteral("BtnLearnDefault.BPF"), QStringLiteral("BtnLearnHover.BPF"),
                   QStringLiteral("BtnLearnPressed.BPF")});
    learnButton_ = std::make_unique<PictureButton>(*learnFaces_, ReleaseRule::WhenArmed,
                                                   [this] { click(Qt::Key_F1); });
    attachPictureButton(*learnPicture_, *learnButton_);
}

void MenuScreen::openLearnPage(bool flash)
{
    // Shared by both paths below, so the page opens the same way with or without a flash. Only a
    // call with flash touches learnPicture_ and learnButton_, so such a call needs addLearnButton
    // to have run.
    const auto open = [this] { host().showPage(host().screenPage(ScreenId::Learn)); };
    if (flash && !learnPicture_->isHidden())
        learnButton_->flash(open);
    else
        open();
}

QList<PrefetchFile> MenuScreen::pictureFiles()
{
    // Follows the load calls of prepareScreen one by one, so a file added or moved there has to
    // change here too. The learn button's picture is not listed: it is loaded only when that
    // button was added, which a static function cannot know.
    return {
        {QStringLiteral("StartPic.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("Sekret_OFF.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("BtnQuitDefault.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("BtnStartDefault.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("PanelQuit.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("Sekret_ON.BPF"), PrefetchUse::ImageControl},
    };
}

void MenuScreen::prepareScreen()
{
    const ScreenLayout& l = layout();
    const int x0 = l.designX();
    const int bottom = l.designY() + l.designHeight;

    pictures().load(*backgroundPicture_, QStringLiteral("StartPic.BPF"), PictureFailure::Report);
    // Centres the picture on the whole monitor, not on the design area. A picture larger than the
    // monitor gets a negative position: 2000 pixels on a monitor of 1920 give 960 - 1000 = -40,
    // which cuts both sides equally.
    backgroundPicture_->move(l.monitorWidth / 2 - backgroundPicture_->width() / 2,
                         l.monitorHeight / 2 - backgroundPicture_->height() / 2);
    backgroundPicture_->keepWithin(QRect(0, 0, l.monitorWidth, l.monitorHeight));

    pictures().load(*secretPicture_, QStringLiteral("Sekret_OFF.BPF"), PictureFailure::Report);
    secretPicture_->move(x0 + scaled(720), l.designY() + scaled(180));

    copyrightLabel_->setFont(screenFont(QStringLiteral("Arial"), scaled(-kCopyrightHeight), false));
    copyrightLabel_->setCaption(tr("© Велмора, 2026. Обучающая программа «Дорвела».\n"
                                   "Все права защищены."));
    copyrightLabel_->move(x0 + scaled(150), bottom - scaled(40));

    // The buttons stack upwards from the bottom edge, and each position uses the heights of the
    // pictures below it, so every picture is loaded before its move. With bottom at 1080, pictures
    // 100 high and a gap of 2, quit lies at 980, start at 878 and the learn button at 776.
    pictures().load(*quitPicture_, QStringLiteral("BtnQuitDefault.BPF"), PictureFailure::Report);
    quitPicture_->move(x0, bottom - quitPicture_->height());
    pictures().load(*startPicture_, QStringLiteral("BtnStartDefault.BPF"), PictureFailure::Report);
    startPicture_->move(x0, bottom - startPicture_->height() - quitPicture_->height() - scaled(2));

    if (learnPicture_) {
        pictures().load(*learnPicture_, QStringLiteral("BtnLearnDefault.BPF"), PictureFailure::Report);
        learnPicture_->move(x0, startPicture_->y() - learnPicture_->height() - scaled(2));
    }

    veilTop_->setGeometry(x0, bottom - scaled(60), startPicture_->width(), scaled(60));
    // The strip beside the buttons, the signals page's button included.
    const int strip = bottom - (learnPicture_ ? learnPicture_->y() : startPicture_->y());
    // The strip reaches from the top of the highest button down to the bottom edge: with bottom at
    // 1080 and that button at 776, strip is 304 and the blocker starts at 776 again.
    veilBottom_->setGeometry(x0, bottom - strip, scaled(70), strip);

    pictures().load(*quitPanelPicture_, QStringLiteral("PanelQuit.BPF"), PictureFailure::Report);
    // Lines up the panel's right edge with the start button's and their top edges too. A start
    // button 300 wide at x 0 and a panel 200 wide put the panel at x 100.
    quitPanelPicture_->move(startPicture_->x() + startPicture_->width() - quitPanelPicture_->width(), startPicture_->y());
    quitPanel_->layOut(scaleOf(layout()));
    // Takes the quit panel picture's geometry, so it has to come after that picture is loaded and
    // moved.
    passwordPanel_->layOut(quitPanelPicture_->geometry(), scaleOf(layout()));

    // Takes the place of Sekret_OFF in the same control, so this is the picture the prepared page
    // ends with.
    pictures().load(*secretPicture_, QStringLiteral("Sekret_ON.BPF"), PictureFailure::Report);
}

bool MenuScreen::quitPanelOpen() const
{
    return quitPanel_->isOpen();
}

bool MenuScreen::passwordPanelOpen() const
{
    return passwordPanel_->isOpen();
}

int MenuScreen::quitCursorPos() const
{
    return quitList_->cursorPos();
}

bool MenuScreen::flashing() const
{
    // The learn button is optional, hence the null check before it is asked.
    return startButton_->flashing() || quitButton_->flashing() || (learnButton_ && learnButton_->flashing());
}

void MenuScreen::command(QKeyCombination key, bool flash)
{
    // The password panel comes before everything else, so while it is open an L neither opens the
    // signals page nor reaches the quit question.
    if (passwordPanelOpen()) {
        passwordCommand(key);
        return;
    }
    // L (Д on a Russian layout) and F1 open the signals page while the
    // buttons are on view.
    if (learnPicture_ && !key.keyboardModifiers() && (key.key() == Qt::Key_L || key.key() == Qt::Key_F1)) {
        // With the quit question open the key is still used up here: it opens nothing and does not
        // get to the panel.
        if (!quitPanelOpen())
            openLearnPage(flash);
        return;
    }
    // Captures key and flash by value because the flash below may run this after command has
    // returned. The panel is asked for its action only when this runs, so the answer fits its
    // state at that moment.
    const auto apply = [this, key, flash] {
        const YesNoPanelAction action = quitPanel_->actionFor(key, true);
        if (action == YesNoPanelAction::Yes && exitPassword_.isRequired()) {
            // The question closes before the password panel opens, so the two are not open
            // together; showButtons then keeps the buttons hidden because of the password panel.
            quitPanel_->setOpen(false);
            passwordPanel_->open();
            showButtons();
            qCDebug(lcView) << "exit password asked";
            host().viewChanged();
            return;
        }
        if (action == YesNoPanelAction::Yes) {
            quit();
            return;
        }
        if (action == YesNoPanelAction::ClosedEnter)
            startFromMenu(flash);
        quitPanel_->apply(action);
        showButtons();
        placeFocus();
    };
    // Escape flashes the quit button while it is on view, whichever way it
    // turns the panel.
    if (key.key() == Qt::Key_Escape && !quitPicture_->isHidden() && flash)
        quitButton_->flash(apply);
    else
        apply();
}

void MenuScreen::passwordCommand(QKeyCombination key)
{
    // Compares only the key itself, so held modifiers make no difference. Keys other than Return
    // and Escape do nothing here.
    if (key.key() == Qt::Key_Return) {
        if (exitPassword_.accepts(passwordPanel_->typed())) {
            quit();
            return;
        }
        qCWarning(lcPlatform) << "a wrong exit password was refused";
        // The panel stays open after a wrong password, so another try or Escape can follow.
        passwordPanel_->refuse();
    } else if (key.key() == Qt::Key_Escape) {
        // Closing comes first, since showButtons and placeFocus both read whether the panel is
        // open. The user returns to the menu's buttons, not to the quit question, which was closed
        // when the password was asked for.
        passwordPanel_->close();
        showButtons();
        placeFocus();
        qCDebug(lcView) << "exit password closed";
        host().viewChanged();
    }
}

void MenuScreen::quit()
{
    // With a handler set, the window closes only when the handler calls its argument, so a handler
    // that drops it keeps the program running.
    if (onQuit)
        onQuit([this] { host().closeMainWindow(); });
    else
        host().closeMainWindow();
}

void MenuScreen::showButtons()
{
    startPicture_->setVisible(!quitPanelOpen() && !passwordPanelOpen());
    // isHidden reports the button's own flag, whereas isVisible would also be false while the page
    // itself is not on show. The other buttons therefore follow the start button correctly even
    // before the page appears.
    quitPicture_->setVisible(!startPicture_->isHidden());
    if (learnPicture_)
        learnPicture_->setVisible(!startPicture_->isHidden());
}

void MenuScreen::placeFocus()
{
    if (passwordPanelOpen())
        passwordPanel_->focusField();
    else
        focusControl(quitPanelOpen() ? static_cast<QWidget*>(quitList_) : startPicture_);
}

void MenuScreen::startFromMenu(bool flash)
{
    // Disabled before any flash begins, so neither button can be used until start has run; both
    // the error path and the ticket path lead to the lines that enable them again.
    startPicture_->setEnabled(false);
    quitPicture_->setEnabled(false);
    const auto start = [this] {
        // Asked for when the start actually happens, after any flash, so the answer is current. An
        // unset callback counts as no problem.
        const QString problem = ticketFileProblem ? ticketFileProblem() : QString();
        if (!problem.isEmpty()) {
            host().showError(problem, false);
        } else {
            const auto showTicket = [this] { host().showPage(host().screenPage(ScreenId::Ticket)); };
            if (onStartTicket)
                onStartTicket(showTicket);
            else
                showTicket();
        }
        startPicture_->setEnabled(true);
        quitPicture_->setEnabled(true);
    };
    if (flash && !startPicture_->isHidden())
        startButton_->flash(start);
    else
        start();
}

} // namespace dorvela
