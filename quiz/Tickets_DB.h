#pragma once

#include "quiz/TicketFile.h"
#include "quiz/TicketFileProblem.h"
#include "quiz/TicketQuery.h"
#include "quiz/TicketRowSource.h"

#include <optional>

// The ticket store: a ticket file of the application folder (Tickets.dbs
// unless the TicketDatabase setting names another), opened read-only with
// the password setting, and the result of the ticket query,
// which has one current row for the whole program.
//
// While the query is closed (before the first opening, or after a failed
// one) there are no rows; reads then, and reads after positioning outside
// the rows, give empty text and 0.
class TDataModule_DB : public TTicketRowSource {
public:
    // Opens AppFolder + the ticket file with TicketDatabasePassword and runs
    // the ticket query; the query then stands on its first row. Text values
    // longer than a screen can show are cut once here (CappedTicketText). A
    // missing file changes nothing at all. Any later failure (wrong password,
    // damaged file, no table) leaves the query closed. Each failure leaves
    // one line in the dorvela.tickets log, and Problem() keeps why no ticket
    // can start. Calling it again closes and reopens everything, on the same
    // file.
    void OpenTicketDatabase();
    // The same for the file of the application folder folder (with its
    // trailing separator); touches no global state but this store's.
    void OpenTicketDatabase(const QString& folder);

    // The bare name of the ticket file: chosen by the first opening from the
    // TicketDatabase setting (ChooseTicketFile), which for "*" also stores
    // the turn for the next start; empty before the first opening.
    const QString& TicketFileName() const { return fileName_; }

    bool QueryOpen() const { return ABS_Q_Tickets.has_value(); }

    // Why the last opening gives no ticket of ten tasks; None after a good
    // opening and before the first.
    TTicketFileProblem Problem() const { return problem_; }
    // The teacher's message for Problem(), naming the file; empty for None.
    QString ProblemMessage() const;

    int RowCount() const override;
    void GoToRow(int n) override;
    QString ColumnText(const QString& column) const override;
    int64_t ColumnInteger(const QString& column) const override;

private:
    void CloseQuery();
    // Runs the query; the engine's error when it fails.
    QString OpenQuery();
    void SetProblem(TTicketFileProblem problem, const QString& path, const QString& detail = {});
    const TTicketTable::TCell* CurrentCell(const QString& column) const;

    TTicketFile ABS_DB;
    QStringList SQL;
    std::optional<TTicketTable> ABS_Q_Tickets;
    int currentRow_ = 0; // 1-based; 0 = no current row
    QString fileName_;
    TTicketFileProblem problem_ = TTicketFileProblem::None;
};

// The program's one ticket store.
extern TDataModule_DB DataModule_DB;
