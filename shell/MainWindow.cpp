#include "shell/MainWindow.h"

#include "shell/DesktopPlatform.h"
#include "shell/ErrorDialog.h"
#include "shell/PointerVisibility.h"
#include "shell/PowerSaving.h"
#include "shell/SystemKeyLock.h"
#include "sound/PortDriver.h"
#include "settings/SoundSettings.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ClickSequenceGuard.h"
#include "toolkit/Logging.h"
#include "toolkit/Screen.h"
#include "toolkit/ScreenKeys.h"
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

namespace dorvela {

namespace {
// How long the end of the show handler waits at most for the logo's frame.
constexpr int kFirstFrameWaitMs = 500;

QAction* invisibleItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setVisible(false);
    return item;
}
} // namespace

QRect monitorRect(const ScreenLayout& layout)
{
    return QRect(layout.monitorLeft, layout.monitorTop, layout.monitorWidth, layout.monitorHeight);
}

MainWindow::MainWindow(Settings& settings, SoundSettings& soundSettings, PortDriver& portDriver)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , pages_(new QStackedWidget(this))
    , settings_(settings)
    , soundSettings_(soundSettings)
    , portDriver_(portDriver)
{
    setObjectName(QStringLiteral("mainWindow"));
    buildWindow();
}

void MainWindow::buildWindow()
{
    // The settings store writes to the disk and the screen saver answers
    // over D-Bus; neither holds up the window.
    sessionSetUp_ = std::async(std::launch::async, [this] {
        loadSoundSettings(settings_, soundSettings_);
        suspendPowerSaving();
    });
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addWidget(new QWidget(pages_));
    pages_->setGeometry(rect());
    connect(pages_, &QStackedWidget::currentChanged, this, &MainWindow::pageChanged);

    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    // A double click whose first click changed the view reaches nothing.
    new ClickSequenceGuard(this, clickSequence_);

    const QString productName = tr("Дорвела");
    QGuiApplication::setApplicationDisplayName(productName);
    setWindowTitle(productName);
    // A screen reader meets the window, the page on view and its controls.
    setAccessibleHolder(this, QAccessible::Window, productName);
    setAccessibleHolder(pages_, QAccessible::Pane);
    setFocusPolicy(Qt::StrongFocus);

    // The popup never pops up; its invisible items only take Alt+F4 and
    // Alt+Tab so that they do not close or leave the window.
    altF4Menu_ = new QMenu(this);
    altF4Menu_->setObjectName(QStringLiteral("altF4Menu"));
    invisibleItem(altF4Menu_, QStringLiteral("closeItem"), tr("Закрыть"), QKeySequence(Qt::ALT | Qt::Key_F4));
    altF4Menu_->addSeparator()->setObjectName(QStringLiteral("separator"));
    invisibleItem(altF4Menu_, QStringLiteral("nextWindowItem"), tr("Следующее"), QKeySequence(Qt::ALT | Qt::Key_Tab));
    addActions(altF4Menu_->actions());
    setContextMenuPolicy(Qt::NoContextMenu);
}

void MainWindow::addScreen(ScreenId id, Screen* screen)
{
    screens_.emplace_back(id, screen);
}

Screen* MainWindow::screenOf(ScreenId id) const
{
    for (const auto& [registered, screen] : screens_) {
        if (registered == id)
            return screen;
    }
    return nullptr;
}

void MainWindow::setErrorWindow(ErrorDialog* errorWindow)
{
    errorWindow_ = errorWindow;
}

void MainWindow::showOnMonitor()
{
    // The monitor's rectangle first: on an X server without a window manager
    // nothing acts on the full-screen state, and these bounds are kept.
    setGeometry(monitorRect(layout_));
    // Then the state, on the primary monitor: X11 window managers see
    // _NET_WM_STATE_FULLSCREEN (beside _NET_WM_STATE_ABOVE from the
    // stays-on-top flag) and cover their panels; on Wayland the window asks
    // xdg-shell for full screen on that monitor's output.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        setScreen(primary);
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
    show();
}

void MainWindow::keepMonitorBounds()
{
    // A full-screen window is placed by the platform; moving it by hand
    // would only fight the window manager.
    if (!isFullScreen() && geometry() != monitorRect(layout_))
        setGeometry(monitorRect(layout_));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    keepMonitorBounds();
    // The rest runs once the window is on the screen, so that an error
    // reported while the screens prepare shows over it: on Wayland a
    // window is on the screen only when the compositor has exposed it.
    QTimer::singleShot(0, this, &MainWindow::prepareScreensWhenExposed);
}

void MainWindow::prepareScreensWhenExposed()
{
    const QWindow* window = windowHandle();
    if (window && !window->isExposed() && ++exposeWaits_ < kMaxExposeWaits) {
        QTimer::singleShot(kExposeWait, this, &MainWindow::prepareScreensWhenExposed);
        return;
    }
    prepareScreens();
}

void MainWindow::prepareScreens()
{
    keepMonitorBounds();
    raise();
    portDriver_.load();
    adoptPages();
    for (const auto& [id, screen] : screens_)
        screen->prepareScreen();
    QWidget* logo = screenOf(ScreenId::Logo) ? screenOf(ScreenId::Logo)->page() : nullptr;
    if (!logo) {
        finishStartUp();
        return;
    }
    showPage(logo);
    // What is left may wait for other threads; it runs once the logo's
    // first frame is painted, or after a while should the page not be.
    logo->installEventFilter(this);
    QTimer::singleShot(kFirstFrameWaitMs, this, &MainWindow::finishStartUp);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Runs after the painting and its flush to the screen.
        QTimer::singleShot(0, this, &MainWindow::finishStartUp);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::finishStartUp()
{
    if (showFinished_)
        return;
    showFinished_ = true;
    if (screenOf(ScreenId::Logo))
        screenOf(ScreenId::Logo)->page()->removeEventFilter(this);
    finishSessionSetUp();
    if (openTicketDatabase_) {
        try {
            openTicketDatabase_();
        } catch (...) {
            qCWarning(lcTickets) << "opening the ticket file failed";
        }
    }
    emit screensReady();
}

void MainWindow::adoptPages()
{
    for (const auto& [id, screen] : screens_)
        pages_->addWidget(screen->page());
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        lockOnFirstActivation();
    if (event->type() == QEvent::Resize)
        pages_->setGeometry(rect());
    return QWidget::event(event);
}

void MainWindow::lockOnFirstActivation()
{
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setSystemKeyLock(winId(), true, appFolder_);
    setCursorVisible(false);
    activateWindow();
    raise();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Only the program itself ends the quiz; Alt+F4 or a window manager's
    // close request is refused.
    if (!closingByProgram_) {
        event->ignore();
        return;
    }
    releaseSession();
    event->accept();
}

void MainWindow::finishSessionSetUp()
{
    if (sessionSetUp_.valid())
        sessionSetUp_.get();
}

void MainWindow::releaseSession()
{
    finishSessionSetUp();
    portDriver_.release();
    setSystemKeyLock(winId(), false);
    restorePowerSaving();
}

void MainWindow::closeMainWindow()
{
    closingByProgram_ = true;
    if (!close())
        closingByProgram_ = false;
}

void MainWindow::showError(const QString& message, bool thenClose)
{
    if (errorWindow_)
        errorWindow_->showText(message);
    if (thenClose)
        closeMainWindow();
}

void MainWindow::showPage(QWidget* page)
{
    // Only the screens' own pages are shown.
    if (page && pages_->indexOf(page) > 0)
        pages_->setCurrentWidget(page);
}

QWidget* MainWindow::activePage() const
{
    return pages_->currentIndex() > 0 ? pages_->currentWidget() : nullptr;
}

void MainWindow::viewChanged()
{
    clickSequence_.viewChanged();
}

void MainWindow::pageChanged()
{
    // The pointer's next press belongs to the page now shown.
    viewChanged();
    const QWidget* page = activePage();
    for (const auto& [id, screen] : screens_) {
        if (page && screen->page() == page)
            qCDebug(lcView).noquote() << QStringLiteral("page=") + screen->viewName();
    }
}

QWidget* MainWindow::screenPage(ScreenId screen) const
{
    Screen* shown = screenOf(screen);
    return shown ? shown->page() : nullptr;
}

void MainWindow::centreCursor()
{
    if (!currentDesktopPlatform().mayMovePointer) {
        qCDebug(lcPlatform).noquote() << "the" << QGuiApplication::platformName()
                                      << "platform does not let programs move the pointer";
        return;
    }
    QCursor::setPos(layout_.monitorLeft + layout_.monitorWidth / 2,
                    layout_.monitorTop + layout_.monitorHeight / 2);
}

Screen* MainWindow::activeScreen() const
{
    const QWidget* active = activePage();
    if (!active)
        return nullptr;
    for (const auto& [id, screen] : screens_) {
        if (screen->page() == active)
            return screen;
    }
    return nullptr;
}

bool MainWindow::handleKey(QKeyCombination key)
{
    // The screen guards its keys (Screen::handleKey); with no page on view
    // a key is still taken while a signal sounds.
    Screen* screen = activeScreen();
    return screen ? screen->handleKey(key) : !takesInput();
}

bool MainWindow::takesInput() const
{
    return !(signalPlaying && signalPlaying());
}

void MainWindow::keyUp(QKeyCombination key)
{
    Screen* screen = activeScreen();
    if (screen && screen->takesKeys())
        screen->keyUp(key);
}

namespace {
// Every key enters the screens here, named as they take it.
QKeyCombination screenKeyOf(const QKeyEvent* event)
{
    return screenKey(event->key(), event->modifiers(), event->nativeScanCode());
}
} // namespace

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const QKeyCombination key = screenKeyOf(event);
    event->setAccepted(key.key() != Qt::Key_unknown && handleKey(key));
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    // X11 repeats a held key as release and press pairs; only the real
    // release counts as letting the key go.
    if (event->isAutoRepeat())
        return;
    keyUp(screenKeyOf(event));
}

} // namespace dorvela
