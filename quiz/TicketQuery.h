#pragma once

#include <QStringList>

// The three lines of the one query of the program.
QStringList TicketQueryLines();
