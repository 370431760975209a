/*
 * Loads a helper library on demand and has it lock or unlock the system keys for a window. One
 * process-wide state holds the library, its two entry points, the window last given and whether
 * the lock took. Turning the lock on loads, resolves and calls in that order; repointing calls the
 * lock entry again for another window; turning it off unlocks, then unloads. A failure is logged,
 * not returned, so callers learn the outcome from the active flag.
 */
#include "shell/SystemKeyLock.h"

#include "shell/DesktopPlatform.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Logging.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>

#include <array>
#include <exception>

namespace dorvela {

namespace {

using LockFn = uint32_t (*)(uintptr_t window, int32_t magic, int32_t protocol, int32_t reserved);
using UnlockFn = void (*)();

// Entry point 2 locks, entry point 3 unlocks.
constexpr char kLockEntry[] = "KeyLockEntry2";
constexpr char kUnlockEntry[] = "KeyLockEntry3";

// XOR with the same mask undoes itself: 'k' is 0x6B, stored as 0x31, and 0x31 ^ 0x5A is 0x6B
// again.
constexpr uint8_t kNameMask = 0x5A;
// "kbdlk.so", each byte XOR kNameMask.
constexpr std::array<uint8_t, 8> kScrambledName{
    'k' ^ kNameMask, 'b' ^ kNameMask, 'd' ^ kNameMask, 'l' ^ kNameMask,
    'k' ^ kNameMask, '.' ^ kNameMask, 's' ^ kNameMask, 'o' ^ kNameMask,
};

struct LockState {
    bool active = false;
    WId lastWindow = 0;
    QLibrary* library = nullptr;
    LockFn lock = nullptr;
    UnlockFn unlock = nullptr;
};

// Nothing guards this shared state, so its callers have to stay on one thread.
LockState& state()
{
    static LockState state;
    return state;
}

// Clears the entry points along with the library, since they point into its code. The active flag
// is left to the caller.
void freeLibrary(LockState& s)
{
    if (s.library) {
        s.library->unload();
        delete s.library;
    }
    s.library = nullptr;
    s.lock = nullptr;
    s.unlock = nullptr;
}

} // namespace

QString keyLockLibraryName()
{
    QByteArray name;
    for (uint8_t b : kScrambledName)
        name.append(char(b ^ kNameMask));
    return QString::fromLatin1(name);
}

void setSystemKeyLock(WId window, bool on, const QString& appFolder)
{
    LockState& s = state();
    // Noted before the outcome is known, so it also changes when the lock fails or is turned off.
    s.lastWindow = window;
    try {
        if (on) {
            if (!currentDesktopPlatform().mayGrabKeyboard) {
                // Wayland lets no client take the keyboard: the compositor
                // keeps its own shortcuts, and the library is not loaded.
                qCDebug(lcPlatform).noquote() << "the" << QGuiApplication::platformName()
                                              << "platform offers no keyboard grab - the system keys stay unlocked";
                return;
            }
            if (!s.library) {
                // Joined without a separator, so a folder has to end in one: "/opt/quiz/" gives
                // "/opt/quiz/kbdlk.so".
                const QString path = appFolder + keyLockLibraryName();
                auto* library = new QLibrary(path);
                if (!library->load()) {
                    if (QFileInfo::exists(path))
                        qCWarning(lcPlatform).noquote() << "cannot load the key-lock library:" << library->errorString();
                    else
                        qCDebug(lcPlatform).noquote() << "no key-lock library at" << path
                                                      << "- the system keys stay unlocked";
                    delete library;
                    return;
                }
                s.library = library;
            }
            s.lock = reinterpret_cast<LockFn>(s.library->resolve(kLockEntry));
            s.unlock = reinterpret_cast<UnlockFn>(s.library->resolve(kUnlockEntry));
            if (!s.lock || !s.unlock) {
                qCWarning(lcPlatform).noquote() << "the key-lock library" << s.library->fileName()
                                                << "lacks its entry points";
                freeLibrary(s);
                return;
            }
            // Only the low byte of the answer counts: 0x101 means locked, 0x100 does not.
            s.active = (s.lock(uintptr_t(window), KeyLockMagic, KeyLockProtocol, 0) & 0xFF) != 0;
            if (!s.active)
                qCWarning(lcPlatform) << "the key-lock library could not lock the system keys";
        } else if (s.active) {
            // The unlock code lives in the library, so it has to run before the unload.
            s.unlock();
            freeLibrary(s);
            s.active = false;
        }
    } catch (const std::exception& e) {
        s.active = false;
        qCWarning(lcPlatform) << "the system-key lock failed:" << e.what();
    } catch (...) {
        s.active = false;
        qCWarning(lcPlatform) << "the system-key lock failed";
    }
}

// Without an active lock the last window stays as it was.
void repointSystemKeyLock(WId window)
{
    LockState& s = state();
    if (!s.active || !s.lock)
        return;
    s.lock(uintptr_t(window), KeyLockMagic, KeyLockProtocol, 0);
    s.lastWindow = window;
}

WId lastKeyLockWindow()
{
    return state().lastWindow;
}

bool systemKeyLockActive()
{
    return state().active;
}

} // namespace dorvela
