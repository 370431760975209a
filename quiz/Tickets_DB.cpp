#include "quiz/Tickets_DB.h"

#include "sound/SoundSettingsStore.h"
#include "toolkit/AppFolder.h"

#include <QFileInfo>

TDataModule_DB DataModule_DB;

QStringList TicketQueryLines()
{
    return {QStringLiteral("select *"), QStringLiteral("from \"Tab_Tickets\" T1"),
            QStringLiteral("order by T1.\"No\"")};
}

void TDataModule_DB::OpenTicketDatabase()
{
    const QString path = AppFolder + QStringLiteral("Tickets.dbs");
    if (!QFileInfo::exists(path))
        return;
    try {
        CloseQuery();
        ABS_DB.Close();
        if (!QFileInfo::exists(path))
            return;
        if (!ABS_DB.Open(path, ReadTicketDatabasePassword()))
            return;
        CloseQuery();
        SQL = TicketQueryLines();
        OpenQuery();
    } catch (...) {
        // Errors of the opening never reach the user.
    }
}

void TDataModule_DB::CloseQuery()
{
    ABS_Q_Tickets.reset();
    currentRow_ = 0;
}

void TDataModule_DB::OpenQuery()
{
    ABS_Q_Tickets = ABS_DB.Query(SQL);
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
