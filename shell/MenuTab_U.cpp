#include "shell/MenuTab_U.h"

#include "sound/SoundBusy.h"
#include "toolkit/ControlFlags.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/TabSheet.h"

TFormMenu::TFormMenu(TScreenHost& host, QObject* parent)
    : TScreenForm(host, parent)
{
    TabSheet_Menu = new TTabSheet(QStringLiteral("TabSheet_Menu"));
}

void TFormMenu::PrepareScreen()
{
    SetDoubleBuffered(TabSheet_Menu, true);
}

void TFormMenu::FormKeyDown(QObject*, uint16_t& key, TShiftState)
{
    if (!KeyReady)
        return;
    KeyReady = false;
    struct Guard {
        TFormMenu* self;
        ~Guard() { self->KeyFromMouse = false; self->KeyReady = true; }
    } guard{this};

    if (key == vk::Return || key == vk::Escape) {
        if (!KeyReleased)
            return;
        KeyReleased = 0;
    }
    if (SoundBusy)
        return;
    switch (key) {
    case vk::Return:
    case vk::Space:
        if (!quitPanelOpen_) {
            StartFromMenu();
        } else if (quitCursorPos_ == 1) {
            if (OnQuit)
                OnQuit();
            Host().CloseMainWindow();
            return;
        } else {
            quitPanelOpen_ = false;
            quitCursorPos_ = 1;
        }
        break;
    case vk::Escape:
        if (!quitPanelOpen_)
            quitCursorPos_ = 1;
        quitPanelOpen_ = !quitPanelOpen_;
        break;
    case vk::Up:
    case vk::Down:
        if (quitPanelOpen_)
            quitCursorPos_ = quitCursorPos_ == 1 ? 2 : 1;
        break;
    default:
        break;
    }
}

void TFormMenu::FormKeyUp(QObject*, uint16_t&, TShiftState)
{
    KeyReleased = 1;
}

void TFormMenu::StartFromMenu()
{
    if (OnStartTicket)
        OnStartTicket();
    Host().ShowPage(Host().ScreenPage(TScreen::Ticket));
}
