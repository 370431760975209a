#include "toolkit/Fonts.h"

#include "toolkit/AppFolder.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace dorvela {

bool fontInstalled = false;
const QString ReadingFace = QStringLiteral("MRead");

namespace {
int gFontId = -1;
const QString kFace = QStringLiteral("MText");
} // namespace

QString fontPath()
{
    return appFolder + QStringLiteral("Font/MText.TTF");
}

void installFont()
{
    fontInstalled = false;
    if (!QFile::exists(fontPath()))
        return;
    gFontId = QFontDatabase::addApplicationFont(fontPath());
    if (gFontId < 0)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(gFontId);
    fontInstalled = !families.isEmpty();
    // The shipped file names its family "MText"; another file still answers
    // to that face name.
    if (fontInstalled && !families.contains(kFace, Qt::CaseInsensitive))
        QFont::insertSubstitution(kFace, families.first());
}

void removeFont()
{
    if (!fontInstalled)
        return;
    if (!QFile::exists(fontPath()))
        return;
    if (QFontDatabase::removeApplicationFont(gFontId)) {
        gFontId = -1;
        fontInstalled = false;
    }
}

QString readingFontPath()
{
    return appFolder + QStringLiteral("Font/MRead.TTF");
}

bool installReadingFont()
{
    if (QFile::exists(readingFontPath())) {
        const int id = QFontDatabase::addApplicationFont(readingFontPath());
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(ReadingFace))
            return true;
    }
    QFont::insertSubstitution(ReadingFace, QStringLiteral("Liberation Sans"));
    return false;
}

void registerFaceSubstitutions()
{
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), sans);
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
}

} // namespace dorvela
