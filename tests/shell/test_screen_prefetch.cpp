// Preparing the screens from pictures read ahead on worker threads gives
// the same controls, the same reports in the same order, and the same
// pictures as reading each file when it is loaded.
#include "quiz/FinishTab_U.h"
#include "quiz/TicketTab_U.h"
#include "shell/Logo_U.h"
#include "shell/MenuTab_U.h"
#include "shell/StartupReadAhead.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Image.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenPictures.h"
#include "toolkit/TileImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// What a prepared page shows: each picture control's place and image.
using TShownPictures = std::map<QString, std::pair<QRect, QImage>>;

struct Screens {
    FakeScreenHost host;
    TFormLogo logo{host};
    TFormMenu menu{host};
    TFormFinish finish{host};
    TFormTicket ticket{host};

    // In the order of the main window's show handler.
    void Prepare()
    {
        logo.PrepareScreen();
        menu.PrepareScreen();
        finish.PrepareScreen();
        ticket.PrepareScreen();
    }

    TShownPictures Shown() const
    {
        TShownPictures shown;
        for (const TScreenForm* form : {static_cast<const TScreenForm*>(&logo), static_cast<const TScreenForm*>(&menu),
                                        static_cast<const TScreenForm*>(&finish),
                                        static_cast<const TScreenForm*>(&ticket)}) {
            const QString page = form->Page()->objectName();
            int n = 0;
            for (const TImage* image : form->Page()->findChildren<TImage*>())
                shown[page + QString::number(n++) + image->objectName()] = {image->geometry(), image->Image()};
            for (const TTileImage* tile : form->Page()->findChildren<TTileImage*>())
                shown[page + QString::number(n++) + tile->objectName()] = {tile->geometry(), tile->Image()};
        }
        return shown;
    }
};

void ExpectSameScreens(const Screens& read, const Screens& ahead)
{
    EXPECT_EQ(read.host.errors, ahead.host.errors);
    EXPECT_EQ(read.host.closed, ahead.host.closed);
    const TShownPictures a = read.Shown(), b = ahead.Shown();
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, shown] : a) {
        ASSERT_TRUE(b.count(name)) << name.toStdString();
        EXPECT_EQ(shown.first, b.at(name).first) << name.toStdString();
        EXPECT_TRUE(shown.second == b.at(name).second) << name.toStdString();
    }
}

TEST(ScreenPrefetch, PreparedScreensMatchThoseReadFileByFile)
{
    AppFolder = BuiltAppFolder();
    for (const QSize monitor : {QSize(800, 600), QSize(1280, 1024)}) {
        UseMonitor(monitor.width(), monitor.height());
        Screens read;
        read.Prepare();
        EXPECT_TRUE(read.host.errors.empty());

        PrefetchScreenPictures();
        Screens ahead;
        ahead.Prepare();
        ExpectSameScreens(read, ahead);
        // Every file read ahead was taken by the screen that loads it.
        EXPECT_FALSE(PicturePrefetch().Take(TScreenPictures::Path(QStringLiteral("LOGO.BPF"))));
        EXPECT_FALSE(PicturePrefetch().Take(TScreenPictures::Path(QStringLiteral("HELP.BPF"))));
    }
}

TEST(ScreenPrefetch, FailuresAreReportedAsWhenReadFileByFile)
{
    UseMonitor(1280, 1024);
    QTemporaryDir app;
    const QString from = BuiltAppFolder() + ScreenLayout.PictureFolder;
    const QString to = app.path() + QLatin1Char('/') + ScreenLayout.PictureFolder;
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + name, to + name));
    // Missing files of three screens, a fixed ticket picture that does not
    // decode, and a picture loaded twice whose second file is missing.
    for (const char* name : {"LOGO.BPF", "StartPic.BPF", "CAY.BPF", "Sekret_ON.BPF"})
        ASSERT_TRUE(QFile::remove(to + QLatin1String(name)));
    QFile frame(to + QStringLiteral("FRAME.BPF"));
    ASSERT_TRUE(frame.open(QIODevice::ReadWrite));
    const QByteArray head = frame.read(7);
    frame.resize(0);
    frame.write(head + QByteArray(200, 'x'));
    frame.close();
    AppFolder = app.path() + QLatin1Char('/');

    Screens read;
    read.Prepare();
    ASSERT_EQ(read.host.errors.size(), 5u);

    PrefetchScreenPictures();
    Screens ahead;
    ahead.Prepare();
    ExpectSameScreens(read, ahead);
}

TEST(ScreenPrefetch, AFileIsTakenOnceAndOnlyWhenStarted)
{
    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    const QString logo = TScreenPictures::Path(QStringLiteral("LOGO.BPF"));
    TPicturePrefetch prefetch;
    EXPECT_FALSE(prefetch.Take(logo));
    prefetch.Start(logo, TPrefetchUse::ImageControl);
    prefetch.Start(logo, TPrefetchUse::ImageControl);
    std::optional<TPrefetchedPicture> ahead = prefetch.Take(logo);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->Read.FileRead);
    EXPECT_FALSE(ahead->Image.isNull());
    EXPECT_FALSE(prefetch.Take(logo));

    prefetch.Start(logo, TPrefetchUse::Picture);
    ahead = prefetch.Take(logo);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->Image.isNull()) << "a bare picture needs no image made ahead";
    TPicture picture;
    EXPECT_TRUE(TakePictureRead(picture, std::move(ahead->Read), logo));
    EXPECT_TRUE(picture.HasGraphic());
}

} // namespace
