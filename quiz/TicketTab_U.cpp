#include "quiz/TicketTab_U.h"

#include "toolkit/ControlFlags.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/TabSheet.h"

TFormTicket::TFormTicket(TScreenHost& host, QObject* parent)
    : TScreenForm(host, parent)
{
    TabSheet_Ticket = new TTabSheet(QStringLiteral("TabSheet_Ticket"));
}

void TFormTicket::PrepareScreen()
{
    SetDoubleBuffered(TabSheet_Ticket, true);
}

void TFormTicket::FormKeyDown(QObject*, uint16_t& key, TShiftState)
{
    if (key == vk::Return || key == vk::Escape) {
        if (!KeyReleased)
            return;
        KeyReleased = 0;
    }
    if (key == vk::Escape)
        Host().ShowPage(Host().ScreenPage(TScreen::Menu));
}

void TFormTicket::FormKeyUp(QObject*, uint16_t&, TShiftState)
{
    KeyReleased = 1;
}
