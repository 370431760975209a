#pragma once

#include "toolkit/ScreenForm.h"

#include <functional>

// The menu: start a ticket or quit. For now the page and its key rules for
// starting, the quit question and leaving; its pictures come with the art.
class TFormMenu : public TScreenForm {
    Q_OBJECT
public:
    explicit TFormMenu(TScreenHost& host, QObject* parent = nullptr);

    TTabSheet* Page() const override { return TabSheet_Menu; }
    void PrepareScreen() override;
    void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift) override;
    void FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift) override;

    void StartFromMenu();
    bool QuitPanelOpen() const { return quitPanelOpen_; }
    int QuitCursorPos() const { return quitCursorPos_; }

    TTabSheet* TabSheet_Menu;

    // Runs what a start needs before the ticket page shows (the start signal
    // and the new ticket).
    std::function<void()> OnStartTicket;
    // Runs before the program ends through the quit question.
    std::function<void()> OnQuit;

private:
    bool KeyReady = true;
    bool KeyFromMouse = false;
    bool quitPanelOpen_ = false;
    int quitCursorPos_ = 1;
};
