#include "toolkit/Logging.h"

namespace dorvela {

// Quiet unless QT_LOGGING_RULES turns a category on: a classroom computer
// without a sound card or a D-Bus session is normal, not worth a line on
// every start.
Q_LOGGING_CATEGORY(lcPicture, "dorvela.picture", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcTickets, "dorvela.tickets", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcSound, "dorvela.sound", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcPlatform, "dorvela.platform", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcSettings, "dorvela.settings", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcResults, "dorvela.results", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcView, "dorvela.view", QtCriticalMsg)

} // namespace dorvela
