#pragma once

#include "toolkit/ScreenLayout.h"

#include <QList>
#include <QString>

#include <future>

// Starts reading the pictures of all four screens on worker threads, in the
// order in which the main window prepares the screens, so that preparing
// them only takes what was read. Needs AppFolder and ScreenLayout.
void PrefetchScreenPictures();

// What the start-up reads from the application folder, read on worker
// threads while the windows are made: the pictures of the screens for the
// layout of these monitors, the ticket file and the system's font
// configuration. Reading changes nothing anyone can see; the store and the
// screens take the results in their own order. Waits for its workers when
// destroyed.
class TStartupReadAhead {
public:
    TStartupReadAhead(const QString& appFolder, const QList<MonitorInfo>& monitors);
    ~TStartupReadAhead();
    TStartupReadAhead(const TStartupReadAhead&) = delete;
    TStartupReadAhead& operator=(const TStartupReadAhead&) = delete;

    // The ticket store opened (DataModule_DB.OpenTicketDatabase): waits for
    // the opening started here; rethrows what it threw.
    void OpenTicketDatabase();

private:
    std::future<void> ticketDatabase_;
    std::future<void> fontDatabase_;
};
