#include "shell/RunAndWait.h"
#include "shell/SystemKeyLock.h"

#include <QEventLoop>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

using namespace dorvela;

namespace {

// Runs the event loop until the program has ended; what the continuation said.
std::optional<bool> runToItsEnd(const QString& program, const QStringList& parameters, int* ticks = nullptr)
{
    std::optional<bool> started;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (ticks)
            ++*ticks;
    });
    timer.start(50);
    QEventLoop loop;
    runThen(program, parameters, [&](bool s) {
        started = s;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return started;
}

TEST(RunThen, TheEventLoopRunsWhileTheProgramRuns)
{
    int ticks = 0;
    EXPECT_EQ(runToItsEnd(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.6")}, &ticks), true);
    EXPECT_GE(ticks, 2) << "timers fire during the wait";
}

TEST(RunThen, AProgramThatCannotStartGivesFalse)
{
    EXPECT_EQ(runToItsEnd(QStringLiteral("/nonexistent/program"), {}), false);
}

using LockFn = uint32_t (*)(uintptr_t, int32_t, int32_t, int32_t);
using UnlockFn = void (*)();

TEST(KeyLockLibrary, LocksOnlyAKnownWindowWithTheRightIntegers)
{
    QLibrary library(qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/') + keyLockLibraryName());
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto lock = reinterpret_cast<LockFn>(library.resolve("KeyLockEntry2"));
    auto unlock = reinterpret_cast<UnlockFn>(library.resolve("KeyLockEntry3"));
    ASSERT_TRUE(lock && unlock);

    QWidget window;
    window.show();
    const uintptr_t id = uintptr_t(window.winId());
    EXPECT_EQ(lock(id, KeyLockMagic + 1, KeyLockProtocol, 0) & 0xFF, 0u);
    EXPECT_EQ(lock(id, KeyLockMagic, KeyLockProtocol + 1, 0) & 0xFF, 0u);
    EXPECT_EQ(lock(id, KeyLockMagic, KeyLockProtocol, 7) & 0xFF, 0u);
    EXPECT_EQ(lock(id + 12345, KeyLockMagic, KeyLockProtocol, 0) & 0xFF, 0u) << "no such window";
    // The grab is X11's: on any other platform (here the offscreen one, on a
    // desktop Wayland) the right call is refused without asking Qt for a
    // grab, which would print that the platform cannot grab the keyboard.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });
    const uint32_t locked = lock(id, KeyLockMagic, KeyLockProtocol, 0);
    qInstallMessageHandler(previous);
    EXPECT_EQ(locked & 0xFF, 0u) << "not X11";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    unlock();
    unlock(); // releasing twice is harmless
}

} // namespace
