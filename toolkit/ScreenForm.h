#pragma once

#include "toolkit/VirtualKeys.h"

#include <QObject>

class TScreenHost;
class TTabSheet;

// A screen: a form that is never shown itself. Its single page joins the main
// window's page host; the main window forwards keys to the form whose page is
// active.
class TScreenForm : public QObject {
    Q_OBJECT
public:
    explicit TScreenForm(TScreenHost& host, QObject* parent = nullptr)
        : QObject(parent), host_(host) {}

    virtual TTabSheet* Page() const = 0;

    // One-time layout for the screen layout and loading of the pictures.
    virtual void PrepareScreen() = 0;

    virtual void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift)
    {
        Q_UNUSED(sender) Q_UNUSED(key) Q_UNUSED(shift)
    }
    virtual void FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift)
    {
        Q_UNUSED(sender) Q_UNUSED(key) Q_UNUSED(shift)
    }

protected:
    TScreenHost& Host() const { return host_; }

private:
    TScreenHost& host_;
};
