#pragma once

#include "toolkit/ScreenForm.h"

// The ticket screen. For now its page and the way back to the menu.
class TFormTicket : public TScreenForm {
    Q_OBJECT
public:
    explicit TFormTicket(TScreenHost& host, QObject* parent = nullptr);

    TTabSheet* Page() const override { return TabSheet_Ticket; }
    void PrepareScreen() override;
    void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift) override;
    void FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift) override;

    TTabSheet* TabSheet_Ticket;
};
