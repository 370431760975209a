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
    QString file;         // a bare file name, in the application folder or the ticket folder
    int turn = 0;         // for "*": the turn to keep for the next start (1 to the
                          // number of files taken in turn); 0: nothing to keep
    bool refused = false; // the setting was not a bare file name

    bool operator==(const TicketFileChoice&) const = default;
};

// A teacher's ticket that is not playable yet is kept as a draft beside the
// ticket files: the ticket file's name followed by ".draft" ("Класс.dbs" ->
// "Класс.dbs.draft"). The quiz neither lists nor opens a draft; the
// teacher's program writes one in place of the ticket file until the
// ticket is playable.
QString draftTicketFile(const QString& ticketFile);
bool isDraftTicketFile(const QString& name);
// The ticket file a draft stands for; the name itself when it is no draft.
QString ticketFileOfDraft(const QString& name);

// setting: the stored TicketDatabase value, nothing when it is absent.
// present: whether a bare file name exists where the quiz looks for it.
// previousTurn: the turn kept by the last start that took "*", 0 when none.
// folderFiles: the ticket files of the ticket folder (bare names).
//
// "*" takes in turn the shipped files, in their order, then the files of
// folderFiles that are not shipped ones, in the order given; the turn is the
// 1-based place in that list of the file it opened.
//
// Absent or blank: the default. A bare file name: that file. "*": the first
// present file of that list after the previous turn, starting again from the
// front when none follows; the default when none is present (turn 0).
// Anything else (a path, "..", a drive): refused, the default.
TicketFileChoice chooseTicketFile(const std::optional<QString>& setting,
                                   const std::function<bool(const QString&)>& present, int previousTurn,
                                   const QStringList& folderFiles = {});

// The ticket folder from the TicketFolder setting: an absolute folder, or
// one under home written "~/..."; absent or blank, dataFolder (the user's
// data folder) + "/Velmora/Dorvela/tickets". Anything else (a relative
// path) is refused (refused set when given) and the default taken. With a
// trailing separator.
QString ticketFolderOf(const std::optional<QString>& setting, const QString& home, const QString& dataFolder,
                       bool* refused = nullptr);

} // namespace dorvela
