#pragma once

#include <QCursor>

namespace dorvela {

// Application cursor numbers, as the screens name them.
constexpr int crDefault = 0;
constexpr int crHand = 1;

// Makes the system hand pointer the application's cursor number 1.
void registerHandCursor();

// The cursor registered under number n; the arrow for unknown numbers.
QCursor applicationCursor(int n);

} // namespace dorvela
