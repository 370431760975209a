#include "quiz/FinishTab_U.h"

#include "toolkit/ControlFlags.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/TabSheet.h"

TFormFinish::TFormFinish(TScreenHost& host, QObject* parent)
    : TScreenForm(host, parent)
{
    TabSheet_Finish = new TTabSheet(QStringLiteral("TabSheet_Finish"));
}

void TFormFinish::PrepareScreen()
{
    SetDoubleBuffered(TabSheet_Finish, true);
}

void TFormFinish::FormKeyUp(QObject*, uint16_t&, TShiftState)
{
    KeyReleased = 1;
}
