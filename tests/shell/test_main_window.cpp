/*
 * Drives a main window with synthetic key, close and activation events and checks what it passes
 * on to its screens. The fixture sets the shared test folder and monitor layout first, because the
 * window structs read both while they are being built. Most tests then show the window, wait until
 * its screens are prepared, switch to a page and compare what was recorded. Recording screens
 * stand in for the real ones where the window's own routing is tested; the real menu, ticket and
 * results screens serve where a key held across a page change matters. The last test holds a sound
 * open on purpose, so that keys arrive while a signal is still playing.
 */
#include "quiz/ResultsScreen.h"
#include "quiz/TicketScreen.h"
#include "shell/MainWindow.h"
#include "shell/MenuScreen.h"
#include "sound/PortDriver.h"
#include "sound/SignalPlayer.h"
#include "settings/SoundSettings.h"
#include "settings/SettingsFolder.h"
#include "support/KeyPrinter.h"
#include "support/ScreenSetup.h"
#include "toolkit/AppFolder.h"
#include "toolkit/ClickSequence.h"
#include "toolkit/ScreenLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A screen that records the keys that reach it past the window's and the
// screen's guard and prepares nothing; the logo's takes no keys.
class RecordingScreen : public Screen {
public:
    RecordingScreen(ScreenHost& host, const QString& name, bool takesKeys = true)
        : Screen(host, name)
        , takesKeys_(takesKeys)
    {
    }
    void prepareScreen() override { ++prepared; }
    // False makes the window leave a key unconsumed: with the logo on view handleKey returns false
    // and neither downs nor ups grows.
    bool takesKeys() const override { return takesKeys_; }
    void keyArrived(QKeyCombination key) override { downs.push_back(key); }
    void keyUp(QKeyCombination key) override { ups.push_back(key); }
    // The view log writes this name after "page=", so the menu's page appears there as
    // page=menuPage.
    QString viewName() const override { return page()->objectName(); }

    int prepared = 0;
    int shows = 0, hides = 0;
    std::vector<QKeyCombination> downs, ups;

protected:
    void pageShown() override { ++shows; }
    void pageHidden() override { ++hides; }

private:
    bool takesKeys_;
};

// Global because a Qt message handler is a plain function and cannot capture a local; a test that
// reads it has to clear it first.
std::vector<QString> viewLines;
void captureViewLine(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    // The category pointer may be null, and building a std::string from null is undefined, so it
    // is tested first. Messages of other categories are dropped while this handler is installed.
    if (context.category && std::string(context.category) == "dorvela.view")
        viewLines.push_back(text);
}

// sendEvent delivers before it returns, so the event can live on the stack and the caller can
// check the result on its next line. The event carries no text and no modifiers, so a screen sees
// just the key code.
void sendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        testAppFolder = folder_.path() + QLatin1Char('/');
        // A single primary monitor of 800x600 at the origin. A test that needs another size must
        // call this again before it builds its window struct, whose constructor hands testLayout
        // to the window.
        ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, 800, 600), true}}, testLayout));
    }

    // Shows the window as the program does and waits until its show handler
    // has run to its end, which follows the logo's first frame.
    static void showAndPrepare(MainWindow& main)
    {
        // The spy has to exist before the window is shown, since screensReady may already come
        // while the loop below processes events and would otherwise be missed.
        QSignalSpy ready(&main, &MainWindow::screensReady);
        main.showOnMonitor();
        // Bounded at 50 rounds so that a window that never gets a page fails its test instead of
        // hanging it.
        for (int i = 0; i < 50 && main.activePage() == nullptr; ++i)
            QApplication::processEvents();
        // QSignalSpy::wait waits for a further signal, so calling it after screensReady had
        // already arrived would waste the full two seconds.
        if (ready.isEmpty())
            ready.wait(2000);
    }

    QTemporaryDir folder_;
};

// Members are built in the order they are declared: the settings and the driver must come before
// main, which is constructed from them, and main before the screens, which take it as their host.
// Destruction runs the other way, so the screens go before the window.
struct RecordingWindow {
    SettingsFolder settingsFolder;
    SoundSettings soundSettings;
    PortDriver portDriver;
    MainWindow main{settingsFolder.settings(), soundSettings, portDriver};
    RecordingScreen logo{main, QStringLiteral("logoPage"), false};
    RecordingScreen menu{main, QStringLiteral("menuPage")};
    RecordingScreen ticket{main, QStringLiteral("ticketPage")};
    RecordingScreen finish{main, QStringLiteral("resultsPage")};
    RecordingWindow()
    {
        main.setLayout(testLayout);
        main.setAppFolder(testAppFolder);
        main.addScreen(ScreenId::Logo, &logo);
        main.addScreen(ScreenId::Menu, &menu);
        main.addScreen(ScreenId::Ticket, &ticket);
        main.addScreen(ScreenId::Finish, &finish);
    }
};

TEST_F(MainWindowTest, ShowAdoptsPagesInOrderPreparesAndShowsTheLogo)
{
    // The layout of the platform's own primary screen (the offscreen one is
    // 800x800), as the program measures it: a full-screen window takes the
    // screen's size whatever the program asks for.
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    // Replaces the 800x600 layout from SetUp, and must stand before the window struct, which reads
    // testLayout in its constructor.
    ASSERT_TRUE(detectScreenLayout({{monitor, true}}, testLayout));
    RecordingWindow w;
    int opened = 0;
    // Counts first and then throws, so opened == 1 together with four prepared screens shows that
    // a failing database stops neither the preparation nor the logo.
    w.main.setOpenTicketDatabase([&] { ++opened; throw std::runtime_error("swallowed"); });
    showAndPrepare(w.main);
    // After the empty view shown before the logo.
    const QStackedWidget* pages = w.main.pageStack();
    // One empty view at index 0 plus the four screens, which therefore start at index 1.
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->widget(1), w.logo.page());
    EXPECT_EQ(pages->widget(2), w.menu.page());
    EXPECT_EQ(pages->widget(3), w.ticket.page());
    EXPECT_EQ(pages->widget(4), w.finish.page());
    EXPECT_EQ(w.main.activePage(), w.logo.page());
    for (const RecordingScreen* s : {&w.logo, &w.menu, &w.ticket, &w.finish})
        EXPECT_EQ(s->prepared, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.main.geometry(), monitor);
    EXPECT_TRUE(w.main.isFullScreen()) << "the platform's full-screen state, not only the monitor's bounds";
    EXPECT_EQ(w.main.screen(), QGuiApplication::primaryScreen());
    EXPECT_EQ(w.main.windowTitle(), QStringLiteral("Дорвела"));
    EXPECT_TRUE(w.main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.main.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.main.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(pages->geometry(), w.main.rect()) << "pages cover the whole window";
}

TEST_F(MainWindowTest, TheWindowsClickSequenceHearsViewChanges)
{
    RecordingWindow w;
    // Just an address: the click sequence tells controls apart by pointer, so any object that
    // stays alive will do.
    const int control = 0;
    ClickSequence& sequence = w.main.clickSequence();
    // The view change falls between the press and the double click, so both the double click and
    // the release are refused. The second press has no view change after it, and its double click
    // counts, which shows that the refusal does not last.
    sequence.press(&control);
    w.main.viewChanged();
    EXPECT_FALSE(sequence.doubleClick(&control));
    EXPECT_FALSE(sequence.release());
    sequence.press(&control);
    EXPECT_TRUE(sequence.doubleClick(&control));
}

TEST_F(MainWindowTest, PageChangesReachTheScreensTheClickRuleAndTheViewLog)
{
    RecordingWindow w;
    viewLines.clear();
    // Debug output of a category can be off by default; without this rule the handler might
    // receive no view lines at all.
    QLoggingCategory::setFilterRules(QStringLiteral("dorvela.view.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureViewLine);
    showAndPrepare(w.main);
    EXPECT_EQ(w.logo.shows, 1);
    const int control = 0;
    w.main.clickSequence().press(&control);
    w.main.showPage(w.menu.page());
    EXPECT_FALSE(w.main.clickSequence().doubleClick(&control)) << "the second press belongs to the old page";
    w.main.clickSequence().release();
    w.main.showPage(w.menu.page()); // already on view: nothing happens
    w.main.showPage(w.finish.page());
    // The handler and the filter are restored before the checks, so the lines compared below are
    // complete and later tests log as usual.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});

    EXPECT_EQ(w.logo.hides, 1);
    EXPECT_EQ(w.menu.shows, 1);
    EXPECT_EQ(w.menu.hides, 1);
    EXPECT_EQ(w.finish.shows, 1);
    // Three lines for the logo and three showPage calls: the repeated call for the menu adds none,
    // and the menu's count of shows stays at 1.
    EXPECT_EQ(viewLines, (std::vector<QString>{QStringLiteral("page=logoPage"), QStringLiteral("page=menuPage"),
                                               QStringLiteral("page=resultsPage")}));
}

TEST_F(MainWindowTest, KeysGoToTheFormOfTheActivePage)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    const struct { RecordingScreen* screen; } cases[] = {{&w.menu}, {&w.ticket}, {&w.finish}};
    for (const auto& c : cases) {
        w.main.showPage(c.screen->page());
        // The press goes straight to handleKey to see its return value, while the release takes
        // the event path.
        EXPECT_TRUE(w.main.handleKey(Qt::Key_A)) << "a forwarded key is consumed";
        sendKey(&w.main, QEvent::KeyRelease, Qt::Key_A);
        // ASSERT and not EXPECT, because the next line indexes the vector and must not run when it
        // is empty.
        ASSERT_EQ(c.screen->downs.size(), 1u);
        EXPECT_EQ(c.screen->downs[0], Qt::Key_A);
        ASSERT_EQ(c.screen->ups.size(), 1u);
    }
    EXPECT_TRUE(w.logo.downs.empty());
}

TEST_F(MainWindowTest, LogoPageConsumesNothing)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    EXPECT_FALSE(w.main.handleKey(Qt::Key_Return));
    sendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    for (const RecordingScreen* s : {&w.logo, &w.menu, &w.ticket, &w.finish}) {
        EXPECT_TRUE(s->downs.empty());
        EXPECT_TRUE(s->ups.empty());
    }
}

TEST_F(MainWindowTest, WhileASignalPlaysKeyDownIsDroppedButKeyUpForwarded)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    w.main.showPage(w.ticket.page());
    // Replaces the window's question whether a sound is playing. The press is still reported as
    // consumed although the screen never sees it; the release must get through, or a screen that
    // waits for it would go on ignoring keys.
    w.main.signalPlaying = [] { return true; };
    EXPECT_TRUE(w.main.handleKey(Qt::Key_Return));
    sendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_TRUE(w.ticket.downs.empty());
    EXPECT_EQ(w.ticket.ups.size(), 1u);
}

TEST_F(MainWindowTest, QtKeysArriveAsScreenKeysAndAutoRepeatReleasesAreIgnored)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    w.main.showPage(w.menu.page());
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_Return);
    sendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return, true);
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_Return, true);
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_Escape);
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_3);
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_F10);
    // The key under G on a Russian layout ("П", X11 key code 42) is G, and
    // the keypad's Enter is Return.
    QKeyEvent russianG(QEvent::KeyPress, 0x041F, Qt::NoModifier, 42, 0x6f0, 0, QStringLiteral("П"));
    QApplication::sendEvent(&w.main, &russianG);
    // The keypad modifier survives the translation: the screen gets KeypadModifier with Return,
    // not a bare Return.
    QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, 104, 0xff8d, 0);
    QApplication::sendEvent(&w.main, &keypadEnter);
    sendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    // Seven presses give seven entries, the auto-repeated Return included. Of the two releases the
    // auto-repeated one is dropped, which leaves one entry in ups.
    EXPECT_EQ(w.menu.downs, (std::vector<QKeyCombination>{Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape, Qt::Key_3,
                                                          Qt::Key_F10, Qt::Key_G, Qt::KeypadModifier | Qt::Key_Return}));
    EXPECT_EQ(w.menu.ups, (std::vector<QKeyCombination>{Qt::Key_Return}));
}

TEST_F(MainWindowTest, CloseRequestsFromOutsideAreRefused)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    EXPECT_FALSE(w.main.close());
    // A new QCloseEvent starts out accepted, so finding it not accepted shows that the window
    // refused it.
    QCloseEvent event;
    QApplication::sendEvent(&w.main, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(w.main.isVisible());
    w.main.closeMainWindow();
    EXPECT_FALSE(w.main.isVisible());
}

TEST_F(MainWindowTest, ErrorWithCloseFlagEndsTheWindow)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    w.main.showError(QStringLiteral("Ошибка чтения файла: BGRND.BPF"), false);
    EXPECT_TRUE(w.main.isVisible());
    w.main.showError(QStringLiteral("Ошибка чтения файла: BGRND.BPF"), true);
    EXPECT_FALSE(w.main.isVisible());
}

TEST_F(MainWindowTest, OnlyTheFirstActivationActs)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w.main, &activate);
    EXPECT_FALSE(w.main.firstActivation());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // The pointer shown again (as the logo does) stays shown on a later activation.
    QApplication::restoreOverrideCursor();
    // The restore above emptied the cursor stack. A second activation that acted would push the
    // blank cursor again, so a null override cursor shows that it did nothing.
    QApplication::sendEvent(&w.main, &activate);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, CentreCursorPutsThePointerInTheMiddleOfTheMonitor)
{
    ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, 1024, 768), true}}, testLayout));
    RecordingWindow w;
    // Starts away from the middle, so the check cannot pass without a move. Half of 1024x768 is
    // (512, 384).
    QCursor::setPos(3, 4);
    w.main.centreCursor();
    EXPECT_EQ(QCursor::pos(), QPoint(512, 384));
}

// The real menu and ticket screens: the screen-change operation and the
// KeyReleased protocol across a page change.
struct RealWindow {
    SettingsFolder settingsFolder;
    SoundSettings soundSettings;
    PortDriver portDriver;
    MainWindow main{settingsFolder.settings(), soundSettings, portDriver};
    RecordingScreen logo{main, QStringLiteral("logoPage"), false};
    MenuScreen menu{main};
    TicketScreen ticket{main};
    // Declared before finish, which is constructed from it.
    TicketResult ticketResult;
    ResultsScreen finish{main, ticketResult};
    RealWindow()
    {
        main.setLayout(testLayout);
        main.setAppFolder(testAppFolder);
        main.addScreen(ScreenId::Logo, &logo);
        main.addScreen(ScreenId::Menu, &menu);
        main.addScreen(ScreenId::Ticket, &ticket);
        main.addScreen(ScreenId::Finish, &finish);
    }
    // A key, and the button flash it starts run to its end.
    void key(QEvent::Type type, int key, bool autoRepeat = false)
    {
        sendKey(&main, type, key, autoRepeat);
        // A flash advances through the event loop, so events are processed until no screen reports
        // one; returning sooner would let a test check the page before the key has had its effect.
        while (menu.flashing() || ticket.flashing() || finish.flashing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
};

TEST_F(MainWindowTest, HoldingEnterOnTheMenuStartsOnceAndEscapeReturns)
{
    RealWindow w;
    showAndPrepare(w.main);
    w.main.showPage(w.menu.page());
    int starts = 0;
    w.menu.onStartTicket = [&](const std::function<void()>& showTicket) {
        ++starts;
        showTicket();
    };

    // Enter is still held when the page changes, so the ticket screen receives the release of a
    // press that went to the menu. Until that real release at the end, neither the repeats nor
    // Escape may act; afterwards Escape leads back to the menu.
    w.key(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(w.main.activePage(), w.ticket.page());
    // Auto-repeat: press again without a real release; nothing happens.
    w.key(QEvent::KeyRelease, Qt::Key_Return, true);
    w.key(QEvent::KeyPress, Qt::Key_Return, true);
    w.key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(w.main.activePage(), w.ticket.page()) << "Escape waits for the Enter release";
    w.key(QEvent::KeyRelease, Qt::Key_Return);
    w.key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(w.main.activePage(), w.menu.page());
    EXPECT_EQ(starts, 1);
}

TEST_F(MainWindowTest, MenuQuitQuestionOpensTogglesAndEndsOnYes)
{
    RealWindow w;
    showAndPrepare(w.main);
    w.main.showPage(w.menu.page());
    int quits = 0;
    w.menu.onQuit = [&](const std::function<void()>& closeWindow) {
        ++quits;
        closeWindow();
    };
    auto press = [&](int key) {
        w.key(QEvent::KeyPress, key);
        w.key(QEvent::KeyRelease, key);
    };
    press(Qt::Key_Escape);
    EXPECT_TRUE(w.menu.quitPanelOpen());
    press(Qt::Key_Down);
    EXPECT_EQ(w.menu.quitCursorPos(), 2);
    press(Qt::Key_Return); // "Нет" closes the question
    EXPECT_FALSE(w.menu.quitPanelOpen());
    EXPECT_EQ(w.main.activePage(), w.menu.page());
    press(Qt::Key_Escape);
    EXPECT_EQ(w.menu.quitCursorPos(), 1);
    press(Qt::Key_Space); // "Да"
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(w.main.isVisible());
}

} // namespace

namespace {

// Plays nothing; each sound lasts until the test ends it.
class HeldSound : public AudioOutput {
public:
    void beep(uint16_t, uint32_t) override { hold(); }
    void playWave(const QByteArray&, bool) override { hold(); }
    // The flag stays set, so a sound that begins after the release returns at once.
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // Testing the flag inside the wait covers a sound that began before this call. False means
    // that none began within five seconds.
    bool waitForStart()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return started_; });
    }

private:
    // Blocks the thread that plays the sound, so playback must run on another thread than the
    // test, which has to reach release(). Waiting gives up the mutex, which lets release() take
    // it. One condition variable serves both directions: started_ wakes the test, released_ wakes
    // the player.
    void hold()
    {
        std::unique_lock lock(mutex_);
        started_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false, released_ = false;
};

TEST_F(MainWindowTest, AKeyPressedDuringTheLoseSignalIsDropped)
{
    RecordingWindow w;
    showAndPrepare(w.main);
    w.main.showPage(w.ticket.page());
    SoundSettings recordings; // the quiz's defaults: recordings, on
    // Declared before the player that uses it, so it is destroyed after it.
    HeldSound audio;
    SignalPlayer player{recordings, w.portDriver, nullptr, {&audio, [](uint32_t) {}}};
    w.main.signalPlaying = [&player] { return player.busy(); };
    bool results = false;
    player.play(Signal::Lose, [&] { results = true; });
    // Makes sure the sound is being held before the keys are sent; otherwise the press could
    // arrive before the playback began.
    ASSERT_TRUE(audio.waitForStart());
    // Sampled while the sound is held, because busy() is false again once the signal has finished.
    const bool busyMeanwhile = player.busy();
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_Return);
    sendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    audio.release();
    QSignalSpy finished(&player, &SignalPlayer::finished);
    ASSERT_TRUE(finished.wait(5000));

    EXPECT_TRUE(busyMeanwhile);
    EXPECT_TRUE(results);
    EXPECT_TRUE(w.ticket.downs.empty()) << "the press was dropped";
    EXPECT_EQ(w.ticket.ups.size(), 1u) << "its release still arrived";
    EXPECT_FALSE(player.busy());
    sendKey(&w.main, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(w.ticket.downs.size(), 1u) << "keys arrive again after the signal";
}

} // namespace
