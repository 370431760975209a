/*
 * Turns key input into virtual-key codes in two independent ways: from the Qt key, which depends
 * on the active layout, or from the physical key position. Both give 0 for a key they don't cover,
 * so a caller can tell when one lookup has no answer.
 */
#include "toolkit/VirtualKeys.h"

#include <Qt>
#include <QByteArray>

namespace dorvela {

// Qt's digit and letter values equal their ASCII codes and pass unchanged; keypad matters for
// digits alone, so Key_7 gives 0x37, or 0x67 from the keypad.
uint16_t virtualKeyFromQt(int qtKey, bool keypad)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? uint16_t(vk::Numpad0 + (qtKey - Qt::Key_0)) : uint16_t(qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return uint16_t(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return uint16_t(vk::F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: return vk::Tab;
    // Qt reports Shift+Tab as Key_Backtab; the code stays Tab.
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: return vk::None;
    }
}

uint16_t virtualKeyFromX11Keycode(uint32_t keycode)
{
    // Key codes of the evdev keyboard model: rows of the standard layout.
    static const struct { uint32_t first; const char* keys; } rows[] = {
        {10, "1234567890"},
        {24, "QWERTYUIOP"},
        {38, "ASDFGHJKL"},
        {52, "ZXCVBNM"},
    };
    for (const auto& row : rows) {
        // The length excludes the terminating zero, so code 19 gives '0' but 20 matches no row;
        // code 40 is index 2 of the third row, 'D'.
        const uint32_t len = uint32_t(qstrlen(row.keys));
        if (keycode >= row.first && keycode < row.first + len)
            return uint16_t(row.keys[keycode - row.first]);
    }
    return vk::None;
}

} // namespace dorvela
