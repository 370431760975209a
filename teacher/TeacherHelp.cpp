/*
 * Adds a Help menu whose one action opens the built-in guide in a window of its own, which does
 * not block the main window.
 */
#include "teacher/TeacherHelp.h"

#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace dorvela {

void addHelpMenu(QMainWindow& window)
{
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Справка"));
    QAction* guide = help->addAction(QStringLiteral("&Руководство учителя"));
    guide->setShortcut(QKeySequence::HelpContents);
    // The window is also the connection's context, so the captured reference is not used after the
    // window is gone.
    QObject::connect(guide, &QAction::triggered, &window, [&window] {
        auto* dialog = new QDialog(&window);
        // A new dialog is made each time, so a closed one must delete itself.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("Руководство учителя"));
        auto* text = new QTextBrowser;
        text->setAccessibleName(QStringLiteral("Руководство учителя"));
        text->setOpenExternalLinks(true);
        QFile file(QStringLiteral(":/guide/teachers-guide.md"));
        if (file.open(QIODevice::ReadOnly))
            text->setMarkdown(QString::fromUtf8(file.readAll()));
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(text);
        dialog->resize(760, 640);
        dialog->show();
    });
}

} // namespace dorvela
