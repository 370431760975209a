#pragma once

#include "toolkit/ScreenPictures.h"
#include "toolkit/TabSheet.h"
#include "toolkit/VirtualKeys.h"

#include <QObject>
#include <QPointer>

class TScreenHost;

// A screen: a form that is never shown itself. It creates its single page
// and owns it until the main window's page host adopts it; the main window
// forwards keys to the form whose page is active.
class TScreenForm : public QObject {
    Q_OBJECT
public:
    TScreenForm(TScreenHost& host, const QString& pageName, QObject* parent = nullptr);
    ~TScreenForm() override;

    TTabSheet* Page() const { return page_; }

    // One-time layout for the screen layout and loading of the pictures.
    virtual void PrepareScreen() = 0;

    virtual void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift);
    // Letting a key go makes Enter and Escape count again (KeyReleased).
    virtual void FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift);

protected:
    TScreenHost& Host() const { return host_; }
    const TScreenPictures& Pictures() const { return pictures_; }

private:
    TScreenHost& host_;
    TScreenPictures pictures_;
    QPointer<TTabSheet> page_;
};
