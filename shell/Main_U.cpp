#include "shell/Main_U.h"

#include "shell/DesktopPlatform.h"
#include "shell/Errors.h"
#include "shell/PointerVisibility.h"
#include "shell/PowerSaving.h"
#include "shell/SystemKeyLock.h"
#include "sound/PortDriver.h"
#include "sound/SoundSettings.h"
#include "toolkit/ClickSequence.h"
#include "toolkit/ClickSequenceGuard.h"
#include "toolkit/Cursors.h"
#include "toolkit/Logging.h"
#include "toolkit/ScreenForm.h"
#include "toolkit/ScreenLayout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

namespace {
const QString kProductName = QStringLiteral("Дорвела");
// How long the end of the show handler waits at most for the logo's frame.
constexpr int kFirstFrameWaitMs = 500;

QAction* InvisibleItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setVisible(false);
    return item;
}
} // namespace

QRect MonitorRect()
{
    return QRect(ScreenLayout.MonitorLeft, ScreenLayout.MonitorTop, ScreenLayout.MonitorWidth,
                 ScreenLayout.MonitorHeight);
}

TFormMain::TFormMain()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("FormMain"));
    FormCreate();
}

void TFormMain::FormCreate()
{
    // The settings store writes to the disk and the screen saver answers
    // over D-Bus; neither holds up the window.
    sessionSetUp_ = std::async(std::launch::async, [] {
        LoadSoundSettings();
        SuspendPowerSaving();
    });
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addWidget(new QWidget(pages_));
    pages_->setGeometry(rect());
    connect(pages_, &QStackedWidget::currentChanged, this, &TFormMain::PageChanged);

    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    // A double click whose first click changed the view reaches nothing.
    new TClickSequenceGuard(this, ProgramClickSequence());

    QGuiApplication::setApplicationDisplayName(kProductName);
    setWindowTitle(kProductName);
    RegisterHandCursor();
    setFocusPolicy(Qt::StrongFocus);

    // The popup never pops up; its invisible items only take Alt+F4 and
    // Alt+Tab so that they do not close or leave the window.
    PopAltF4 = new QMenu(this);
    PopAltF4->setObjectName(QStringLiteral("PopAltF4"));
    InvisibleItem(PopAltF4, QStringLiteral("PopMenuClose"), QStringLiteral("Закрыть"), QKeySequence(Qt::ALT | Qt::Key_F4));
    PopAltF4->addSeparator()->setObjectName(QStringLiteral("PopSep"));
    InvisibleItem(PopAltF4, QStringLiteral("PopMenuAltTab"), QStringLiteral("Следующее"), QKeySequence(Qt::ALT | Qt::Key_Tab));
    addActions(PopAltF4->actions());
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TFormMain::SetScreens(TScreenForm* logo, TScreenForm* menu, TScreenForm* ticket, TScreenForm* finish)
{
    screens_ = {logo, menu, ticket, finish};
}

void TFormMain::SetErrorWindow(TFrm_Error* errorWindow)
{
    errorWindow_ = errorWindow;
}

void TFormMain::ShowOnMonitor()
{
    // The monitor's rectangle first: on an X server without a window manager
    // nothing acts on the full-screen state, and these bounds are kept.
    setGeometry(MonitorRect());
    // Then the state, on the primary monitor: X11 window managers see
    // _NET_WM_STATE_FULLSCREEN (beside _NET_WM_STATE_ABOVE from the
    // stays-on-top flag) and cover their panels; on Wayland the window asks
    // xdg-shell for full screen on that monitor's output.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        setScreen(primary);
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
    show();
}

void TFormMain::KeepMonitorBounds()
{
    // A full-screen window is placed by the platform; moving it by hand
    // would only fight the window manager.
    if (!isFullScreen() && geometry() != MonitorRect())
        setGeometry(MonitorRect());
}

void TFormMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    KeepMonitorBounds();
    // The rest runs once the window is on the screen, so that an error
    // reported while the screens prepare shows over it: on Wayland a
    // window is on the screen only when the compositor has exposed it.
    QTimer::singleShot(0, this, &TFormMain::FormShowWhenExposed);
}

void TFormMain::FormShowWhenExposed()
{
    const QWindow* window = windowHandle();
    if (window && !window->isExposed() && ++exposeWaits_ < kMaxExposeWaits) {
        QTimer::singleShot(kExposeWait, this, &TFormMain::FormShowWhenExposed);
        return;
    }
    FormShow();
}

void TFormMain::FormShow()
{
    KeepMonitorBounds();
    raise();
    LoadPortDriver();
    AdoptPages();
    for (TScreen screen : {TScreen::Logo, TScreen::Menu, TScreen::Finish, TScreen::Ticket}) {
        if (Screen(screen))
            Screen(screen)->PrepareScreen();
    }
    QWidget* logo = Screen(TScreen::Logo) ? Screen(TScreen::Logo)->Page() : nullptr;
    if (!logo) {
        FinishShow();
        return;
    }
    ShowPage(logo);
    // What is left may wait for other threads; it runs once the logo's
    // first frame is painted, or after a while should the page not be.
    logo->installEventFilter(this);
    QTimer::singleShot(kFirstFrameWaitMs, this, &TFormMain::FinishShow);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Runs after the painting and its flush to the screen.
        QTimer::singleShot(0, this, &TFormMain::FinishShow);
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMain::FinishShow()
{
    if (showFinished_)
        return;
    showFinished_ = true;
    if (Screen(TScreen::Logo))
        Screen(TScreen::Logo)->Page()->removeEventFilter(this);
    FinishSessionSetUp();
    if (openTicketDatabase_) {
        try {
            openTicketDatabase_();
        } catch (...) {
            qCWarning(lcTickets) << "opening the ticket file failed";
        }
    }
    emit ScreensReady();
}

void TFormMain::AdoptPages()
{
    for (TScreenForm* screen : screens_) {
        if (screen)
            pages_->addWidget(screen->Page());
    }
}

bool TFormMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::Resize)
        pages_->setGeometry(rect());
    return QWidget::event(event);
}

void TFormMain::FormActivate()
{
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    SetSystemKeyLock(winId(), true);
    SetCursorVisible(false);
    activateWindow();
    raise();
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Only the program itself ends the quiz; Alt+F4 or a window manager's
    // close request is refused.
    if (!closingByProgram_) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormMain::FinishSessionSetUp()
{
    if (sessionSetUp_.valid())
        sessionSetUp_.get();
}

void TFormMain::FormClose()
{
    FinishSessionSetUp();
    FreePortDriver();
    SetSystemKeyLock(winId(), false);
    RestorePowerSaving();
}

void TFormMain::CloseMainWindow()
{
    closingByProgram_ = true;
    if (!close())
        closingByProgram_ = false;
}

void TFormMain::ShowError(const QString& message, bool closeMainWindow)
{
    if (errorWindow_)
        errorWindow_->ShowText(message);
    if (closeMainWindow)
        CloseMainWindow();
}

void TFormMain::ShowPage(QWidget* page)
{
    // Only the screens' own pages are shown.
    if (page && pages_->indexOf(page) > 0)
        pages_->setCurrentWidget(page);
}

QWidget* TFormMain::ActivePage() const
{
    return pages_->currentIndex() > 0 ? pages_->currentWidget() : nullptr;
}

void TFormMain::PageChanged()
{
    // The pointer's next press belongs to the page now shown.
    ViewChanged();
    const QWidget* page = ActivePage();
    for (const TScreenForm* screen : screens_) {
        if (screen && page && screen->Page() == page)
            qCDebug(lcView).noquote() << QStringLiteral("page=") + screen->viewName();
    }
}

QWidget* TFormMain::ScreenPage(TScreen screen) const
{
    TScreenForm* form = Screen(screen);
    return form ? form->Page() : nullptr;
}

void TFormMain::CentreCursor()
{
    if (!CurrentDesktopPlatform().MayMovePointer) {
        qCDebug(lcPlatform).noquote() << "the" << QGuiApplication::platformName()
                                      << "platform does not let programs move the pointer";
        return;
    }
    QCursor::setPos(ScreenLayout.MonitorLeft + ScreenLayout.MonitorWidth / 2,
                    ScreenLayout.MonitorTop + ScreenLayout.MonitorHeight / 2);
}

TScreenForm* TFormMain::ActiveScreen() const
{
    const QWidget* active = ActivePage();
    if (!active)
        return nullptr;
    // The logo screen takes no keys.
    for (TScreen screen : {TScreen::Menu, TScreen::Ticket, TScreen::Finish}) {
        if (Screen(screen) && Screen(screen)->Page() == active)
            return Screen(screen);
    }
    return nullptr;
}

bool TFormMain::handleKey(Key key)
{
    // Dropped, but taken, while a signal sounds.
    if (!TakesInput())
        return true;
    TScreenForm* screen = ActiveScreen();
    if (!screen)
        return false;
    screen->handleKey(key);
    return true;
}

bool TFormMain::TakesInput() const
{
    return !(SignalPlaying && SignalPlaying());
}

void TFormMain::keyUp(Key key)
{
    if (TScreenForm* screen = ActiveScreen())
        screen->keyUp(key);
}

namespace {
Key VirtualKeyOf(const QKeyEvent* event)
{
    Key key = VirtualKeyFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    if (key == vk::None)
        key = VirtualKeyFromX11Keycode(event->nativeScanCode());
    return key;
}
} // namespace

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    const Key key = VirtualKeyOf(event);
    event->setAccepted(key != vk::None && handleKey(key));
}

void TFormMain::keyReleaseEvent(QKeyEvent* event)
{
    // X11 repeats a held key as release and press pairs; only the real
    // release counts as letting the key go.
    if (event->isAutoRepeat())
        return;
    keyUp(VirtualKeyOf(event));
}
