#include "quiz/FinishTab_U.h"
#include "quiz/TicketTab_U.h"
#include "shell/Main_U.h"
#include "shell/MenuTab_U.h"
#include "sound/SignalPlayer.h"
#include "sound/SoundSettings.h"
#include "toolkit/AppFolder.h"
#include "toolkit/ClickSequence.h"
#include "toolkit/KeyReleased.h"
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

namespace {

// A screen that records the keys it is given and prepares nothing.
class RecordingScreen : public TScreenForm {
public:
    RecordingScreen(TScreenHost& host, const QString& name) : TScreenForm(host, name) {}
    void PrepareScreen() override { ++prepared; }
    bool handleKey(Key key) override
    {
        downs.push_back(key);
        return true;
    }
    void keyUp(Key key) override { ups.push_back(key); }
    QString viewName() const override { return Page()->objectName(); }

    int prepared = 0;
    int shows = 0, hides = 0;
    std::vector<uint16_t> downs, ups;

protected:
    void pageShown() override { ++shows; }
    void pageHidden() override { ++hides; }
};

std::vector<QString> ViewLines;
void CaptureViewLine(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (context.category && std::string(context.category) == "dorvela.view")
        ViewLines.push_back(text);
}

void SendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        AppFolder = folder.path() + QLatin1Char('/');
        ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, 800, 600), true}}, ScreenLayout));
        Scale = ScaleOf(ScreenLayout);
        KeyReleased = 1;
    }

    // Shows the window as the program does and waits until its show handler
    // has run to its end, which follows the logo's first frame.
    static void ShowAndPrepare(TFormMain& main)
    {
        QSignalSpy ready(&main, &TFormMain::ScreensReady);
        main.ShowOnMonitor();
        for (int i = 0; i < 50 && main.ActivePage() == nullptr; ++i)
            QApplication::processEvents();
        if (ready.isEmpty())
            ready.wait(2000);
    }

    QTemporaryDir folder;
};

struct RecordingWindow {
    TFormMain main;
    RecordingScreen logo{main, QStringLiteral("TabSheet_Logo")};
    RecordingScreen menu{main, QStringLiteral("TabSheet_Menu")};
    RecordingScreen ticket{main, QStringLiteral("TabSheet_Ticket")};
    RecordingScreen finish{main, QStringLiteral("TabSheet_Finish")};
    RecordingWindow() { main.SetScreens(&logo, &menu, &ticket, &finish); }
};

TEST_F(MainWindowTest, ShowAdoptsPagesInOrderPreparesAndShowsTheLogo)
{
    // The layout of the platform's own primary screen (the offscreen one is
    // 800x800), as the program measures it: a full-screen window takes the
    // screen's size whatever the program asks for.
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(DetectScreenLayout({{monitor, true}}, ScreenLayout));
    RecordingWindow w;
    int opened = 0;
    w.main.SetOpenTicketDatabase([&] { ++opened; throw std::runtime_error("swallowed"); });
    ShowAndPrepare(w.main);
    // After the empty view shown before the logo.
    const QStackedWidget* pages = w.main.PageStack();
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->widget(1), w.logo.Page());
    EXPECT_EQ(pages->widget(2), w.menu.Page());
    EXPECT_EQ(pages->widget(3), w.ticket.Page());
    EXPECT_EQ(pages->widget(4), w.finish.Page());
    EXPECT_EQ(w.main.ActivePage(), w.logo.Page());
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

TEST_F(MainWindowTest, PageChangesReachTheScreensTheClickRuleAndTheViewLog)
{
    RecordingWindow w;
    ViewLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("dorvela.view.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(CaptureViewLine);
    ShowAndPrepare(w.main);
    EXPECT_EQ(w.logo.shows, 1);
    const int control = 0;
    ProgramClickSequence().Press(&control);
    w.main.ShowPage(w.menu.Page());
    EXPECT_FALSE(ProgramClickSequence().DoubleClick(&control)) << "the second press belongs to the old page";
    ProgramClickSequence().Release();
    w.main.ShowPage(w.menu.Page()); // already on view: nothing happens
    w.main.ShowPage(w.finish.Page());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});

    EXPECT_EQ(w.logo.hides, 1);
    EXPECT_EQ(w.menu.shows, 1);
    EXPECT_EQ(w.menu.hides, 1);
    EXPECT_EQ(w.finish.shows, 1);
    EXPECT_EQ(ViewLines, (std::vector<QString>{QStringLiteral("page=TabSheet_Logo"), QStringLiteral("page=TabSheet_Menu"),
                                               QStringLiteral("page=TabSheet_Finish")}));
}

TEST_F(MainWindowTest, KeysGoToTheFormOfTheActivePage)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    const struct { RecordingScreen* screen; } cases[] = {{&w.menu}, {&w.ticket}, {&w.finish}};
    for (const auto& c : cases) {
        w.main.ShowPage(c.screen->Page());
        EXPECT_TRUE(w.main.handleKey('A')) << "a forwarded key is consumed";
        SendKey(&w.main, QEvent::KeyRelease, Qt::Key_A);
        ASSERT_EQ(c.screen->downs.size(), 1u);
        EXPECT_EQ(c.screen->downs[0], 'A');
        ASSERT_EQ(c.screen->ups.size(), 1u);
    }
    EXPECT_TRUE(w.logo.downs.empty());
}

TEST_F(MainWindowTest, LogoPageConsumesNothing)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    EXPECT_FALSE(w.main.handleKey(vk::Return));
    SendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    for (const RecordingScreen* s : {&w.logo, &w.menu, &w.ticket, &w.finish}) {
        EXPECT_TRUE(s->downs.empty());
        EXPECT_TRUE(s->ups.empty());
    }
}

TEST_F(MainWindowTest, WhileASignalPlaysKeyDownIsDroppedButKeyUpForwarded)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    w.main.ShowPage(w.ticket.Page());
    w.main.SignalPlaying = [] { return true; };
    EXPECT_TRUE(w.main.handleKey(vk::Return));
    SendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_TRUE(w.ticket.downs.empty());
    EXPECT_EQ(w.ticket.ups.size(), 1u);
}

TEST_F(MainWindowTest, QtKeysArriveAsVirtualKeysAndAutoRepeatReleasesAreIgnored)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    w.main.ShowPage(w.menu.Page());
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_Return);
    SendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return, true);
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_Return, true);
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_Escape);
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_3);
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_F10);
    SendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(w.menu.downs, (std::vector<uint16_t>{vk::Return, vk::Return, vk::Escape, '3', vk::F10}));
    EXPECT_EQ(w.menu.ups, (std::vector<uint16_t>{vk::Return}));
}

TEST_F(MainWindowTest, CloseRequestsFromOutsideAreRefused)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    EXPECT_FALSE(w.main.close());
    QCloseEvent event;
    QApplication::sendEvent(&w.main, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(w.main.isVisible());
    w.main.CloseMainWindow();
    EXPECT_FALSE(w.main.isVisible());
}

TEST_F(MainWindowTest, ErrorWithCloseFlagEndsTheWindow)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    w.main.ShowError(QStringLiteral("Ошибка чтения файла: BGRND.BPF"), false);
    EXPECT_TRUE(w.main.isVisible());
    w.main.ShowError(QStringLiteral("Ошибка чтения файла: BGRND.BPF"), true);
    EXPECT_FALSE(w.main.isVisible());
}

TEST_F(MainWindowTest, OnlyTheFirstActivationActs)
{
    RecordingWindow w;
    ShowAndPrepare(w.main);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w.main, &activate);
    EXPECT_FALSE(w.main.FirstActivation());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // The pointer shown again (as the logo does) stays shown on a later activation.
    QApplication::restoreOverrideCursor();
    QApplication::sendEvent(&w.main, &activate);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, CentreCursorPutsThePointerInTheMiddleOfTheMonitor)
{
    ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, 1024, 768), true}}, ScreenLayout));
    RecordingWindow w;
    QCursor::setPos(3, 4);
    w.main.CentreCursor();
    EXPECT_EQ(QCursor::pos(), QPoint(512, 384));
}

// The real menu and ticket screens: the screen-change operation and the
// KeyReleased protocol across a page change.
struct RealWindow {
    TFormMain main;
    RecordingScreen logo{main, QStringLiteral("TabSheet_Logo")};
    TFormMenu menu{main};
    TFormTicket ticket{main};
    TFormFinish finish{main};
    RealWindow() { main.SetScreens(&logo, &menu, &ticket, &finish); }
    // A key, and the button flash it starts run to its end.
    void Key(QEvent::Type type, int key, bool autoRepeat = false)
    {
        SendKey(&main, type, key, autoRepeat);
        while (menu.Flashing() || ticket.Flashing() || finish.Flashing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
};

TEST_F(MainWindowTest, HoldingEnterOnTheMenuStartsOnceAndEscapeReturns)
{
    RealWindow w;
    ShowAndPrepare(w.main);
    w.main.ShowPage(w.menu.Page());
    int starts = 0;
    w.menu.OnStartTicket = [&](const std::function<void()>& showTicket) {
        ++starts;
        showTicket();
    };

    w.Key(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(w.main.ActivePage(), w.ticket.Page());
    // Auto-repeat: press again without a real release; nothing happens.
    w.Key(QEvent::KeyRelease, Qt::Key_Return, true);
    w.Key(QEvent::KeyPress, Qt::Key_Return, true);
    w.Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(w.main.ActivePage(), w.ticket.Page()) << "Escape waits for the Enter release";
    w.Key(QEvent::KeyRelease, Qt::Key_Return);
    w.Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(w.main.ActivePage(), w.menu.Page());
    EXPECT_EQ(starts, 1);
}

TEST_F(MainWindowTest, MenuQuitQuestionOpensTogglesAndEndsOnYes)
{
    RealWindow w;
    ShowAndPrepare(w.main);
    w.main.ShowPage(w.menu.Page());
    int quits = 0;
    w.menu.OnQuit = [&](const std::function<void()>& closeWindow) {
        ++quits;
        closeWindow();
    };
    auto press = [&](int key) {
        w.Key(QEvent::KeyPress, key);
        w.Key(QEvent::KeyRelease, key);
    };
    press(Qt::Key_Escape);
    EXPECT_TRUE(w.menu.QuitPanelOpen());
    press(Qt::Key_Down);
    EXPECT_EQ(w.menu.QuitCursorPos(), 2);
    press(Qt::Key_Return); // "Нет" closes the question
    EXPECT_FALSE(w.menu.QuitPanelOpen());
    EXPECT_EQ(w.main.ActivePage(), w.menu.Page());
    press(Qt::Key_Escape);
    EXPECT_EQ(w.menu.QuitCursorPos(), 1);
    press(Qt::Key_Space); // "Да"
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(w.main.isVisible());
}

} // namespace

namespace {

// Plays nothing; each sound lasts until the test ends it.
class HeldSound : public TAudioOutput {
public:
    void Beep(uint16_t, uint32_t) override { Hold(); }
    void PlayWave(const QByteArray&, bool) override { Hold(); }
    void Release()
    {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    bool WaitForStart()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return started_; });
    }

private:
    void Hold()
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
    ShowAndPrepare(w.main);
    w.main.ShowPage(w.ticket.Page());
    const bool speaker = Beep_From_SysSpeaker, wave = Beep_From_Auduo, on = Beep_On;
    Beep_From_SysSpeaker = false;
    Beep_From_Auduo = true;
    Beep_On = true;
    HeldSound audio;
    dorvela::SignalPlayer player{{&audio, [](uint32_t) {}}};
    w.main.SignalPlaying = [&player] { return player.busy(); };
    bool results = false;
    player.play(dorvela::Signal::Lose, [&] { results = true; });
    ASSERT_TRUE(audio.WaitForStart());
    const bool busyMeanwhile = player.busy();
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_Return);
    SendKey(&w.main, QEvent::KeyRelease, Qt::Key_Return);
    audio.Release();
    QSignalSpy finished(&player, &dorvela::SignalPlayer::finished);
    ASSERT_TRUE(finished.wait(5000));
    Beep_From_SysSpeaker = speaker;
    Beep_From_Auduo = wave;
    Beep_On = on;

    EXPECT_TRUE(busyMeanwhile);
    EXPECT_TRUE(results);
    EXPECT_TRUE(w.ticket.downs.empty()) << "the press was dropped";
    EXPECT_EQ(w.ticket.ups.size(), 1u) << "its release still arrived";
    EXPECT_FALSE(player.busy());
    SendKey(&w.main, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(w.ticket.downs.size(), 1u) << "keys arrive again after the signal";
}

} // namespace
