#pragma once

#include <QKeyCombination>

#include <cstdint>

namespace dorvela {

// The screens take a key as Qt names it, with the event's modifiers
// (QKeyCombination); their rules read the key and, where it matters, the
// keypad modifier (the keypad's digits choose no variant).

// The key of a key event as the screens see it, its modifiers kept. Enter
// arrives as Return and Backtab as Tab. A letter or digit key that Qt names
// after another layout (a Cyrillic letter) is named after its place on the
// keyboard, from its X11 key code, so that the letter keys keep their place
// under a Cyrillic layout. Qt::Key_unknown for a key the screens do not take.
QKeyCombination screenKey(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t x11Keycode);

// The Latin letter or digit key at an X11 key code (the key's place on the
// keyboard); Qt::Key_unknown for other keys.
Qt::Key latinKeyAtX11Keycode(uint32_t keycode);

} // namespace dorvela
