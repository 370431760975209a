#pragma once

#include <QCoreApplication>
#include <QString>

namespace dorvela {

// The names of the teacher's ticket files: what a teacher may call a
// ticket, and a name for one that comes from elsewhere. A name is the file's
// name without ".dbs": not empty, at most MaxLength characters, no folder
// separator or character a shared folder refuses (/ \ : * ? " < > |), no
// control or invisible direction character, not beginning with a dot, and
// not the name of a ticket the program ships (whose file the quiz takes
// first).
class TicketName {
    Q_DECLARE_TR_FUNCTIONS(TicketName)
public:
    static constexpr int MaxLength = 100;

    // The file name ("name.dbs") for the name typed (".dbs" after it may be
    // typed or not; blanks around it go) in folder, the teacher's ticket
    // folder; empty, with the reason in problem, when it is no name or a
    // file there has it already (in any case of letters: the folder may be
    // shared with a system that takes them as one), but for current, the
    // file being renamed.
    static QString fileNameOf(const QString& typed, const QString& folder, QString& problem,
                              const QString& current = {});
    // A name made of a name from elsewhere (the file a ticket is taken
    // from): what a name may not hold left out; "Билет" when nothing is left.
    static QString cleaned(const QString& name);
    // A file name in folder that no file there has: "base.dbs", else
    // "base (2).dbs", "base (3).dbs", ...
    static QString freeFileName(const QString& folder, const QString& base);
};

} // namespace dorvela
