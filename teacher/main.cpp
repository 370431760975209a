// dorvela-teacher: the teacher's program. Its results part reads the quiz's
// results folder and shows which tasks the class gets wrong, how each pupil
// does and how the tickets ended; its tickets part makes and edits the
// teacher's own tickets in the ticket folder.
//
//   dorvela-teacher [FOLDER]
#include "teacher/TeacherHelp.h"
#include "teacher/TeacherWindow.h"
#include "teacher/TicketEditor.h"

#include "tools/results/TaskCatalog.h"
#include "sound/SoundSettingsStore.h"
#include "quiz/TicketDatabaseChoice.h"
#include "toolkit/CommandLine.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTranslator>

using namespace dorvela;

namespace {

constexpr const char* kUsage =
    "Usage: dorvela-teacher [--tickets] [FOLDER]\n"
    "  Shows the quiz's results folder FOLDER (by default the one chosen last):\n"
    "  the tasks by share of wrong answers, the pupils, how the tickets ended\n"
    "  and the records, filtered by dates, computer, pupil and ticket. The\n"
    "  tasks' questions and pictures are read from the ticket files beside the\n"
    "  program with the TicketDatabasePassword setting. The tickets part lists\n"
    "  the shipped tickets and those of the TicketFolder setting's folder, and\n"
    "  makes, copies, edits and deletes the teacher's own tickets there;\n"
    "  --tickets opens the program on it, the list of tickets in focus.\n"
    "  dorvela-teacher --help | --version\n";

} // namespace

int main(int argc, char** argv)
{
    const CommandLineRequest request = commandLineRequestOf(argc, argv);
    if (request != CommandLineRequest::None)
        return answerCommandLineRequest(request, programName(argv[0]), kUsage);

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("DorvelaTeacher"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.velmora.dorvela.teacher"));
    // The program speaks Russian; so do the results reader's warnings it shows.
    QTranslator readerWords;
    if (readerWords.load(QLocale(QLocale::Russian), QStringLiteral("dorvela-results"), QStringLiteral("_"),
                         QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&readerWords);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool ticketsFirst = args.removeAll(QStringLiteral("--tickets")) > 0;
    if (args.size() > 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    TeacherWindow window(TaskCatalog(QCoreApplication::applicationDirPath(), readTicketDatabasePassword()),
                         args.value(0));
    const QString appFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    auto* tickets = new TicketEditor(
        appFolder,
        ticketFolderOf(readTicketFolderSetting(), QDir::homePath(),
                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
        readTicketDatabasePassword());
    window.parts()->addTab(tickets, QStringLiteral("Билеты"));
    addHelpMenu(window);
    window.show();
    if (ticketsFirst) {
        window.parts()->setCurrentWidget(tickets);
        tickets->focusList();
    }
    return app.exec();
}
