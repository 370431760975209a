#include "toolkit/ScreenKeys.h"

#include <QByteArray>

namespace dorvela {

namespace {

// The keys the screens take, Enter as Return and Backtab as Tab.
Qt::Key knownKey(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        || (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12))
        return Qt::Key(qtKey);
    switch (qtKey) {
    case Qt::Key_Backtab:
        return Qt::Key_Tab;
    case Qt::Key_Enter:
        return Qt::Key_Return;
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return Qt::Key(qtKey);
    default:
        return Qt::Key_unknown;
    }
}

} // namespace

QKeyCombination screenKey(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t x11Keycode)
{
    Qt::Key key = knownKey(qtKey);
    if (key == Qt::Key_unknown)
        key = latinKeyAtX11Keycode(x11Keycode);
    return QKeyCombination(modifiers, key);
}

Qt::Key latinKeyAtX11Keycode(uint32_t keycode)
{
    // Key codes of the evdev keyboard model: rows of the standard layout.
    // Qt names the digit and letter keys by their ASCII codes.
    static const struct { uint32_t first; const char* keys; } rows[] = {
        {10, "1234567890"},
        {24, "QWERTYUIOP"},
        {38, "ASDFGHJKL"},
        {52, "ZXCVBNM"},
    };
    for (const auto& row : rows) {
        const uint32_t len = uint32_t(qstrlen(row.keys));
        if (keycode >= row.first && keycode < row.first + len)
            return Qt::Key(row.keys[keycode - row.first]);
    }
    return Qt::Key_unknown;
}

} // namespace dorvela
