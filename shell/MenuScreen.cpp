#include "shell/MenuScreen.h"

#include "toolkit/AccessibleControl.h"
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

const QString kCopyright = QStringLiteral("© Велмора, 2026. Обучающая программа «Дорвела».\n"
                                          "Все права защищены.");
// The notice's character height in design pixels.
constexpr int kCopyrightHeight = 9;

} // namespace

MenuScreen::MenuScreen(ScreenHost& host, QObject* parent)
    : Screen(host, QStringLiteral("TabSheet_Menu"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    tabSheetMenu = page();
    imgBackground = new PictureView(tabSheetMenu, QStringLiteral("Img_Background"));
    imgMenuStart = new ClickablePicture(tabSheetMenu, QStringLiteral("ImgMenu_Start"));
    imgMenuClose = new ClickablePicture(tabSheetMenu, QStringLiteral("ImgMenu_Close"));
    imgSecret = new PictureView(tabSheetMenu, QStringLiteral("Img_Secret"));
    quitPanel_ = new YesNoPanel(tabSheetMenu, QStringLiteral("Img_MenuClose"), QStringLiteral("List_Close"),
                                         QStringLiteral("Выйти из программы? Да или нет"));
    quitPanelPicture = quitPanel_->picture();
    listClose = quitPanel_->list();
    connect(listClose, &YesNoList::openedOrClosed, this, [this] { this->host().viewChanged(); });
    shVuale1 = new QWidget(tabSheetMenu);
    shVuale2 = new QWidget(tabSheetMenu);
    rxLCopyr = new ShadowLabel(tabSheetMenu, QStringLiteral("RxL_Copyr"));
    setAccessible(imgMenuStart, QAccessible::Button, QStringLiteral("Начать"));
    setAccessible(imgMenuClose, QAccessible::Button, QStringLiteral("Выход"));

    startFaces_ = std::make_unique<FileButtonFaces>(
        *imgMenuStart, pictures(),
        std::array{QStringLiteral("BtnStartDefault.BPF"), QStringLiteral("BtnStartHover.BPF"),
                   QStringLiteral("BtnStartPressed.BPF")});
    quitFaces_ = std::make_unique<FileButtonFaces>(
        *imgMenuClose, pictures(),
        std::array{QStringLiteral("BtnQuitDefault.BPF"), QStringLiteral("BtnQuitHover.BPF"),
                   QStringLiteral("BtnQuitPressed.BPF")});
    startButton_ = std::make_unique<PictureButton>(*startFaces_, ReleaseRule::WhenArmed,
                                                    [this] { click(vk::Return); });
    quitButton_ = std::make_unique<PictureButton>(*quitFaces_, ReleaseRule::WhenArmed,
                                                   [this] { click(vk::Escape); });
    attachPictureButton(*imgMenuStart, *startButton_);
    attachPictureButton(*imgMenuClose, *quitButton_);

    // A double click answers the question as Enter does.
    connect(quitPanel_, &YesNoPanel::answered, this, [this] { click(vk::Return); });

    shVuale1->setObjectName(QStringLiteral("Sh_Vuale_1"));
    shVuale2->setObjectName(QStringLiteral("Sh_Vuale_2"));

    rxLCopyr->setFont(screenFont(QStringLiteral("Arial"), -kCopyrightHeight, false));
    rxLCopyr->setFontColor(Qt::white);
    rxLCopyr->setShadowColor(QColor(0x01, 0x4D, 0x9B));
    rxLCopyr->setShadowSize(1);
    rxLCopyr->setCentered(true);
}

MenuScreen::~MenuScreen() = default;

QList<PrefetchFile> MenuScreen::pictureFiles()
{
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
    const ScreenLayout& l = screenLayout;
    const int x0 = l.designX();
    const int bottom = l.designY() + l.designHeight;

    pictures().load(*imgBackground, QStringLiteral("StartPic.BPF"), PictureFailure::Report);
    imgBackground->move(l.monitorWidth / 2 - imgBackground->width() / 2,
                         l.monitorHeight / 2 - imgBackground->height() / 2);
    imgBackground->keepWithin(QRect(0, 0, l.monitorWidth, l.monitorHeight));

    pictures().load(*imgSecret, QStringLiteral("Sekret_OFF.BPF"), PictureFailure::Report);
    imgSecret->move(x0 + scaled(720), l.designY() + scaled(180));

    rxLCopyr->setFont(screenFont(QStringLiteral("Arial"), scaled(-kCopyrightHeight), false));
    rxLCopyr->setCaption(kCopyright);
    rxLCopyr->move(x0 + scaled(150), bottom - scaled(40));

    pictures().load(*imgMenuClose, QStringLiteral("BtnQuitDefault.BPF"), PictureFailure::Report);
    imgMenuClose->move(x0, bottom - imgMenuClose->height());
    pictures().load(*imgMenuStart, QStringLiteral("BtnStartDefault.BPF"), PictureFailure::Report);
    imgMenuStart->move(x0, bottom - imgMenuStart->height() - imgMenuClose->height() - scaled(2));

    shVuale1->setGeometry(x0, bottom - scaled(60), imgMenuStart->width(), scaled(60));
    const int strip = bottom - imgMenuStart->y();
    shVuale2->setGeometry(x0, bottom - strip, scaled(70), strip);

    pictures().load(*quitPanelPicture, QStringLiteral("PanelQuit.BPF"), PictureFailure::Report);
    quitPanelPicture->move(imgMenuStart->x() + imgMenuStart->width() - quitPanelPicture->width(), imgMenuStart->y());
    quitPanel_->layOut();

    pictures().load(*imgSecret, QStringLiteral("Sekret_ON.BPF"), PictureFailure::Report);
}

bool MenuScreen::quitPanelOpen() const
{
    return quitPanel_->isOpen();
}

int MenuScreen::quitCursorPos() const
{
    return listClose->cursorPos();
}

bool MenuScreen::flashing() const
{
    return startButton_->flashing() || quitButton_->flashing();
}

bool MenuScreen::takesInput() const
{
    if (signalPlaying && signalPlaying())
        return false;
    return !flashing();
}

void MenuScreen::click(Key key)
{
    if (!takesInput())
        return;
    host().keyRelease().set(true);
    command(key, true);
}

bool MenuScreen::handleKey(Key key)
{
    // A key during a flash is dropped, as is one while a signal sounds.
    if (flashing() || !host().keyRelease().take(key) || !takesInput())
        return true;
    command(key, false);
    return true;
}

void MenuScreen::command(Key key, bool fromMouse)
{
    const auto apply = [this, key, fromMouse] {
        const YesNoPanelAction action = quitPanel_->actionFor(key, true);
        if (action == YesNoPanelAction::Yes) {
            if (onQuit)
                onQuit([this] { host().closeMainWindow(); });
            else
                host().closeMainWindow();
            return;
        }
        if (action == YesNoPanelAction::ClosedEnter)
            startFromMenu(!fromMouse);
        quitPanel_->apply(action);
        imgMenuStart->setVisible(!quitPanelOpen());
        imgMenuClose->setVisible(!imgMenuStart->isHidden());
    };
    // Escape flashes the quit button while it is on view, whichever way it
    // turns the panel.
    if (key == vk::Escape && !imgMenuClose->isHidden() && !fromMouse)
        quitButton_->flash(apply);
    else
        apply();
}

void MenuScreen::startFromMenu(bool flash)
{
    imgMenuStart->setEnabled(false);
    imgMenuClose->setEnabled(false);
    const auto start = [this] {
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
        imgMenuStart->setEnabled(true);
        imgMenuClose->setEnabled(true);
    };
    if (flash && !imgMenuStart->isHidden())
        startButton_->flash(start);
    else
        start();
}

} // namespace dorvela
