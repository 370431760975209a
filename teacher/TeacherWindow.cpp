/*
 * Builds the main window: it hands the catalog to the results view, sizes itself to the screen,
 * then opens the results folder given or remembered.
 */
#include "teacher/TeacherWindow.h"

#include "teacher/ResultsView.h"

#include <QScreen>
#include <QSettings>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace dorvela {

TeacherWindow::TeacherWindow(TaskCatalog catalog, const QString& folder, QWidget* parent)
    : QMainWindow(parent)
    , parts_(new QTabWidget)
    , results_(new ResultsView(std::move(catalog)))
{
    setWindowTitle(QStringLiteral("Дорвела — учителю"));
    parts_->setDocumentMode(true);
    parts_->addTab(results_, QStringLiteral("Результаты"));
    setCentralWidget(parts_);
    // As large as a common screen allows, never beyond the screen.
    const QSize fits = screen()->availableSize();
    // A 1024 × 768 area gives 1024 × 768; a 1920 × 1040 one gives 1100 × 800.
    resize(std::min(1100, fits.width()), std::min(800, fits.height()));
    const QString shown = folder.isEmpty() ? QSettings().value(QStringLiteral("Results/Folder")).toString() : folder;
    // With no folder given or remembered, nothing is opened.
    if (!shown.isEmpty())
        results_->open(shown);
}

} // namespace dorvela
