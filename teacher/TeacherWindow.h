#pragma once

#include <QLocale>
#include <QMainWindow>

QT_BEGIN_NAMESPACE
class QTabWidget;
QT_END_NAMESPACE

namespace dorvela {

class ResultsView;
class TaskCatalog;
class TicketEditor;

// The program's translators: the program speaks Russian whatever the
// locale, and so do Qt's own dialogs and buttons in its windows, the words
// of the results reader and of the ticket maker it shows. Made once the
// application object exists.
void installTeacherTranslations(const QLocale& locale);

class Settings;

// The results folder the quiz on this computer writes to: its
// ResultsFolder setting in settings, else the quiz's default folder in the
// user's data folder.
QString quizResultsFolder(const Settings& settings);

// The teacher's program: its parts side by side as tabs, the results first.
class TeacherWindow : public QMainWindow {
    Q_OBJECT
public:
    // folder: the results folder to open; empty for the one remembered, and
    // with none remembered (the first start) quizFolder, the folder the
    // quiz on this computer writes to, which the view also names.
    TeacherWindow(TaskCatalog catalog, const QString& folder, const QString& quizFolder = {},
                  QWidget* parent = nullptr);

    ResultsView* results() const { return results_; }
    QTabWidget* parts() const { return parts_; }
    // Adds the tickets as a tab, with their menus in the menu bar while it
    // is the tab shown.
    void addTickets(TicketEditor* tickets);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Keeps the window, its frame included, on the screen's free area.
    void fitScreen();

    QTabWidget* parts_;
    ResultsView* results_;
    bool fitted_ = false;
};

} // namespace dorvela
