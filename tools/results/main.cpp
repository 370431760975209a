// dorvela-results (results in the build): the teacher's tool for the quiz's
// results journal.
//
//   results summary FOLDER [filters]
//   results list FOLDER [filters]
//   results export FOLDER [filters]
//   results init FOLDER
//
// FOLDER holds one journal file a computer (<computer>.jsonl) or a
// computer and account (<computer>.<account>.jsonl).
#include "toolkit/CommandLine.h"
#include "toolkit/Translations.h"

#include "results/PrintedReport.h"
#include "results/ResultsFolder.h"
#include "results/ResultsReport.h"
#include "results/ResultsText.h"
#include "results/TaskCatalog.h"
#include "settings/Settings.h"
#include "toolkit/AppFolder.h"

#include <QApplication>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace dorvela;

namespace {

// What --help says beside the options (the commands, named as installed).
QString description()
{
    return ResultsText::tr(
        "Reads the quiz's results folder.\n"
        "Commands:\n"
        "  dorvela-results summary FOLDER [filters]\n"
        "      Prints the number of records and how the tickets ended, the\n"
        "      tickets finished, the average score of the tickets that ended\n"
        "      (all answered or out of time), the tasks by share of wrong\n"
        "      answers and the variants most often chosen wrongly.\n"
        "  dorvela-results list FOLDER [filters]\n"
        "      Prints one line a record, oldest first: date, time, computer,\n"
        "      account, ticket file, how it ended, right, wrong, time spent.\n"
        "  dorvela-results export FOLDER [filters]\n"
        "      Writes every record as CSV to standard output (UTF-8 with a byte\n"
        "      order mark, so that spreadsheet programs keep Cyrillic), with the\n"
        "      chosen and the right variant of each task. A name that begins\n"
        "      with = + - @ gets a leading ' so that it stays text.\n"
        "  dorvela-results report FOLDER -o FILE.pdf [--title TEXT] [--tickets APPFOLDER] [filters]\n"
        "      Writes a printable report in Russian as PDF (A4): a header with the\n"
        "      class (TEXT; by default the folder's name) and the dates, the chart\n"
        "      of the tasks by share of wrong answers, the hardest tasks with their\n"
        "      questions, pictures and right answers, and the pupils' table. The\n"
        "      tasks are read from the ticket files of APPFOLDER (by default the\n"
        "      quiz's application folder) with the TicketDatabasePassword setting.\n"
        "  dorvela-results init FOLDER\n"
        "      Makes FOLDER (when missing) a results folder: writes the marker\n"
        "      file .dorvela-results in it. The quiz writes records only to a\n"
        "      folder that has one.\n"
        "The filters are the options --from, --to, --computer, --account and --ticket.\n"
        "FOLDER is the quiz's results folder (its ResultsFolder setting, by default\n"
        "~/.local/share/Velmora/Dorvela/results); every *.jsonl file in it is read.\n"
        "A damaged or inconsistent line, a line over 64 KiB, or a last line cut\n"
        "short by an interrupted write, is skipped with a warning on standard\n"
        "error (the first 50, then a count); the other records are kept. A record\n"
        "met twice counts once; an id met twice with other contents is a\n"
        "warning. A *.jsonl that is not a regular file (a link, a pipe, a folder)\n"
        "is not read and is named, as is a folder without its marker file.\n"
        "Control characters of names are shown escaped (\\x1b).\n"
        "Exit status: 0 on success, 1 when the folder or a file cannot be read\n"
        "(or init fails), 2 on wrong usage.");
}

// The tool's command line, made once the translators are installed.
CommandLine* gCommandLine = nullptr;

int usage(const QString& why)
{
    return gCommandLine->wrongUsage(why);
}

void warn(const QString& text)
{
    gCommandLine->warn(terminalText(text));
}

void print(const QByteArray& utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

std::optional<QDate> dateArg(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return date;
}

// The quiz's application folder, whose ticket files name the tasks: the
// build folder above the tools' folder, or the installed one beside bin/.
QString applicationFolder()
{
    const QDir tools = QFileInfo(QFile::decodeName(executablePathBytes())).dir();
    for (const QString& candidate : {tools.filePath(QStringLiteral("..")),
                                     tools.filePath(QStringLiteral("../") + QLatin1String(DORVELA_INSTALL_APPDIR))}) {
        if (QFileInfo(candidate + QStringLiteral("/Tickets.dbs")).exists())
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(tools.filePath(QStringLiteral("../") + QLatin1String(DORVELA_INSTALL_APPDIR)));
}

} // namespace

int main(int argc, char** argv)
{
    // Messages in the user's language: Russian under a Russian locale,
    // English otherwise. The report's chart is drawn by Qt Charts, which
    // wants a widgets application (no window is ever shown).
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (report) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    installProgramTranslations(QStringLiteral("dorvela-results"), QLocale());
    CommandLine commandLine(QStringLiteral("dorvela-results"));
    gCommandLine = &commandLine;
    QCommandLineParser& parser = commandLine.parser();
    parser.setApplicationDescription(description());
    const QCommandLineOption from(QStringLiteral("from"), ResultsText::tr("records of that day and later"),
                                  ResultsText::tr("YYYY-MM-DD"));
    const QCommandLineOption to(QStringLiteral("to"), ResultsText::tr("records of that day and earlier"),
                                ResultsText::tr("YYYY-MM-DD"));
    const QCommandLineOption computer(QStringLiteral("computer"), ResultsText::tr("records of that computer"),
                                      ResultsText::tr("name"));
    const QCommandLineOption account(QStringLiteral("account"), ResultsText::tr("records of that user account"),
                                     ResultsText::tr("name"));
    const QCommandLineOption ticket(QStringLiteral("ticket"),
                                    ResultsText::tr("records of that ticket file (Tickets.dbs, ...)"),
                                    ResultsText::tr("file"));
    const QCommandLineOption output(QStringLiteral("o"), ResultsText::tr("report: the PDF file to write"),
                                    ResultsText::tr("file"));
    const QCommandLineOption title(QStringLiteral("title"),
                                   ResultsText::tr("report: the class named in its header (by default the "
                                                   "folder's name)"),
                                   ResultsText::tr("text"));
    const QCommandLineOption tickets(QStringLiteral("tickets"),
                                     ResultsText::tr("report: the folder of the ticket files (by default the "
                                                     "quiz's application folder)"),
                                     ResultsText::tr("folder"));
    for (const QCommandLineOption& option : {from, to, computer, account, ticket, output, title, tickets})
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 ResultsText::tr("summary, list, export, report or init"),
                                 ResultsText::tr("command"));
    parser.addPositionalArgument(QStringLiteral("FOLDER"), ResultsText::tr("the results folder"),
                                 ResultsText::tr("FOLDER"));
    if (const std::optional<int> answered = commandLine.process(QCoreApplication::arguments()))
        return *answered;

    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(ResultsText::tr("give a command"));
    const QString command = args.takeFirst();
    const bool filterGiven = parser.isSet(from) || parser.isSet(to) || parser.isSet(computer) || parser.isSet(account)
                          || parser.isSet(ticket);
    const bool reportOptions = parser.isSet(output) || parser.isSet(title) || parser.isSet(tickets);
    if (command == QStringLiteral("init")) {
        if (args.size() != 1 || filterGiven || reportOptions)
            return usage(ResultsText::tr("init: give one folder"));
        QString done;
        QString why;
        if (!initResultsFolder(args.first(), done, why)) {
            warn(why);
            return 1;
        }
        print(terminalText(done).toUtf8() + '\n');
        return 0;
    }
    if (command != QStringLiteral("summary") && command != QStringLiteral("list") && command != QStringLiteral("export")
        && !report)
        return usage(ResultsText::tr("unknown command"));
    RecordFilter filter;
    for (const QCommandLineOption* option : {&from, &to}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        const std::optional<QDate> date = dateArg(value);
        if (!date)
            return usage(ResultsText::tr("%1: not a date YYYY-MM-DD: %2")
                             .arg(QStringLiteral("--") + option->names().constFirst(), value));
        (option == &from ? filter.from : filter.to) = date;
    }
    if (parser.isSet(computer))
        filter.computer = parser.value(computer);
    if (parser.isSet(account))
        filter.account = parser.value(account);
    if (parser.isSet(ticket))
        filter.ticket = parser.value(ticket);
    if (args.size() != 1)
        return usage(ResultsText::tr("give one results folder"));
    if (report && parser.value(output).isEmpty())
        return usage(ResultsText::tr("report: give the PDF file to write with -o FILE"));
    if (!report && reportOptions)
        return usage(ResultsText::tr("-o, --title and --tickets are options of report"));

    const QString folder = args.first();
    const ResultsRead read = readResultsFolder(folder);
    for (const QString& w : read.warnings)
        warn(w);
    for (const QString& e : read.errors)
        warn(e);
    if (!read.errors.isEmpty() && read.records.isEmpty())
        return 1;

    const QList<TicketRecord> records = filtered(read.records, filter);
    if (report) {
        TaskCatalog catalog(parser.isSet(tickets) ? parser.value(tickets) : applicationFolder(),
                            Settings::standard().ticketDatabasePassword());
        const QString heading = parser.isSet(title) ? parser.value(title)
                                                    : QFileInfo(QDir::cleanPath(folder)).fileName();
        QString why;
        if (!PrintedReport(heading, records, filter, catalog).writePdf(parser.value(output), why)) {
            warn(why);
            return 1;
        }
        return read.errors.isEmpty() ? 0 : 1;
    }
    if (command == QStringLiteral("summary"))
        print(summaryText(records).toUtf8());
    else if (command == QStringLiteral("list"))
        print(listText(records).toUtf8());
    else
        print(csvText(records));
    return read.errors.isEmpty() ? 0 : 1;
}
