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
// forwards keys to the screen whose page is active.
class Screen : public QObject {
    Q_OBJECT
public:
    Screen(ScreenHost& host, const QString& pageName, QObject* parent = nullptr);
    ~Screen() override;

    QWidget* page() const { return page_; }

    // One-time layout for the screen layout and loading of the pictures.
    virtual void prepareScreen() = 0;

    // A key pressed while the page is on view; false when the screen takes
    // no keys.
    virtual bool handleKey(QKeyCombination key);
    // Letting a key go makes Enter and Escape count again (KeyReleased).
    virtual void keyUp(QKeyCombination key);

    // What the view log line tells of the screen: "menu", "ticket task=3".
    virtual QString viewName() const;

protected:
    ScreenHost& host() const { return host_; }
    // The host's layout, and a design coordinate or font height at its
    // scale.
    const ScreenLayout& layout() const { return host_.layout(); }
    int scaled(double designValue) const { return dorvela::scaled(designValue, scaleOf(layout())); }
    const ScreenPictures& pictures() const { return pictures_; }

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
