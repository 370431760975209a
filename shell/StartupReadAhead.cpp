#include "shell/StartupReadAhead.h"

#include "quiz/ResultsScreen.h"
#include "quiz/TicketStore.h"
#include "quiz/TicketScreen.h"
#include "shell/LearnScreen.h"
#include "shell/LogoScreen.h"
#include "shell/MenuScreen.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScreenPictures.h"

#include <QFontDatabase>

namespace dorvela {

void prefetchScreenPictures(PicturePrefetch& prefetch, const QString& pictureFolder)
{
    ScreenPictures::prefetch(prefetch, pictureFolder, LogoScreen::pictureFiles());
    ScreenPictures::prefetch(prefetch, pictureFolder, MenuScreen::pictureFiles());
    ScreenPictures::prefetch(prefetch, pictureFolder, ResultsScreen::pictureFiles());
    ScreenPictures::prefetch(prefetch, pictureFolder, TicketScreen::pictureFiles());
    ScreenPictures::prefetch(prefetch, pictureFolder, LearnScreen::pictureFiles());
}

StartupReadAhead::StartupReadAhead(PicturePrefetch& prefetch, const QString& folder,
                                   const QList<MonitorInfo>& monitors)
    : prefetch_(prefetch)
    , appFolder_(folder)
{
    // The first use of the font database reads the system's font
    // configuration; the database is shared by all threads.
    fontDatabase_ = std::async(std::launch::async, [] { QFontDatabase::families(); });
    ScreenLayout layout;
    if (detectScreenLayout(monitors, layout))
        prefetchScreenPictures(prefetch_, appFolder_ + layout.pictureFolder);
}

StartupReadAhead::~StartupReadAhead()
{
    // The workers end while the program still runs: a start that ends early
    // (a second instance) must not leave them to the static destructors.
    prefetch_.clear();
    if (ticketDatabase_.valid())
        ticketDatabase_.wait();
    fontDatabase_.wait();
}

void StartupReadAhead::startTicketDatabase(TicketStore& store, Settings& settings)
{
    // The key derivation of the ticket file's password is the longest read.
    ticketDatabase_ = std::async(std::launch::async,
                                 [&store, &settings, folder = appFolder_] { store.open(folder, settings); });
}

void StartupReadAhead::openTicketDatabase()
{
    if (ticketDatabase_.valid())
        ticketDatabase_.get();
}

} // namespace dorvela
