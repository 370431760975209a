#pragma once

#include "toolkit/ScreenForm.h"

// The results screen. For now its page.
class TFormFinish : public TScreenForm {
    Q_OBJECT
public:
    explicit TFormFinish(TScreenHost& host, QObject* parent = nullptr);

    TTabSheet* Page() const override { return TabSheet_Finish; }
    void PrepareScreen() override;
    void FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift) override;

    TTabSheet* TabSheet_Finish;
};
