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

namespace {

TEST(Fonts, TheFaceNameMTextInAnyCaseDrawsWithTheInstalledFile)
{
    AppFolder = BuiltAppFolder();
    ASSERT_TRUE(QFile::exists(FontPath())) << FontPath().toStdString();
    InstallFont();
    ASSERT_TRUE(FontInstalled);
    for (const char* face : {"MText", "MTEXT", "mtext"}) {
        QFont font(QString::fromLatin1(face));
        font.setPixelSize(27);
        EXPECT_EQ(QFontInfo(font).family().toLower(), QStringLiteral("mtext")) << face;
    }
    const QFontMetrics metrics{QFont(QStringLiteral("MText"))};
    EXPECT_TRUE(metrics.inFont(QChar(0x0414))) << "Cyrillic capital DE";
    EXPECT_TRUE(metrics.inFont(QChar(0x0449))) << "Cyrillic small SHCHA";
    RemoveFont();
    EXPECT_FALSE(FontInstalled);
}

TEST(Fonts, MissingFileInstallsAndRemovesNothing)
{
    QTemporaryDir dir;
    AppFolder = dir.path() + QLatin1Char('/');
    InstallFont();
    EXPECT_FALSE(FontInstalled);
    RemoveFont();
    EXPECT_FALSE(FontInstalled);
}

TEST(Fonts, FileDeletedWhileRunningIsNotUnregistered)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Font"));
    AppFolder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(BuiltAppFolder() + QStringLiteral("Font/MText.TTF"), FontPath()));
    InstallFont();
    ASSERT_TRUE(FontInstalled);
    QFile::remove(FontPath());
    RemoveFont();
    EXPECT_TRUE(FontInstalled) << "nothing was removed";
}

TEST(Fonts, TheReadingFaceDrawsWithTheShippedFile)
{
    AppFolder = BuiltAppFolder();
    ASSERT_TRUE(QFile::exists(ReadingFontPath())) << ReadingFontPath().toStdString();
    ASSERT_TRUE(QFile::exists(AppFolder + QStringLiteral("Font/MRead-LICENCE.txt")));
    EXPECT_TRUE(InstallReadingFont());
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
    AppFolder = dir.path() + QLatin1Char('/');
    EXPECT_FALSE(InstallReadingFont());
}

} // namespace
