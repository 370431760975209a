#pragma once

#include "quiz/TicketScreen.h"

#include <QApplication>

#include <cstdint>

namespace dorvela {

// A key on the ticket screen as the window hands it over: pressed, the
// button flash it starts run to its end, then released.
inline void pressOnTicketScreen(TicketScreen& screen, QKeyCombination key)
{
    screen.handleKey(key);
    while (screen.flashing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    screen.keyUp(key);
}

} // namespace dorvela
