#pragma once

#include <QString>

// The password of the ticket file: the setting TicketDatabasePassword in the
// program's settings store (organisation "Velmora", application "Dorvela"),
// "kzrtpl" when the setting is absent. The setting is only read, never
// written back; its value is never shown or logged.
QString TicketDatabasePassword();
