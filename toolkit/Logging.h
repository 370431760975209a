#pragma once

#include <QLoggingCategory>

namespace dorvela {

// The program's logging categories. Failures that the screens pass over in
// silence leave one line here; nothing of it is shown to the child. Turn them
// on with QT_LOGGING_RULES, for example "dorvela.*=true" or
// "dorvela.picture.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPicture)  // dorvela.picture: picture files that cannot be read, failing picture buttons
Q_DECLARE_LOGGING_CATEGORY(lcTickets)  // dorvela.tickets: the ticket file
Q_DECLARE_LOGGING_CATEGORY(lcSound)    // dorvela.sound: sound devices and signals
Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // dorvela.platform: key lock, power saving, pointer, processes
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // dorvela.settings: the settings file
Q_DECLARE_LOGGING_CATEGORY(lcResults)  // dorvela.results: the results journal
Q_DECLARE_LOGGING_CATEGORY(lcView)     // dorvela.view: every change of page and task ("page=ticket task=3")

} // namespace dorvela
