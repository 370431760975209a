// Preparing the screens from pictures read ahead on worker threads gives
// the same controls, the same reports in the same order, and the same
// pictures as reading each file when it is loaded.
#include "quiz/ResultsScreen.h"
#include "quiz/TicketScreen.h"
#include "shell/LogoScreen.h"
#include "shell/MenuScreen.h"
#include "shell/StartupReadAhead.h"
#include "toolkit/AppFolder.h"
#include "toolkit/PictureView.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenPictures.h"
#include "toolkit/TiledPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

#include <map>

using namespace dorvela;

namespace {

// What a prepared page shows: each picture control's place and image.
using ShownPictures = std::map<QString, std::pair<QRect, QImage>>;

struct Screens {
    // Screens that take their pictures from prefetch, if given.
    explicit Screens(PicturePrefetch* prefetch = nullptr) { host.prefetch = prefetch; }

    // Declaration order matters: the screens take references to the host, and the results screen
    // to ticketResult, so both are built before their users and destroyed after them.
    FakeScreenHost host;
    LogoScreen logo{host};
    MenuScreen menu{host};
    TicketResult ticketResult;
    ResultsScreen finish{host, ticketResult};
    TicketScreen ticket{host};

    // In the order of the main window's show handler.
    void prepare()
    {
        // This order decides the order of the reports, which expectSameScreens compares one by
        // one.
        logo.prepareScreen();
        menu.prepareScreen();
        finish.prepareScreen();
        ticket.prepareScreen();
    }

    ShownPictures shown() const
    {
        ShownPictures shown;
        for (const Screen* screen : {static_cast<const Screen*>(&logo), static_cast<const Screen*>(&menu),
                                        static_cast<const Screen*>(&finish),
                                        static_cast<const Screen*>(&ticket)}) {
            const QString page = screen->page()->objectName();
            int n = 0;
            for (const PictureView* image : screen->page()->findChildren<PictureView*>())
                shown[page + QString::number(n++) + image->objectName()] = {image->geometry(), image->image()};
            for (const TiledPicture* tile : screen->page()->findChildren<TiledPicture*>())
                shown[page + QString::number(n++) + tile->objectName()] = {tile->geometry(), tile->image()};
        }
        return shown;
    }
};

// Equal sizes, together with each name of the first map being found in the second, mean that both
// hold the same controls.
void expectSameScreens(const Screens& read, const Screens& ahead)
{
    EXPECT_EQ(read.host.errors, ahead.host.errors);
    EXPECT_EQ(read.host.closed, ahead.host.closed);
    const ShownPictures a = read.shown(), b = ahead.shown();
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, shown] : a) {
        ASSERT_TRUE(b.count(name)) << name.toStdString();
        EXPECT_EQ(shown.first, b.at(name).first) << name.toStdString();
        // Compares inside EXPECT_TRUE, so a failure names the control and does not try to print
        // image data.
        EXPECT_TRUE(shown.second == b.at(name).second) << name.toStdString();
    }
}

TEST(ScreenPrefetch, PreparedScreensMatchThoseReadFileByFile)
{
    testAppFolder = builtAppFolder();
    for (const QSize monitor : {QSize(800, 600), QSize(1280, 1024)}) {
        useMonitor(monitor.width(), monitor.height());
        // The reference run without a prefetch; it must be free of errors, or the comparison would
        // merely match two failures.
        Screens read;
        read.prepare();
        EXPECT_TRUE(read.host.errors.empty());

        // Declared before the screens that hold its address, so it is destroyed after them.
        PicturePrefetch prefetch;
        prefetchScreenPictures(prefetch, testAppFolder + testLayout.pictureFolder);
        Screens ahead(&prefetch);
        ahead.prepare();
        expectSameScreens(read, ahead);
        // Every file read ahead was taken by the screen that loads it.
        EXPECT_FALSE(prefetch.take(testAppFolder + testLayout.pictureFolder + QStringLiteral("LOGO.BPF")));
        EXPECT_FALSE(prefetch.take(testAppFolder + testLayout.pictureFolder + QStringLiteral("HELP.BPF")));
    }
}

TEST(ScreenPrefetch, FailuresAreReportedAsWhenReadFileByFile)
{
    useMonitor(1280, 1024);
    QTemporaryDir app;
    // Works on a copy, because the test deletes and damages pictures that other tests load from
    // the built folder.
    const QString from = builtAppFolder() + testLayout.pictureFolder;
    const QString to = app.path() + QLatin1Char('/') + testLayout.pictureFolder;
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + name, to + name));
    // Missing files of three screens, a fixed ticket picture that does not
    // decode, and a picture loaded twice whose second file is missing.
    for (const char* name : {"LOGO.BPF", "StartPic.BPF", "CAY.BPF", "Sekret_ON.BPF"})
        ASSERT_TRUE(QFile::remove(to + QLatin1String(name)));
    QFile frame(to + QStringLiteral("FRAME.BPF"));
    ASSERT_TRUE(frame.open(QIODevice::ReadWrite));
    // The first seven bytes are kept and the rest is replaced by 200 'x' bytes, so the file can be
    // read and starts as before, but its picture data is unusable.
    const QByteArray head = frame.read(7);
    frame.resize(0);
    frame.write(head + QByteArray(200, 'x'));
    frame.close();
    testAppFolder = app.path() + QLatin1Char('/');

    Screens read;
    read.prepare();
    // Four removed files and the damaged frame make five reports. Checking this first makes sure
    // that the comparison below covers real failures.
    ASSERT_EQ(read.host.errors.size(), 5u);

    PicturePrefetch prefetch;
    prefetchScreenPictures(prefetch, testAppFolder + testLayout.pictureFolder);
    Screens ahead(&prefetch);
    ahead.prepare();
    expectSameScreens(read, ahead);
}

TEST(ScreenPrefetch, AFileIsTakenOnceAndOnlyWhenStarted)
{
    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    const QString logo = testAppFolder + testLayout.pictureFolder + QStringLiteral("LOGO.BPF");
    PicturePrefetch prefetch;
    // A file that was not started yields nothing; take() does not read it on demand.
    EXPECT_FALSE(prefetch.take(logo));
    prefetch.start(logo, PrefetchUse::ImageControl);
    // Starting the same file twice leaves one result: the first take() gets it and the next finds
    // nothing.
    prefetch.start(logo, PrefetchUse::ImageControl);
    // Called right after the start, take() still returns a completed read, so callers need no
    // waiting of their own.
    std::optional<PrefetchedPicture> ahead = prefetch.take(logo);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->read.fileRead);
    EXPECT_FALSE(ahead->image.isNull());
    EXPECT_FALSE(prefetch.take(logo));

    // Once taken, a file can be started again, here for another use.
    prefetch.start(logo, PrefetchUse::Picture);
    ahead = prefetch.take(logo);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->image.isNull()) << "a bare picture needs no image made ahead";
    Picture picture;
    // The bytes read ahead are moved into the picture, which decodes them now, since no image was
    // prepared for this use.
    EXPECT_TRUE(takePictureRead(picture, std::move(ahead->read), logo));
    EXPECT_TRUE(picture.hasGraphic());
}

} // namespace
