/*
 * Registers the program's font files with Qt for this process and adds substitutions for face
 * names that would otherwise not resolve. ProgramFont keeps the id Qt returned so that it can
 * unregister its font later; the reading font stays registered. Substitutions are never withdrawn
 * here.
 */
#include "toolkit/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace dorvela {

const QString ReadingFace = QStringLiteral("MRead");

namespace {
const QString kFace = QStringLiteral("MText");
} // namespace

ProgramFont::ProgramFont(const QString& appFolder)
    : appFolder_(appFolder)
{
}

QString ProgramFont::path() const
{
    return appFolder_ + QStringLiteral("Font/MText.TTF");
}

void ProgramFont::install()
{
    installed_ = false;
    if (!QFile::exists(path()))
        return;
    id_ = QFontDatabase::addApplicationFont(path());
    // Qt returns -1 for a file it cannot load as a font.
    if (id_ < 0)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id_);
    installed_ = !families.isEmpty();
    // The shipped file names its family "MText"; another file still answers
    // to that face name.
    if (installed_ && !families.contains(kFace, Qt::CaseInsensitive))
        QFont::insertSubstitution(kFace, families.first());
}

void ProgramFont::remove()
{
    if (!installed_)
        return;
    if (!QFile::exists(path()))
        return;
    // The state is reset only on success, so after a failure installed() stays true and a later
    // call tries again.
    if (QFontDatabase::removeApplicationFont(id_)) {
        id_ = -1;
        installed_ = false;
    }
}

QString readingFontPath(const QString& appFolder)
{
    return appFolder + QStringLiteral("Font/MRead.TTF");
}

bool installReadingFont(const QString& appFolder)
{
    const QString path = readingFontPath(appFolder);
    if (QFile::exists(path)) {
        const int id = QFontDatabase::addApplicationFont(path);
        // Loading is not enough: the file must provide a family of exactly this name, or text
        // asking for that face would not find it. Otherwise the substitution below applies.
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
