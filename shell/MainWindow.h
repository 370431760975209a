#pragma once

#include "toolkit/ClickSequence.h"
#include "toolkit/ScreenHost.h"

#include <QWidget>

#include <functional>
#include <future>
#include <utility>
#include <vector>

class QMenu;
class QStackedWidget;

namespace dorvela {

class ErrorDialog;
class PortDriver;
class Screen;
class Settings;
struct SoundSettings;

// The one window of the quiz that the user sees: borderless, black, always on
// top, full screen on the primary monitor. It hosts every screen as a page of
// its page stack and hands each key to the screen whose page is active.
class MainWindow : public QWidget, public ScreenHost {
    Q_OBJECT
public:
    // The sound settings are read from settings into soundSettings as the
    // window is made; the port driver is loaded while it shows and released
    // as it closes.
    MainWindow(Settings& settings, SoundSettings& soundSettings, PortDriver& portDriver);

    // Registers screen under id, before the window is first shown. The pages
    // join the page stack, and the screens are prepared, in the order of
    // registration: the order the pictures are read ahead in.
    void addScreen(ScreenId id, Screen* screen);
    // The error window; set before the window is first shown.
    void setErrorWindow(ErrorDialog* errorWindow);
    // Run by the show handler after the pages are prepared and the logo is
    // on the screen.
    void setOpenTicketDatabase(std::function<void()> open) { openTicketDatabase_ = std::move(open); }
    // The pictures read ahead for the screens; it outlives the window.
    void setPicturePrefetch(PicturePrefetch* prefetch) { picturePrefetch_ = prefetch; }
    // The monitor and tier chosen at start, and the application folder;
    // set before the window shows.
    void setLayout(const ScreenLayout& layout) { layout_ = layout; }
    void setAppFolder(const QString& folder) { appFolder_ = folder; }

    // Shows the window in the platform's full-screen state on the primary
    // monitor, over panels and other windows, with the monitor's rectangle
    // as its bounds where nothing manages the windows.
    void showOnMonitor();

    // A signal plays that drops key presses (their releases still pass).
    std::function<bool()> signalPlaying;

    // The page on view; none before the show handler shows the logo.
    QWidget* activePage() const;
    QStackedWidget* pageStack() const { return pages_; }

    // ScreenHost
    void showError(const QString& message, bool thenClose) override;
    void showPage(QWidget* page) override;
    QWidget* screenPage(ScreenId screen) const override;
    void centreCursor() override;
    void closeMainWindow() override;
    bool takesInput() const override;
    void viewChanged() override;
    PicturePrefetch* picturePrefetch() const override { return picturePrefetch_; }
    const ScreenLayout& layout() const override { return layout_; }
    QString appFolder() const override { return appFolder_; }

    // The rule for the mouse events of the window's click sequences.
    ClickSequence& clickSequence() { return clickSequence_; }

    // A key for the screen whose page is active; false when none takes it
    // (the logo's page).
    bool handleKey(QKeyCombination key);
    void keyUp(QKeyCombination key);
    bool firstActivation() const { return firstActivation_; }
    bool shown() const { return shown_; }

signals:
    // The show handler has finished: pages adopted, screens prepared, the
    // logo shown and the ticket store opened.
    void screensReady();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab does not move the focus: the screens place it, and Tab goes to
    // them as any other key.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void buildWindow();
    void prepareScreens();
    void lockOnFirstActivation();
    void releaseSession();
    void finishSessionSetUp();
    void finishStartUp();
    void adoptPages();
    void pageChanged();
    void keepMonitorBounds();
    // prepareScreens once the compositor has exposed the window (waiting 10 ms
    // at a time, at most 2 s).
    void prepareScreensWhenExposed();
    Screen* activeScreen() const;

    // The screen registered under id; none when none is.
    Screen* screenOf(ScreenId id) const;

    // Index 0 is the empty view shown until the logo is.
    QStackedWidget* pages_;
    // Never pops up: its invisible items take Alt+F4 and Alt+Tab.
    QMenu* altF4Menu_ = nullptr;
    // In the order of registration.
    std::vector<std::pair<ScreenId, Screen*>> screens_;
    ClickSequence clickSequence_;
    PicturePrefetch* picturePrefetch_ = nullptr;
    ScreenLayout layout_;
    QString appFolder_;
    ErrorDialog* errorWindow_ = nullptr;
    static constexpr int kExposeWait = 10; // ms
    static constexpr int kMaxExposeWaits = 200;
    int exposeWaits_ = 0;
    std::function<void()> openTicketDatabase_;
    Settings& settings_;
    SoundSettings& soundSettings_;
    PortDriver& portDriver_;
    // The sound settings and the screen saver's inhibition, set up beside
    // the creation of the window (buildWindow) and waited for once the logo
    // is on the screen (finishStartUp) or the window closes.
    std::future<void> sessionSetUp_;
    bool firstActivation_ = true;
    bool shown_ = false;
    bool closingByProgram_ = false;
    bool showFinished_ = false;
};

// The monitor rectangle the window covers.
QRect monitorRect(const ScreenLayout& layout);

} // namespace dorvela
