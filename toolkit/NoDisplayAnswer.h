#pragma once

#include <QLocale>
#include <QStringList>
#include <QtGlobal>

namespace dorvela {

// Qt ends a program it cannot connect to a display (no DISPLAY, a wrong
// one, a missing XAUTHORITY, no Wayland socket) with abort() and advice to
// reinstall. Made before the application object, this answers instead with
// one line in the user's language (Russian, or English under any other
// locale) and ends the program with ExitCode. Messages logged meanwhile
// (the platform plugin's) wait until the application object is made
// (displayFound) and are shown then; without a display they are dropped.
class NoDisplayAnswer {
public:
    static constexpr int ExitCode = 1;

    explicit NoDisplayAnswer(const char* program);
    ~NoDisplayAnswer();
    NoDisplayAnswer(const NoDisplayAnswer&) = delete;
    NoDisplayAnswer& operator=(const NoDisplayAnswer&) = delete;

    // The application object has its display: held messages go out and
    // Qt's own handling comes back.
    void displayFound();

    // The line in the locale's language (its catalogue dorvela-toolkit),
    // English without one.
    static QString message(const char* program, const QLocale& locale);

private:
    bool active_ = true;
};

} // namespace dorvela
