#include "teacher/TeacherHelp.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace dorvela {

namespace {

// The Help menu's texts (context "TeacherHelp").
class HelpText {
    Q_DECLARE_TR_FUNCTIONS(TeacherHelp)
};

} // namespace

void addHelpMenu(QMainWindow& window)
{
    QMenu* help = window.menuBar()->addMenu(HelpText::tr("&Справка"));
    QAction* guide = help->addAction(HelpText::tr("&Руководство учителя"));
    guide->setShortcut(QKeySequence::HelpContents);
    QObject::connect(guide, &QAction::triggered, &window, [&window] {
        auto* dialog = new QDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(HelpText::tr("Руководство учителя"));
        // A read-only text with a caret the arrows move, line by line and
        // word by word, and that a screen reader reads at: a screen reader
        // meets it as a text (a QTextBrowser it would take for a label, and
        // read the whole guide at once).
        auto* text = new QTextEdit;
        text->setObjectName(QStringLiteral("teachersGuide"));
        text->setAccessibleName(HelpText::tr("Руководство учителя"));
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QFile file(QStringLiteral(":/guide/teachers-guide.md"));
        if (file.open(QIODevice::ReadOnly))
            text->setMarkdown(QString::fromUtf8(file.readAll()));
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(text);
        dialog->resize(760, 640);
        // The guide comes up with its caret at its start, to be read on.
        text->setFocus(Qt::OtherFocusReason);
        dialog->show();
        dialog->activateWindow();
    });
}

} // namespace dorvela
