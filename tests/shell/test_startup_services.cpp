#include "shell/DesktopPlatform.h"
#include "shell/DevicePixels.h"
#include "shell/InstanceMarker.h"
#include "shell/PointerVisibility.h"
#include "shell/SystemKeyLock.h"
#include "support/KeyPrinter.h"
#include "toolkit/AppFolder.h"
#include "toolkit/CodePage.h"
#include "toolkit/ScreenKeys.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace dorvela;

namespace {

// apply() returns whether the pointer really has to be switched. Hide, hide, show, show, hide
// gives act, nothing, act, nothing, act, so hides and shows alternate however often a wish is
// repeated.
TEST(PointerState, EachHideIsPairedWithAtMostOneShow)
{
    using S = PointerState::State;
    PointerState state;
    EXPECT_EQ(state.current(), S::Unknown);
    const struct { bool wish; bool acts; S after; } steps[] = {
        {false, true, S::Hidden}, // the first call always acts
        {false, false, S::Hidden},
        {true, true, S::Shown},
        {true, false, S::Shown},
        {false, true, S::Hidden},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(state.apply(s.wish), s.acts);
        EXPECT_EQ(state.current(), s.after);
    }
    // Needs a new object, because the first one has left Unknown.
    PointerState fresh;
    EXPECT_TRUE(fresh.apply(true)) << "showing from unknown acts too";
}

TEST(InstanceMarker, SecondMarkerIsRefusedUntilTheFirstIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Lumetra.lock";
    InstanceMarker first(path);
    ASSERT_TRUE(first.create());
    // The refused marker is kept and asked again after the first is destroyed, which shows that a
    // refusal is not final for the object.
    InstanceMarker second(path);
    EXPECT_FALSE(second.create());
    first.destroy();
    EXPECT_TRUE(second.create());
}

TEST(InstanceMarker, TheMarkerOfAKilledProcessIsReleased)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Lumetra.lock";
    // The child sends a byte through this pipe after creating its marker. Without that signal the
    // parent could try first and get the marker itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        InstanceMarker marker(path);
        marker.create();
        char c = 1;
        (void)!write(ready[1], &c, 1);
        // Keeps the marker held until the kill. SIGKILL lets no destructor run, so the release has
        // to come from the system.
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    InstanceMarker mine(path);
    EXPECT_FALSE(mine.create());
    kill(child, SIGKILL);
    // Waits until the child is really gone; kill() merely sends the signal, and the marker could
    // still be held when create() is called.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.create());
}

TEST(InstanceMarker, AMarkerFileThatCannotBeLockedStillKeepsASecondInstanceOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lock"));
    // Neither path can serve as a lock file: the first is itself a folder, the second lies in a
    // folder that is missing. The first marker must succeed and the second still be refused.
    const struct { const char* what; QString path; } cases[] = {
        {"a folder in the lock file's place", dir.path() + "/folder.lock"},
        {"a folder that does not exist", dir.path() + "/missing/Lumetra.lock"},
    };
    for (const auto& c : cases) {
        InstanceMarker first(c.path);
        EXPECT_TRUE(first.create()) << c.what << ": an unusable file does not keep the user out";
        InstanceMarker second(c.path);
        EXPECT_FALSE(second.create()) << c.what;
        first.destroy();
        EXPECT_TRUE(second.create()) << c.what;
    }
    // Markers of other lock files do not meet.
    InstanceMarker one(dir.path() + "/one.lock"), other(dir.path() + "/other.lock");
    EXPECT_TRUE(one.create());
    EXPECT_TRUE(other.create());
}

TEST(SystemKeyLock, LibraryNameIsEightCharacters)
{
    EXPECT_EQ(keyLockLibraryName(), QStringLiteral("kbdlk.so"));
}

TEST(SystemKeyLock, MissingLibraryMeansNoLockAndNoError)
{
    QTemporaryDir dir;
    // The temporary folder is empty, so the library cannot load. The window is remembered all the
    // same, but repointing changes it just while a lock is active, hence 42 and not 43.
    setSystemKeyLock(WId(42), true, dir.path() + QLatin1Char('/'));
    EXPECT_FALSE(systemKeyLockActive());
    EXPECT_EQ(lastKeyLockWindow(), WId(42));
    repointSystemKeyLock(WId(43));
    EXPECT_EQ(lastKeyLockWindow(), WId(42)) << "no active lock, nothing repointed";
    setSystemKeyLock(WId(42), false);
    EXPECT_FALSE(systemKeyLockActive());
}

TEST(DesktopPlatform, WaylandForbidsPointerMovesAndKeyboardGrabs)
{
    const struct { const char* name; bool allowed; } cases[] = {
        {"xcb", true},
        {"wayland", false},
        {"wayland-egl", false},
        {"offscreen", true}, // asked, and it may still fail there
        {"", true},
    };
    for (const auto& c : cases) {
        const DesktopPlatform p = desktopPlatformOf(QString::fromLatin1(c.name));
        EXPECT_EQ(p.mayMovePointer, c.allowed) << c.name;
        EXPECT_EQ(p.mayGrabKeyboard, c.allowed) << c.name;
    }
}

TEST(DevicePixels, TheFactorCancelsTheScreensPixelRatio)
{
    // An empty result means that no factor is needed or the ratio is unusable: 1, a value within
    // rounding of 1, zero or negative. Otherwise it is 1 / ratio to twelve significant digits, so
    // 1.5 gives 0.666666666667 and 0.5 gives 2.
    const struct { double ratio; const char* factor; } cases[] = {
        {1.0, ""}, {1.0000000001, ""}, {0.0, ""}, {-2.0, ""},
        {2.0, "0.5"}, {3.0, "0.333333333333"}, {1.5, "0.666666666667"}, {0.5, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleFactorAgainst(c.ratio), QByteArray(c.factor)) << c.ratio;
}

TEST(DevicePixels, OnlyTheProgramsOwnRestartKeepsAScaleFactor)
{
    qputenv("QT_SCREEN_SCALE_FACTORS", "2");
    qputenv("QT_SCALE_FACTOR", "1.5");
    // Without the program's own variable, scale factors found in the environment are removed.
    useDevicePixels();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");

    qputenv("QT_SCALE_FACTOR", "1.5");
    qputenv("DORVELA_DEVICE_PIXEL_FACTOR", "0.5");
    // With the program's own variable set, its 0.5 replaces the 1.5 found in QT_SCALE_FACTOR.
    useDevicePixels();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "0.5");
    // The environment is shared by the whole process, so leftovers would reach later tests.
    qunsetenv("DORVELA_DEVICE_PIXEL_FACTOR");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
}

TEST(CodePage, PathsTheCodePageCannotHoldAreRefused)
{
    // One character outside Windows-1251 is enough to refuse a whole path, while Cyrillic letters
    // pass and take one byte each.
    const struct { const char* path; bool ok; } cases[] = {
        {"/opt/dorvela/dorvela", true},
        {"/home/учитель/Дорвела/dorvela", true},
        {"/home/user/Ĳssel/dorvela", false},
        {"/home/user/日本/dorvela", false},
        {"/home/user/€uro/dorvela", true}, // the euro sign is in Windows-1251
    };
    for (const auto& c : cases)
        EXPECT_EQ(toWindows1251(QString::fromUtf8(c.path)).has_value(), c.ok) << c.path;
    EXPECT_EQ(toWindows1251(QStringLiteral("Дор")).value(), QByteArray("\xC4\xEE\xF0"));
}

TEST(ScreenKeys, LetterKeysKeepTheirPlaceWhateverTheLayout)
{
    EXPECT_EQ(latinKeyAtX11Keycode(42), Qt::Key_G);
    EXPECT_EQ(latinKeyAtX11Keycode(54), Qt::Key_C);
    EXPECT_EQ(latinKeyAtX11Keycode(10), Qt::Key_1);
    EXPECT_EQ(latinKeyAtX11Keycode(36), Qt::Key_unknown) << "Return is no letter";
    // The key under G types "П" in the Russian layout: Qt names it U+041F.
    EXPECT_EQ(screenKey(Qt::Key(0x041F), Qt::NoModifier, 42), QKeyCombination(Qt::Key_G));
    EXPECT_EQ(screenKey(Qt::Key_5, Qt::KeypadModifier, 84), Qt::KeypadModifier | Qt::Key_5);
    EXPECT_EQ(screenKey(Qt::Key_Enter, Qt::KeypadModifier, 104).key(), Qt::Key_Return);
    EXPECT_EQ(screenKey(Qt::Key_Backtab, Qt::ShiftModifier, 23), Qt::ShiftModifier | Qt::Key_Tab);
    EXPECT_EQ(screenKey(Qt::Key_Slash, Qt::NoModifier, 61).key(), Qt::Key_unknown) << "a key the screens do not take";
}

} // namespace
