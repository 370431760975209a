#include "toolkit/AppFolder.h"
#include "toolkit/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>

#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(Fonts, TheFaceNameMTextInAnyCaseDrawsWithTheInstalledFile)
{
    appFolder = builtAppFolder();
    ASSERT_TRUE(QFile::exists(fontPath())) << fontPath().toStdString();
    installFont();
    ASSERT_TRUE(fontInstalled);
    for (const char* face : {"MText", "MTEXT", "mtext"}) {
        QFont font(QString::fromLatin1(face));
        font.setPixelSize(27);
        EXPECT_EQ(QFontInfo(font).family().toLower(), QStringLiteral("mtext")) << face;
    }
    const QFontMetrics metrics{QFont(QStringLiteral("MText"))};
    EXPECT_TRUE(metrics.inFont(QChar(0x0414))) << "Cyrillic capital DE";
    EXPECT_TRUE(metrics.inFont(QChar(0x0449))) << "Cyrillic small SHCHA";
    removeFont();
    EXPECT_FALSE(fontInstalled);
}

TEST(Fonts, MissingFileInstallsAndRemovesNothing)
{
    QTemporaryDir dir;
    appFolder = dir.path() + QLatin1Char('/');
    installFont();
    EXPECT_FALSE(fontInstalled);
    removeFont();
    EXPECT_FALSE(fontInstalled);
}

TEST(Fonts, FileDeletedWhileRunningIsNotUnregistered)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Font"));
    appFolder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(builtAppFolder() + QStringLiteral("Font/MText.TTF"), fontPath()));
    installFont();
    ASSERT_TRUE(fontInstalled);
    QFile::remove(fontPath());
    removeFont();
    EXPECT_TRUE(fontInstalled) << "nothing was removed";
}

TEST(Fonts, TheReadingFaceDrawsWithTheShippedFile)
{
    appFolder = builtAppFolder();
    ASSERT_TRUE(QFile::exists(readingFontPath())) << readingFontPath().toStdString();
    ASSERT_TRUE(QFile::exists(appFolder + QStringLiteral("Font/MRead-LICENCE.txt")));
    EXPECT_TRUE(installReadingFont());
    QFont font(ReadingFace);
    font.setPixelSize(27);
    font.setBold(true);
    EXPECT_EQ(QFontInfo(font).family(), ReadingFace);
    EXPECT_TRUE(QFontInfo(font).bold());
    const QFontMetrics metrics(font);
    for (const char16_t letter : {u'т', u'д', u'и', u'п', u'Щ'})
        EXPECT_TRUE(metrics.inFont(QChar(letter))) << int(letter);
}

TEST(Fonts, MissingReadingFontIsReported)
{
    QTemporaryDir dir;
    appFolder = dir.path() + QLatin1Char('/');
    EXPECT_FALSE(installReadingFont());
}

} // namespace
