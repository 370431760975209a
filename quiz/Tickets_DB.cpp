/*
 * Opens the ticket file, runs the ticket query once and keeps its whole result in memory, with
 * overlong texts already cut. Readers first place the current row with GoToRow and then fetch
 * values by column name, so a fetch depends on the last positioning. An opening that fails records
 * a problem, which also goes to the log. The file name is chosen at the first opening and kept for
 * later ones.
 */
#include "quiz/Tickets_DB.h"

#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketTextBounds.h"
#include "sound/SoundSettingsStore.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Logging.h"

#include <QFileInfo>

#include <exception>

namespace {

// The ticket file of this run from the TicketDatabase setting; with "*" the
// turn is kept for the next start.
QString ChosenTicketFile(const QString& folder)
{
    const std::optional<QString> setting = ReadTicketDatabaseSetting();
    // Without a setting the turn is neither read nor written.
    if (!setting)
        return DefaultTicketFile();
    const TTicketFileChoice choice = ChooseTicketFile(
        setting, [&folder](const QString& name) { return QFileInfo(folder + name).isFile(); },
        ReadTicketDatabaseTurn());
    if (choice.Refused)
        qCWarning(lcTickets).noquote().nospace()
            << "the TicketDatabase setting \"" << *setting << "\" is not a bare file name; "
            << choice.File << " is opened";
    // A turn of 0 means there is nothing to store for the next start.
    if (choice.Turn != 0)
        WriteTicketDatabaseTurn(choice.Turn);
    qCDebug(lcTickets).noquote() << "ticket file" << choice.File;
    return choice.File;
}

// Every text value cut to what a screen can show, once, as the file is read.
void CapTexts(TTicketTable& table)
{
    for (QList<TTicketTable::TCell>& row : table.Rows) {
        for (TTicketTable::TCell& cell : row) {
            if (TicketTextTooLong(cell.Text))
                cell.Text = CappedTicketText(cell.Text);
        }
    }
}

} // namespace

TDataModule_DB DataModule_DB;

void TDataModule_DB::OpenTicketDatabase()
{
    OpenTicketDatabase(AppFolder);
}

void TDataModule_DB::OpenTicketDatabase(const QString& folder)
{
    // Choosing once keeps a reopening on the same file and stops it from storing another turn.
    if (fileName_.isEmpty())
        fileName_ = ChosenTicketFile(folder);
    const QString path = folder + fileName_;
    // This test comes before anything is closed, so that a missing file leaves the open rows
    // usable.
    if (!QFileInfo::exists(path)) {
        // Nothing changes: rows read before stay, and so does what they allow.
        const TTicketFileProblem before = problem_;
        // SetProblem also overwrites problem_, so the earlier value is put back when rows are
        // still open. With no open query, Missing stays.
        SetProblem(TTicketFileProblem::Missing, path);
        if (QueryOpen())
            problem_ = before;
        return;
    }
    // Errors of the opening never escape; the reason, never the password,
    // goes to the log, and Problem() tells the menu.
    try {
        CloseQuery();
        ABS_DB.Close();
        // The file can vanish after the first test. The old rows are closed by now, so this time
        // Missing stays.
        if (!QFileInfo::exists(path))
            return SetProblem(TTicketFileProblem::Missing, path);
        QString error;
        if (!ABS_DB.Open(path, ReadTicketDatabasePassword(), &error))
            return SetProblem(ProblemOfRefusedFile(path), path, error);
        CloseQuery();
        SQL = TicketQueryLines();
        const QString queryError = OpenQuery();
        // Failure is judged by the absent table; the error text only adds detail to the log.
        if (!ABS_Q_Tickets)
            return SetProblem(TTicketFileProblem::Damaged, path, QStringLiteral("the ticket query failed - ") + queryError);
        // The rows stay open in this case; Problem() is what tells that they are too few for a
        // ticket.
        if (RowCount() < TasksOfATicket)
            return SetProblem(TTicketFileProblem::TooFewTasks, path,
                              QStringLiteral("%1 row(s)").arg(RowCount()));
        problem_ = TTicketFileProblem::None;
    } catch (const std::exception& e) {
        SetProblem(TTicketFileProblem::Damaged, path, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        SetProblem(TTicketFileProblem::Damaged, path);
    }
}

void TDataModule_DB::SetProblem(TTicketFileProblem problem, const QString& path, const QString& detail)
{
    problem_ = problem;
    const QString why = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    qCWarning(lcTickets).noquote().nospace() << "ticket file " << path << ": " << TicketFileProblemLogText(problem) << why;
}

QString TDataModule_DB::ProblemMessage() const
{
    return TicketFileProblemMessage(fileName_, problem_);
}

// Resets the row together with the table, so that no position outlives the rows it pointed into.
void TDataModule_DB::CloseQuery()
{
    ABS_Q_Tickets.reset();
    currentRow_ = 0;
}

QString TDataModule_DB::OpenQuery()
{
    QString error;
    ABS_Q_Tickets = ABS_DB.Query(SQL, &error);
    // Cutting here, before the first read, means ColumnText needs no length check of its own.
    if (ABS_Q_Tickets)
        CapTexts(*ABS_Q_Tickets);
    // Rows count from 1, so an empty result gets 0, meaning no current row.
    currentRow_ = RowCount() > 0 ? 1 : 0;
    return error;
}

int TDataModule_DB::RowCount() const
{
    return ABS_Q_Tickets ? int(ABS_Q_Tickets->Rows.size()) : 0;
}

void TDataModule_DB::GoToRow(int n)
{
    // A number outside the rows clears the position instead of keeping the old one: with 40 rows,
    // 41 gives 0.
    currentRow_ = n >= 1 && n <= RowCount() ? n : 0;
}

const TTicketTable::TCell* TDataModule_DB::CurrentCell(const QString& column) const
{
    if (!ABS_Q_Tickets || currentRow_ == 0)
        return nullptr;
    const int i = ABS_Q_Tickets->ColumnIndex(column);
    if (i < 0)
        return nullptr;
    // The 1-based row becomes a 0-based index; the checks above keep both indexes in range.
    return &ABS_Q_Tickets->Rows.at(currentRow_ - 1).at(i);
}

QString TDataModule_DB::ColumnText(const QString& column) const
{
    const TTicketTable::TCell* cell = CurrentCell(column);
    return cell ? cell->Text : QString();
}

int64_t TDataModule_DB::ColumnInteger(const QString& column) const
{
    const TTicketTable::TCell* cell = CurrentCell(column);
    return cell ? cell->Integer : 0;
}
