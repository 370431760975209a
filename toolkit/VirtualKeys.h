#pragma once

#include <cstdint>

namespace dorvela {

// The screens' key handlers speak in virtual-key codes (a 16-bit key and a
// shift state), so their rules read the same whatever produced the key.
namespace vk {
constexpr uint16_t None = 0;
constexpr uint16_t Back = 0x08;
constexpr uint16_t Tab = 0x09;
constexpr uint16_t Return = 0x0D;
constexpr uint16_t Shift = 0x10;
constexpr uint16_t Control = 0x11;
constexpr uint16_t Menu = 0x12; // Alt
constexpr uint16_t Escape = 0x1B;
constexpr uint16_t Space = 0x20;
constexpr uint16_t Prior = 0x21;
constexpr uint16_t Next = 0x22;
constexpr uint16_t End = 0x23;
constexpr uint16_t Home = 0x24;
constexpr uint16_t Left = 0x25;
constexpr uint16_t Up = 0x26;
constexpr uint16_t Right = 0x27;
constexpr uint16_t Down = 0x28;
constexpr uint16_t Insert = 0x2D;
constexpr uint16_t Delete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their ASCII codes.
constexpr uint16_t Numpad0 = 0x60; // .. Numpad9 = 0x69
constexpr uint16_t F1 = 0x70;      // .. F12 = 0x7B
constexpr uint16_t F2 = 0x71; // reads aloud
constexpr uint16_t F4 = 0x73;
constexpr uint16_t F10 = 0x79;
} // namespace vk

// A key as the screens see it: its virtual-key code.
using Key = uint16_t;

// Maps a Qt key (Qt::Key value) to its virtual-key code; 0 when it has none.
// keypad tells whether the key came from the numeric keypad.
uint16_t virtualKeyFromQt(int qtKey, bool keypad);

// The virtual-key code of a letter or digit key from its X11 key code (the
// key's place on the keyboard), so that letter keys keep their codes under a
// Cyrillic layout. 0 for other keys.
uint16_t virtualKeyFromX11Keycode(uint32_t keycode);

} // namespace dorvela
