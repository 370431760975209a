#pragma once

#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenPictures.h"

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace dorvela {

class ScreenHost;

// A screen: an object that is never shown itself. It creates its single page
// and owns it until the main window's page stack adopts it; the main window
// forwards keys to the screen whose page is active. The screen guards every
// key and click the same way (handleKey, click) and hands what passes to
// command, which each screen implements.
class Screen : public QObject {
    Q_OBJECT
public:
    Screen(ScreenHost& host, const QString& pageName, QObject* parent = nullptr);
    ~Screen() override;

    QWidget* page() const { return page_; }

    // One-time layout for the screen layout and loading of the pictures.
    virtual void prepareScreen() = 0;

    // A key pressed while the page is on view; false when the screen takes
    // no keys. A key is dropped, but taken, while the host takes no input (a
    // signal sounds) or a button's flash is under way; the screen then hears
    // of it (keyArrived), a held Enter or Escape acts once (KeyRelease), and
    // what passes goes to command with its flash.
    bool handleKey(QKeyCombination key);
    // Letting a key go makes Enter and Escape count again (KeyReleased).
    virtual void keyUp(QKeyCombination key);
    // Whether the screen takes keys at all; the logo does not.
    virtual bool takesKeys() const { return true; }
    // A flash of one of the screen's buttons is under way: keys and clicks
    // wait for its end.
    virtual bool flashing() const { return false; }

    // What the view log line tells of the screen: "menu", "ticket task=3".
    virtual QString viewName() const;

protected:
    ScreenHost& host() const { return host_; }
    // The host's layout, and a design coordinate or font height at its
    // scale.
    const ScreenLayout& layout() const { return host_.layout(); }
    int scaled(double designValue) const { return dorvela::scaled(designValue, scaleOf(layout())); }
    const ScreenPictures& pictures() const { return pictures_; }

    // A click of a control that acts as key does: dropped as a key is while
    // a signal sounds or a flash is under way; it ends a held key's hold on
    // Enter and Escape and goes to command with flash.
    void click(QKeyCombination key, bool flash = false);

    // What a key or click that passed the guard does; flash: the button the
    // key stands for flashes first (a key's press does, a click does not).
    virtual void command(QKeyCombination key, bool flash);
    // Every key that passes the flash and signal checks, held or not, before
    // the release check: the screens silence or start the reading here.
    virtual void keyArrived(QKeyCombination) {}
    // The key the release check and command see: the ticket counts F10 here.
    virtual QKeyCombination countedKey(QKeyCombination key) { return key; }

    // The page has become the visible page, or has stopped being it.
    virtual void pageShown() {}
    virtual void pageHidden() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenHost& host_;
    ScreenPictures pictures_;
    QPointer<QWidget> page_;
};

} // namespace dorvela
