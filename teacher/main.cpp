// dorvela-teacher: the teacher's program. Its results part reads the quiz's
// results folder and shows which tasks the class gets wrong, how each pupil
// does and how the tickets ended; its tickets part makes and edits the
// teacher's own tickets in the ticket folder.
//
//   dorvela-teacher [--tickets] [FOLDER]
#include "teacher/TeacherHelp.h"
#include "teacher/TeacherWindow.h"
#include "teacher/TicketEditor.h"

#include "results/TaskCatalog.h"
#include "settings/Settings.h"
#include "quiz/TicketDatabaseChoice.h"
#include "toolkit/CommandLine.h"
#include "toolkit/NoDisplayAnswer.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTabWidget>

using namespace dorvela;

namespace {

// The texts of the command line (context "TeacherProgram").
class ProgramText {
    Q_DECLARE_TR_FUNCTIONS(TeacherProgram)
};

// Made once the translators are installed.
struct TeacherOptions {
    QCommandLineOption tickets{QStringLiteral("tickets"),
                               ProgramText::tr("открыть программу на билетах, список билетов в фокусе")};
};

void describeCommandLine(CommandLine& commandLine, const TeacherOptions& options)
{
    QCommandLineParser& parser = commandLine.parser();
    parser.setApplicationDescription(ProgramText::tr(
        "Программа учителя викторины «Дорвела». Показывает папку результатов\n"
        "ПАПКА (по умолчанию выбранную в прошлый раз, а при первом запуске ту, в\n"
        "которую пишет результаты викторина на этом компьютере): задания по доле\n"
        "неверных ответов, учеников, чем кончились билеты и сами записи, с отбором\n"
        "по датам, компьютеру, ученику и билету. Вопросы и рисунки заданий берутся\n"
        "из файлов билетов рядом с программой с паролем из настройки\n"
        "TicketDatabasePassword. Часть «Билеты» показывает билеты программы и\n"
        "билеты папки из настройки TicketFolder; в этой папке учитель создаёт,\n"
        "копирует, правит и удаляет свои билеты."));
    parser.addOption(options.tickets);
    parser.addPositionalArgument(QStringLiteral("folder"), ProgramText::tr("папка результатов"),
                                 ProgramText::tr("[ПАПКА]"));
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = CommandLine::answerWithoutDisplay(
            argc, argv, QStringLiteral("dorvela-teacher"), [] { installTeacherTranslations(QLocale()); },
            [](CommandLine& commandLine) { describeCommandLine(commandLine, TeacherOptions()); }))
        return *answered;

    NoDisplayAnswer noDisplay("dorvela-teacher");
    QApplication app(argc, argv);
    noDisplay.displayFound();
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("DorvelaTeacher"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.velmora.dorvela.teacher"));
    installTeacherTranslations(QLocale());
    CommandLine commandLine(QStringLiteral("dorvela-teacher"));
    const TeacherOptions options;
    describeCommandLine(commandLine, options);
    if (const std::optional<int> answered = commandLine.process(QCoreApplication::arguments()))
        return *answered;
    const QStringList args = commandLine.parser().positionalArguments();
    if (args.size() > 1)
        return commandLine.wrongUsage(ProgramText::tr("укажите одну папку результатов"));
    const bool ticketsFirst = commandLine.parser().isSet(options.tickets);
    // The quiz's settings: this program only reads them, but for the
    // TicketDatabase setting, which follows a ticket the teacher renames.
    Settings settings = Settings::standard();
    TeacherWindow window(TaskCatalog(QCoreApplication::applicationDirPath(), settings.ticketDatabasePassword()),
                         args.value(0), quizResultsFolder(settings));
    const QString appFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    auto* tickets = new TicketEditor(
        appFolder,
        ticketFolderOf(settings.ticketFolder(), QDir::homePath(),
                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
        settings.ticketDatabasePassword());
    tickets->setSettings(&settings);
    addHelpMenu(window);
    window.addTickets(tickets);
    window.show();
    if (ticketsFirst) {
        window.parts()->setCurrentWidget(tickets);
        tickets->focusList();
    }
    return app.exec();
}
