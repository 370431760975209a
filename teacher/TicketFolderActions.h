#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace dorvela {

class TicketEditor;

// What the tickets tab does with the ticket files as the teacher asks:
// opens one, makes a new one or a copy, saves the open one (as a draft
// until it is playable), saves it under another name, renames it, deletes
// it, prints it, and adds one from elsewhere, each saying in the tab's
// status line what came of it. It works on the editor's open ticket and
// through its TicketFiles; TicketEditor owns one and hands its public
// operations to it.
class TicketFolderActions {
    Q_DECLARE_TR_FUNCTIONS(TicketFolderActions)
public:
    explicit TicketFolderActions(TicketEditor& editor);

    bool openTicket(const QString& fileName);
    bool newTicket(const QString& typed);
    bool makeCopy();
    bool save();
    bool saveAs(const QString& typed);
    bool renameTicket(const QString& typed);
    bool deleteTicket(bool ask);
    void printTicket();
    bool importTicket(const QString& chosen);
    // With unsaved edits: asks whether to save them first; false when the
    // teacher cancels, or saving fails.
    bool confirmDiscard();

private:
    void showDamaged(const QString& fileName, const QString& why);
    std::optional<QString> chosenName(const QString& typed, const QString& title, const QString& suggestion,
                                      const QString& current = {});
    bool saveUnder(const QString& name);

    TicketEditor& editor_;
};

} // namespace dorvela
