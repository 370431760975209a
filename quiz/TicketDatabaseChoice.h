#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dorvela {

// The ticket file the quiz opens, chosen from the TicketDatabase setting.

// The ticket files the program ships, in the order the "*" setting takes
// them.
const QStringList& shippedTicketFiles();

// The file without the setting, and in place of a refused one.
QString defaultTicketFile();

struct TicketFileChoice {
    QString file;         // a bare file name in the application folder
    int turn = 0;         // for "*": the turn to keep for the next start (1 to the
                          // number of shipped files); 0: nothing to keep
    bool refused = false; // the setting was not a bare file name

    bool operator==(const TicketFileChoice&) const = default;
};

// setting: the stored TicketDatabase value, nothing when it is absent.
// present: whether a bare file name exists in the application folder.
// previousTurn: the turn kept by the last start that took "*" (the 1-based
// place in ShippedTicketFiles() of the file it opened), 0 when none.
//
// Absent or blank: the default. A bare file name: that file. "*": the first
// present shipped file after the previous turn, starting again from the
// front when none follows; the default when none is present (turn 0).
// Anything else (a path, "..", a drive): refused, the default.
TicketFileChoice chooseTicketFile(const std::optional<QString>& setting,
                                   const std::function<bool(const QString&)>& present, int previousTurn);

} // namespace dorvela
