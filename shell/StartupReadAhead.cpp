#include "shell/StartupReadAhead.h"

#include "quiz/FinishTab_U.h"
#include "quiz/TicketStore.h"
#include "quiz/TicketTab_U.h"
#include "shell/Logo_U.h"
#include "shell/MenuTab_U.h"
#include "toolkit/AppFolder.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScreenPictures.h"

#include <QFontDatabase>

namespace {

void PrefetchScreenPictures(const QString& pictureFolder)
{
    TScreenPictures::Prefetch(pictureFolder, TFormLogo::PictureFiles());
    TScreenPictures::Prefetch(pictureFolder, TFormMenu::PictureFiles());
    TScreenPictures::Prefetch(pictureFolder, TFormFinish::PictureFiles());
    TScreenPictures::Prefetch(pictureFolder, TFormTicket::PictureFiles());
}

} // namespace

void PrefetchScreenPictures()
{
    PrefetchScreenPictures(AppFolder + ScreenLayout.PictureFolder);
}

TStartupReadAhead::TStartupReadAhead(const QString& appFolder, const QList<MonitorInfo>& monitors)
    : appFolder_(appFolder)
{
    // The first use of the font database reads the system's font
    // configuration; the database is shared by all threads.
    fontDatabase_ = std::async(std::launch::async, [] { QFontDatabase::families(); });
    TScreenLayout layout;
    if (DetectScreenLayout(monitors, layout))
        PrefetchScreenPictures(appFolder + layout.PictureFolder);
}

TStartupReadAhead::~TStartupReadAhead()
{
    // The workers end while the program still runs: a start that ends early
    // (a second instance) must not leave them to the static destructors.
    PicturePrefetch().Clear();
    if (ticketDatabase_.valid())
        ticketDatabase_.wait();
    fontDatabase_.wait();
}

void TStartupReadAhead::StartTicketDatabase(dorvela::TicketStore& store)
{
    // The key derivation of the ticket file's password is the longest read.
    ticketDatabase_ = std::async(std::launch::async, [&store, folder = appFolder_] { store.open(folder); });
}

void TStartupReadAhead::OpenTicketDatabase()
{
    if (ticketDatabase_.valid())
        ticketDatabase_.get();
}
