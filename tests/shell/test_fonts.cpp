/*
 * Tests that the two font files in the application folder can be registered, and that Qt then
 * draws with them rather than with a substitute. ProgramFont keeps state through install,
 * installed and remove, while installReadingFont just returns whether it worked. Folder strings
 * end in a slash, because "Font/..." is appended to them directly.
 */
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
    ProgramFont programFont(builtAppFolder());
    ASSERT_TRUE(QFile::exists(programFont.path())) << programFont.path().toStdString();
    programFont.install();
    ASSERT_TRUE(programFont.installed());
    for (const char* face : {"MText", "MTEXT", "mtext"}) {
        QFont font(QString::fromLatin1(face));
        font.setPixelSize(27);
        // QFontInfo describes the font that Qt matched, not the one asked for, so a silent
        // fallback to another family fails here.
        EXPECT_EQ(QFontInfo(font).family().toLower(), QStringLiteral("mtext")) << face;
    }
    const QFontMetrics metrics{QFont(QStringLiteral("MText"))};
    EXPECT_TRUE(metrics.inFont(QChar(0x0414))) << "Cyrillic capital DE";
    EXPECT_TRUE(metrics.inFont(QChar(0x0449))) << "Cyrillic small SHCHA";
    programFont.remove();
    EXPECT_FALSE(programFont.installed());
}

TEST(Fonts, MissingFileInstallsAndRemovesNothing)
{
    QTemporaryDir dir;
    ProgramFont programFont(dir.path() + QLatin1Char('/'));
    // A missing file is tolerated: install leaves the state as it was, and remove without an
    // earlier install does nothing.
    programFont.install();
    EXPECT_FALSE(programFont.installed());
    programFont.remove();
    EXPECT_FALSE(programFont.installed());
}

TEST(Fonts, FileDeletedWhileRunningIsNotUnregistered)
{
    QTemporaryDir dir;
    // QFile::copy does not create folders, so the target's must exist first.
    QDir(dir.path()).mkpath(QStringLiteral("Font"));
    ProgramFont programFont(dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(QFile::copy(builtAppFolder() + QStringLiteral("Font/MText.TTF"), programFont.path()));
    programFont.install();
    ASSERT_TRUE(programFont.installed());
    QFile::remove(programFont.path());
    // With the file gone, remove leaves the font registered and installed() goes on saying so.
    programFont.remove();
    EXPECT_TRUE(programFont.installed()) << "nothing was removed";
}

TEST(Fonts, TheReadingFaceDrawsWithTheShippedFile)
{
    const QString testAppFolder = builtAppFolder();
    ASSERT_TRUE(QFile::exists(readingFontPath(testAppFolder))) << readingFontPath(testAppFolder).toStdString();
    ASSERT_TRUE(QFile::exists(testAppFolder + QStringLiteral("Font/MRead-LICENCE.txt")));
    EXPECT_TRUE(installReadingFont(testAppFolder));
    QFont font(ReadingFace);
    font.setPixelSize(27);
    font.setBold(true);
    EXPECT_EQ(QFontInfo(font).family(), ReadingFace);
    // Again asks about the matched font, so this shows that bold is really provided for the face.
    EXPECT_TRUE(QFontInfo(font).bold());
    const QFontMetrics metrics(font);
    for (const char16_t letter : {u'т', u'д', u'и', u'п', u'Щ'})
        EXPECT_TRUE(metrics.inFont(QChar(letter))) << int(letter);
}

TEST(Fonts, MissingReadingFontIsReported)
{
    QTemporaryDir dir;
    EXPECT_FALSE(installReadingFont(dir.path() + QLatin1Char('/')));
}

} // namespace
