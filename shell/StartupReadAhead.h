#pragma once

#include "toolkit/ScreenLayout.h"

#include <QList>
#include <QString>

#include <future>

namespace dorvela {

class PicturePrefetch;
class Settings;
class TicketStore;

// Starts reading the pictures of all four screens from pictureFolder (the
// application folder and the layout's picture folder) on the prefetch's
// worker threads, in the order in which the main window prepares the
// screens, so that preparing them only takes what was read.
void prefetchScreenPictures(PicturePrefetch& prefetch, const QString& pictureFolder);

// What the start-up reads from the application folder, read on worker
// threads while the program waits and makes its windows: the pictures of the
// screens for the layout of these monitors and the system's font
// configuration from construction on, the ticket file once
// startTicketDatabase is called. The pictures go to prefetch, which
// outlives this. Reading changes nothing anyone can see; the
// store and the screens take the results in their own order. When destroyed,
// drops what was not taken and waits for its workers.
class StartupReadAhead {
public:
    StartupReadAhead(PicturePrefetch& prefetch, const QString& appFolder, const QList<MonitorInfo>& monitors);
    ~StartupReadAhead();
    StartupReadAhead(const StartupReadAhead&) = delete;
    StartupReadAhead& operator=(const StartupReadAhead&) = delete;

    // Starts opening the ticket store with settings, both of which must
    // outlive this. Only the instance that runs may: with the TicketDatabase
    // value "*" the opening stores the turn.
    void startTicketDatabase(TicketStore& store, Settings& settings);
    // The ticket store opened (TicketStore::open): waits for
    // the opening started here; rethrows what it threw.
    void openTicketDatabase();

private:
    PicturePrefetch& prefetch_;
    QString appFolder_;
    std::future<void> ticketDatabase_;
    std::future<void> fontDatabase_;
};

} // namespace dorvela
