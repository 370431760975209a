#include "shell/StartupReadAhead.h"

#include "quiz/ResultsScreen.h"
#include "quiz/TicketStore.h"
#include "quiz/TicketScreen.h"
#include "shell/LogoScreen.h"
#include "shell/MenuScreen.h"
#include "toolkit/AppFolder.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScreenPictures.h"

#include <QFontDatabase>

namespace dorvela {

namespace {

void prefetchScreenPictures(const QString& pictureFolder)
{
    ScreenPictures::prefetch(pictureFolder, LogoScreen::pictureFiles());
    ScreenPictures::prefetch(pictureFolder, MenuScreen::pictureFiles());
    ScreenPictures::prefetch(pictureFolder, ResultsScreen::pictureFiles());
    ScreenPictures::prefetch(pictureFolder, TicketScreen::pictureFiles());
}

} // namespace

void prefetchScreenPictures()
{
    prefetchScreenPictures(appFolder + screenLayout.pictureFolder);
}

StartupReadAhead::StartupReadAhead(const QString& folder, const QList<MonitorInfo>& monitors)
    : appFolder_(folder)
{
    // The first use of the font database reads the system's font
    // configuration; the database is shared by all threads.
    fontDatabase_ = std::async(std::launch::async, [] { QFontDatabase::families(); });
    ScreenLayout layout;
    if (detectScreenLayout(monitors, layout))
        prefetchScreenPictures(appFolder + layout.pictureFolder);
}

StartupReadAhead::~StartupReadAhead()
{
    // The workers end while the program still runs: a start that ends early
    // (a second instance) must not leave them to the static destructors.
    picturePrefetch().clear();
    if (ticketDatabase_.valid())
        ticketDatabase_.wait();
    fontDatabase_.wait();
}

void StartupReadAhead::startTicketDatabase(TicketStore& store)
{
    // The key derivation of the ticket file's password is the longest read.
    ticketDatabase_ = std::async(std::launch::async, [&store, folder = appFolder_] { store.open(folder); });
}

void StartupReadAhead::openTicketDatabase()
{
    if (ticketDatabase_.valid())
        ticketDatabase_.get();
}

} // namespace dorvela
