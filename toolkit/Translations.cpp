/*
 * Walks a locale's languages in order of preference and gives the application a translator for the
 * first with a catalogue. The installers share install(), which leaves the search to
 * loadTranslation(); the language string that comes back signals success and, for a whole program,
 * also picks Qt's catalogue.
 */
#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace dorvela {

namespace {

// The language installed ("ru-RU"), or nothing.
QString install(const QLocale& locale, const QString& catalogue, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    const QString found = loadTranslation(*translator, locale, catalogue, folder);
    if (found.isEmpty() || !QCoreApplication::installTranslator(translator.get()))
        return {};
    // installTranslator() takes no ownership, so the application object becomes the parent; on the
    // failure path above, the unique_ptr deletes the translator.
    translator.release()->setParent(QCoreApplication::instance());
    return found;
}

QString qtFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace

QString loadTranslation(QTranslator& translator, const QLocale& locale, const QString& catalogue,
                        const QString& folder)
{
    for (const QString& language : locale.uiLanguages()) {
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en")))
            break;
        // "ru-RU" is looked for as catalogue_ru_RU.qm, then catalogue_ru.qm.
        if (translator.load(catalogue + u'_' + QString(language).replace(u'-', u'_'), folder))
            return language;
    }
    return {};
}

bool installQtTranslation(const QLocale& locale)
{
    return !install(locale, QStringLiteral("qtbase"), qtFolder()).isEmpty();
}

bool installTranslation(const QString& catalogue, const QLocale& locale)
{
    return !install(locale, catalogue, QStringLiteral(":/i18n")).isEmpty();
}

bool installProgramTranslations(const QString& catalogue, const QLocale& locale)
{
    const QString language = install(locale, catalogue, QStringLiteral(":/i18n"));
    if (language.isEmpty())
        return false;
    // Narrowed to the language found: if the locale prefers German but only a Russian program
    // catalogue exists, Qt's texts are not looked up in German. A missing Qt catalogue does not
    // change the result.
    install(QLocale(language), QStringLiteral("qtbase"), qtFolder());
    return true;
}

} // namespace dorvela
