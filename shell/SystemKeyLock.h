#pragma once

#include <QString>
#include <qwindowdefs.h>

#include <cstdint>

namespace dorvela {

// The lock of the system's task-switching keys. It lives in a small library
// beside the program, loaded at run time; without it the keys stay unlocked,
// nothing is shown and one line goes to the dorvela.platform log.

// The two fixed integers handed to the lock entry point: the library checks
// them before it grabs anything.
constexpr int32_t KeyLockMagic = 0x44564B4C; // "DVKL"
constexpr int32_t KeyLockProtocol = 1;

// The library's file name, kept scrambled in the program.
QString keyLockLibraryName();

void setSystemKeyLock(WId window, bool on, const QString& appFolder = {});
void repointSystemKeyLock(WId window);
WId lastKeyLockWindow();
bool systemKeyLockActive();

} // namespace dorvela
