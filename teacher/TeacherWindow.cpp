#include "TeacherWindow.h"

#include "ResultsView.h"

#include <QSettings>
#include <QTabWidget>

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
    resize(1100, 800);
    const QString shown = folder.isEmpty() ? QSettings().value(QStringLiteral("Results/Folder")).toString() : folder;
    if (!shown.isEmpty())
        results_->open(shown);
}

} // namespace dorvela
