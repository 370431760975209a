#pragma once

#include <QString>
#include <QStringList>

// Starts program with its parameters and returns when it has ended,
// processing window messages every 200 ms meanwhile. False when the process
// could not be started.
bool RunAndWait(const QString& program, const QStringList& parameters);

// The desktop's display-settings program: the first of a fixed list of known
// ones found on the search path, with its parameters; empty when none is.
QStringList FindDisplaySettingsCommand();
