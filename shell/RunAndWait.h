#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dorvela {

// Starts program with its parameters and returns at once; ended runs from
// the event loop once the program has ended, with false when it could not
// be started. The window goes on painting meanwhile.
void runThen(const QString& program, const QStringList& parameters, std::function<void(bool started)> ended);

// The desktop's display-settings program: the first of a fixed list of known
// ones found on the search path, with its parameters; empty when none is.
QStringList findDisplaySettingsCommand();

} // namespace dorvela
