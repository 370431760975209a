#pragma once

#include "toolkit/KeyReleased.h"
#include "toolkit/ScreenLayout.h"

#include <QString>

class QObject;
class QWidget;

namespace dorvela {

class PicturePrefetch;

// The screens of the main window; each registers under its id
// (MainWindow::addScreen).
enum class ScreenId { Logo, Menu, Ticket, Finish, Learn };

// What a screen asks of the window that hosts it. The main window implements
// it; tests use small fakes.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // Shows message in the error window; with closeMainWindow the program
    // ends once the user has closed it.
    virtual void showError(const QString& message, bool closeMainWindow) = 0;

    // Makes page the visible screen.
    virtual void showPage(QWidget* page) = 0;

    // The page of a screen.
    virtual QWidget* screenPage(ScreenId screen) const = 0;

    // Closes the main window, which ends the program.
    virtual void closeMainWindow() = 0;

    // False while a signal sounds: keys and clicks are dropped then.
    virtual bool takesInput() const { return true; }

    // Moves the pointer to the middle of the monitor.
    virtual void centreCursor() = 0;

    // The pictures read ahead that the screens take from when they load
    // theirs; none: every picture is read as it is loaded.
    virtual PicturePrefetch* picturePrefetch() const { return nullptr; }

    // The view changed (a page shown, a panel opened or closed, the page's
    // content replaced): a double click begun before it reaches nothing.
    virtual void viewChanged() {}

    // The monitor and the design tier the screens are laid out for.
    virtual const ScreenLayout& layout() const = 0;
    // The application folder, with a trailing separator: the picture
    // folders lie in it.
    virtual QString appFolder() const = 0;

    // Whether Enter and Escape have been let go since they last acted, on
    // any of the window's screens.
    KeyRelease& keyRelease() { return keyRelease_; }

private:
    KeyRelease keyRelease_;
};

} // namespace dorvela
