#include "toolkit/Screen.h"

#include "toolkit/AccessibleControl.h"
#include "toolkit/ScreenHost.h"

#include <QEvent>

namespace dorvela {

Screen::Screen(ScreenHost& host, const QString& pageName, QObject* parent)
    : QObject(parent)
    , host_(host)
    , pictures_(host)
    , page_(new QWidget)
{
    page_->setObjectName(pageName);
    setAccessibleHolder(page_, QAccessible::Pane);
    page_->installEventFilter(this);
}

Screen::~Screen()
{
    if (!page_)
        return;
    page_->removeEventFilter(this);
    // A page no page stack adopted is still the screen's own.
    if (!page_->parent())
        delete page_;
}

bool Screen::handleKey(QKeyCombination key)
{
    if (!host_.takesInput())
        return true;
    if (!takesKeys())
        return false;
    if (flashing())
        return true;
    keyArrived(key);
    const QKeyCombination counted = countedKey(key);
    if (host_.keyRelease().take(counted))
        command(counted, true);
    return true;
}

void Screen::click(QKeyCombination key, bool flash)
{
    if (!host_.takesInput() || flashing())
        return;
    host_.keyRelease().set(true);
    command(key, flash);
}

void Screen::command(QKeyCombination, bool)
{
}

void Screen::keyUp(QKeyCombination)
{
    host_.keyRelease().set(true);
}

QString Screen::viewName() const
{
    return page_ ? page_->objectName() : QString();
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    // The page stack shows and hides its pages itself; a window that the
    // platform maps or unmaps does not change the page.
    if (watched == page_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            pageShown();
        else if (event->type() == QEvent::Hide)
            pageHidden();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dorvela
