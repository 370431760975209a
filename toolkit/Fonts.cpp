#include "toolkit/Fonts.h"

#include "toolkit/AppFolder.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

bool FontInstalled = false;
const QString ReadingFace = QStringLiteral("MRead");

namespace {
int gFontId = -1;
const QString kFace = QStringLiteral("MText");
} // namespace

QString FontPath()
{
    return AppFolder + QStringLiteral("Font/MText.TTF");
}

void InstallFont()
{
    FontInstalled = false;
    if (!QFile::exists(FontPath()))
        return;
    gFontId = QFontDatabase::addApplicationFont(FontPath());
    if (gFontId < 0)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(gFontId);
    FontInstalled = !families.isEmpty();
    // The shipped file names its family "MText"; another file still answers
    // to that face name.
    if (FontInstalled && !families.contains(kFace, Qt::CaseInsensitive))
        QFont::insertSubstitution(kFace, families.first());
}

void RemoveFont()
{
    if (!FontInstalled)
        return;
    if (!QFile::exists(FontPath()))
        return;
    if (QFontDatabase::removeApplicationFont(gFontId)) {
        gFontId = -1;
        FontInstalled = false;
    }
}

QString ReadingFontPath()
{
    return AppFolder + QStringLiteral("Font/MRead.TTF");
}

bool InstallReadingFont()
{
    if (QFile::exists(ReadingFontPath())) {
        const int id = QFontDatabase::addApplicationFont(ReadingFontPath());
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(ReadingFace))
            return true;
    }
    QFont::insertSubstitution(ReadingFace, QStringLiteral("Liberation Sans"));
    return false;
}

void RegisterFaceSubstitutions()
{
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), sans);
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
}
