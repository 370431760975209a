#include "teacher/TeacherWindow.h"

#include "teacher/ResultsView.h"

#include "quiz/ResultsJournal.h"
#include "settings/Settings.h"
#include "toolkit/Translations.h"

#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace dorvela {

void installTeacherTranslations(const QLocale& locale)
{
    installQtTranslation(locale);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    installTranslation(QStringLiteral("dorvela-results"), russian);
    installTranslation(QStringLiteral("dorvela-tickets"), russian);
}

QString quizResultsFolder(const Settings& settings)
{
    // The place the quiz's journal computes, of which only the folder counts here.
    return journalPlaceOf(settings.resultsFolder(), std::nullopt, QString(),
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), QString())
        .folder;
}

TeacherWindow::TeacherWindow(TaskCatalog catalog, const QString& folder, const QString& quizFolder, QWidget* parent)
    : QMainWindow(parent)
    , parts_(new QTabWidget)
    , results_(new ResultsView(std::move(catalog)))
{
    setWindowTitle(tr("Дорвела — учителю"));
    parts_->setDocumentMode(true);
    parts_->addTab(results_, tr("Результаты"));
    setCentralWidget(parts_);
    // As large as a common screen allows, never beyond the screen.
    const QSize fits = screen()->availableSize();
    resize(std::min(1100, fits.width()), std::min(800, fits.height()));
    results_->setQuizFolder(quizFolder);
    const QString remembered = QSettings().value(QStringLiteral("Results/Folder")).toString();
    if (!folder.isEmpty())
        results_->open(folder);
    else if (!remembered.isEmpty())
        results_->open(remembered);
    else
        // Not remembered: the next start follows the quiz's folder again,
        // should its setting change meanwhile.
        results_->open(quizFolder, ResultsView::Remember::No);
}

} // namespace dorvela
