#include "quiz/Tickets_DB.h"

#include "quiz/TicketDatabaseChoice.h"
#include "sound/SoundSettingsStore.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Logging.h"

#include <QFileInfo>

#include <exception>

namespace {

void NoTicketFile(const QString& path)
{
    qCWarning(lcTickets).noquote() << "no ticket file at" << path;
}

// The ticket file of this run from the TicketDatabase setting; with "*" the
// turn is kept for the next start.
QString ChosenTicketFile(const QString& folder)
{
    const std::optional<QString> setting = ReadTicketDatabaseSetting();
    if (!setting)
        return DefaultTicketFile();
    const TTicketFileChoice choice = ChooseTicketFile(
        setting, [&folder](const QString& name) { return QFileInfo(folder + name).isFile(); },
        ReadTicketDatabaseTurn());
    if (choice.Refused)
        qCWarning(lcTickets).noquote().nospace()
            << "the TicketDatabase setting \"" << *setting << "\" is not a bare file name; "
            << choice.File << " is opened";
    if (choice.Turn != 0)
        WriteTicketDatabaseTurn(choice.Turn);
    qCDebug(lcTickets).noquote() << "ticket file" << choice.File;
    return choice.File;
}

} // namespace

TDataModule_DB DataModule_DB;

void TDataModule_DB::OpenTicketDatabase()
{
    OpenTicketDatabase(AppFolder);
}

void TDataModule_DB::OpenTicketDatabase(const QString& folder)
{
    if (fileName_.isEmpty())
        fileName_ = ChosenTicketFile(folder);
    const QString path = folder + fileName_;
    if (!QFileInfo::exists(path))
        return NoTicketFile(path);
    // Errors of the opening never reach the user; the reason, never the
    // password, goes to the log.
    try {
        CloseQuery();
        ABS_DB.Close();
        if (!QFileInfo::exists(path))
            return NoTicketFile(path);
        QString error;
        if (!ABS_DB.Open(path, ReadTicketDatabasePassword(), &error)) {
            qCWarning(lcTickets).noquote() << "cannot open the ticket file" << path << "-" << error;
            return;
        }
        CloseQuery();
        SQL = TicketQueryLines();
        OpenQuery();
    } catch (const std::exception& e) {
        qCWarning(lcTickets) << "opening the ticket file failed:" << e.what();
    } catch (...) {
        qCWarning(lcTickets) << "opening the ticket file failed";
    }
}

void TDataModule_DB::CloseQuery()
{
    ABS_Q_Tickets.reset();
    currentRow_ = 0;
}

void TDataModule_DB::OpenQuery()
{
    QString error;
    ABS_Q_Tickets = ABS_DB.Query(SQL, &error);
    if (!ABS_Q_Tickets)
        qCWarning(lcTickets).noquote() << "the ticket query failed -" << error;
    currentRow_ = RowCount() > 0 ? 1 : 0;
}

int TDataModule_DB::RowCount() const
{
    return ABS_Q_Tickets ? int(ABS_Q_Tickets->Rows.size()) : 0;
}

void TDataModule_DB::GoToRow(int n)
{
    currentRow_ = n >= 1 && n <= RowCount() ? n : 0;
}

const TTicketTable::TCell* TDataModule_DB::CurrentCell(const QString& column) const
{
    if (!ABS_Q_Tickets || currentRow_ == 0)
        return nullptr;
    const int i = ABS_Q_Tickets->ColumnIndex(column);
    if (i < 0)
        return nullptr;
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
