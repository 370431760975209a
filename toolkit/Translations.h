#pragma once

#include <QLocale>
#include <QString>

QT_BEGIN_NAMESPACE
class QTranslator;
QT_END_NAMESPACE

namespace dorvela {

// The languages a program speaks. Each function gives the application
// object (which must exist) a translator, owned by it, for the first of the
// locale's languages (uiLanguages(): for the session's locale LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG) that has a catalogue. English, the catalogues'
// source language, and C end the search: their texts are the source texts.
// False when no catalogue was installed.

// Qt's own texts (file and folder choosers, standard buttons, the command
// line's "Usage:"): the catalogue qtbase from Qt's translations folder.
bool installQtTranslation(const QLocale& locale);

// A catalogue of the program's own built into it under :/i18n, as
// qt_add_translations(... RESOURCE_PREFIX /i18n) makes it
// ("dorvela-results" for :/i18n/dorvela-results_ru.qm).
bool installTranslation(const QString& catalogue, const QLocale& locale);

// Loads the catalogue (catalogue_<language>.qm in the folder) of the first
// of the locale's languages that has one into the translator, as the
// functions above choose it; the language found ("ru-RU"), or nothing.
// Needs no application object.
QString loadTranslation(QTranslator& translator, const QLocale& locale, const QString& catalogue,
                        const QString& folder);

// A program that speaks one language: its catalogue, and Qt's own in the
// language found for it; without a catalogue of the program's for the
// locale, neither (the program and Qt speak English). False then.
bool installProgramTranslations(const QString& catalogue, const QLocale& locale);

} // namespace dorvela
