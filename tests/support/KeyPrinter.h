/*
 * Lets a stream print a key combination, with modifiers and a plus sign first if there are some,
 * and a numeric form when Qt has no name for the key.
 */
#pragma once

#include <QKeyCombination>
#include <QMetaEnum>

#include <ostream>

// Test messages name a key as Qt does ("KeypadModifier+Key_5").
inline std::ostream& operator<<(std::ostream& out, QKeyCombination key)
{
    if (key.keyboardModifiers() != Qt::NoModifier)
        out << QMetaEnum::fromType<Qt::KeyboardModifiers>().valueToKeys(key.keyboardModifiers().toInt()).constData() << '+';
    const char* name = QMetaEnum::fromType<Qt::Key>().valueToKey(key.key());
    return out << (name ? name : "Key_0x") << (name ? "" : std::to_string(int(key.key())));
}
