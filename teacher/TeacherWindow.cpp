#include "teacher/TeacherWindow.h"

#include "teacher/ResultsView.h"
#include "teacher/TicketEditor.h"

#include "quiz/ResultsJournal.h"
#include "settings/Settings.h"
#include "toolkit/Translations.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace dorvela {

void installTeacherTranslations(const QLocale& locale)
{
    Q_UNUSED(locale)
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    installQtTranslation(russian);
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
    // As large as a common screen allows, never beyond the screen: the
    // window manager's frame is not known yet, a title bar's room is left
    // for it (fitScreen corrects it once the window is shown).
    const QSize fits = screen()->availableSize();
    resize(std::min(1100, fits.width() - 16), std::min(800, fits.height() - 48));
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

namespace dorvela {

void TeacherWindow::addTickets(TicketEditor* tickets)
{
    parts_->addTab(tickets, TicketEditor::tr("Билеты"));
    QAction* first = menuBar()->actions().value(0);
    const QList<QMenu*> menus{tickets->ticketMenu(), tickets->editMenu()};
    for (QMenu* menu : menus)
        menuBar()->insertMenu(first, menu);
    auto shown = [this, tickets, menus] {
        for (QMenu* menu : menus)
            menu->menuAction()->setVisible(parts_->currentWidget() == tickets);
    };
    connect(parts_, &QTabWidget::currentChanged, this, shown);
    shown();
}

void TeacherWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!fitted_) {
        fitted_ = true;
        // The frame is the window manager's, known once it has framed the window.
        QTimer::singleShot(0, this, &TeacherWindow::fitScreen);
        QTimer::singleShot(500, this, &TeacherWindow::fitScreen);
    }
}

void TeacherWindow::fitScreen()
{
    if (isMaximized() || isFullScreen())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QMargins margins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                           frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    if (area.contains(frame))
        return;
    const QSize most = area.size().shrunkBy(margins);
    resize(std::min(width(), most.width()), std::min(height(), most.height()));
    const QRect now = frameGeometry();
    move(std::clamp(now.left(), area.left(), std::max(area.left(), area.right() - now.width() + 1)),
         std::clamp(now.top(), area.top(), std::max(area.top(), area.bottom() - now.height() + 1)));
}

} // namespace dorvela
