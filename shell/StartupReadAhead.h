#pragma once

#include "toolkit/ScreenLayout.h"

#include <QList>
#include <QString>

#include <future>

namespace dorvela {

class TicketStore;

// Starts reading the pictures of all four screens on worker threads, in the
// order in which the main window prepares the screens, so that preparing
// them only takes what was read. Needs AppFolder and ScreenLayout.
void prefetchScreenPictures();

// What the start-up reads from the application folder, read on worker
// threads while the program waits and makes its windows: the pictures of the
// screens for the layout of these monitors and the system's font
// configuration from construction on, the ticket file once
// StartTicketDatabase is called. Reading changes nothing anyone can see; the
// store and the screens take the results in their own order. When destroyed,
// drops what was not taken and waits for its workers.
class StartupReadAhead {
public:
    StartupReadAhead(const QString& appFolder, const QList<MonitorInfo>& monitors);
    ~StartupReadAhead();
    StartupReadAhead(const StartupReadAhead&) = delete;
    StartupReadAhead& operator=(const StartupReadAhead&) = delete;

    // Starts opening the ticket store, which must outlive this. Only the
    // instance that runs may: with the TicketDatabase value "*" the opening
    // stores the turn.
    void startTicketDatabase(TicketStore& store);
    // The ticket store opened (TicketStore::open): waits for
    // the opening started here; rethrows what it threw.
    void openTicketDatabase();

private:
    QString appFolder_;
    std::future<void> ticketDatabase_;
    std::future<void> fontDatabase_;
};

} // namespace dorvela
