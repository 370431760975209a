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

#include <QGuiApplication>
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
    // The text is translated at the moment of the call, so the translators must be installed
    // before this runs.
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
        "      questions, pictures and right answers, and the pupils' table. Every\n"
        "      page ends with its number and the time the report was made; a task\n"
        "      is kept on one page, and the table repeats its header on each. The\n"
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

// Returns the exit code for the caller to pass on, so a check can end with "return usage(...)". It
// goes through gCommandLine, which main sets before any command runs.
int usage(const QString& why)
{
    return gCommandLine->wrongUsage(why);
}

// Messages can quote folder names and what was found in the journals, so the text passes through
// terminalText before it is shown.
void warn(const QString& text)
{
    gCommandLine->warn(terminalText(text));
}

// Takes ready UTF-8 bytes and writes them by length, so the text needs no closing zero and the CSV
// goes out byte for byte.
void print(const QByteArray& utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

std::optional<QDate> dateArg(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The length test demands exactly YYYY-MM-DD: 2024-05-01T09:30 has 16 characters and is
    // refused even if Qt reads a date from its start. A day that does not exist, such as
    // 2024-02-30, fails the validity test.
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return date;
}

// The quiz's application folder, whose ticket files name the tasks: the
// build folder above the tools' folder, or the installed one beside bin/.
QString applicationFolder()
{
    const QDir tools = QFileInfo(QFile::decodeName(executablePathBytes())).dir();
    // The first candidate that holds Tickets.dbs wins, so a tool run from a build tree takes the
    // files of that build before installed ones.
    for (const QString& candidate : {tools.filePath(QStringLiteral("..")),
                                     tools.filePath(QStringLiteral("../") + QLatin1String(DORVELA_INSTALL_APPDIR))}) {
        if (QFileInfo(candidate + QStringLiteral("/Tickets.dbs")).exists())
            return QDir::cleanPath(candidate);
    }
    // With Tickets.dbs in neither place the installed path is returned all the same, so the caller
    // gets a path that may not exist.
    return QDir::cleanPath(tools.filePath(QStringLiteral("../") + QLatin1String(DORVELA_INSTALL_APPDIR)));
}

// The tool's options: the filters, then those of report.
struct Options {
    // makeOptions fills these members by position and they all have one type, so a changed order
    // here would compile and silently swap the meaning of options.
    QCommandLineOption from, to, computer, account, ticket;
    QCommandLineOption output, title, tickets;
};

// The option texts are translated while the options are made, so this too must wait for the
// translators.
Options makeOptions()
{
    return {
        QCommandLineOption(QStringLiteral("from"), ResultsText::tr("records of that day and later"),
                           ResultsText::tr("YYYY-MM-DD")),
        QCommandLineOption(QStringLiteral("to"), ResultsText::tr("records of that day and earlier"),
                           ResultsText::tr("YYYY-MM-DD")),
        QCommandLineOption(QStringLiteral("computer"), ResultsText::tr("records of that computer"),
                           ResultsText::tr("name")),
        QCommandLineOption(QStringLiteral("account"), ResultsText::tr("records of that user account"),
                           ResultsText::tr("name")),
        QCommandLineOption(QStringLiteral("ticket"),
                           ResultsText::tr("records of that ticket file (Tickets.dbs, ...)"),
                           ResultsText::tr("file")),
        QCommandLineOption(QStringLiteral("o"), ResultsText::tr("report: the PDF file to write"),
                           ResultsText::tr("file")),
        QCommandLineOption(QStringLiteral("title"),
                           ResultsText::tr("report: the class named in its header (by default the "
                                           "folder's name)"),
                           ResultsText::tr("text")),
        QCommandLineOption(QStringLiteral("tickets"),
                           ResultsText::tr("report: the folder of the ticket files (by default the "
                                           "quiz's application folder)"),
                           ResultsText::tr("folder")),
    };
}

// The parser looks options up by name, so it can be given copies here while the later isSet and
// value calls use the members of Options.
void describeCommandLine(QCommandLineParser& parser, const Options& o)
{
    parser.setApplicationDescription(description());
    for (const QCommandLineOption& option :
         {o.from, o.to, o.computer, o.account, o.ticket, o.output, o.title, o.tickets})
        parser.addOption(option);
    // Positional arguments are declared for the help text only. The parser does not check their
    // number or values; runCommand does.
    parser.addPositionalArgument(QStringLiteral("command"),
                                 ResultsText::tr("summary, list, export, report or init"),
                                 ResultsText::tr("command"));
    parser.addPositionalArgument(QStringLiteral("FOLDER"), ResultsText::tr("the results folder"),
                                 ResultsText::tr("FOLDER"));
}

// The report is painted, with fonts and pictures: it wants a GUI
// application (no window is ever shown).
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool report)
{
    // argc comes in by reference because Qt's application classes keep that reference as long as
    // they live; it must be the one from main, not a local copy.
    if (report) {
        // The platform is chosen while QGuiApplication is constructed, so the variable must be set
        // before that. With "offscreen" a report can be made without a display, and a value set by
        // the user is overridden.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Of the two texts one is used: done is printed on success, why becomes the warning that goes with
// exit code 1.
int initFolder(const QString& folder)
{
    QString done;
    QString why;
    if (!initResultsFolder(folder, done, why)) {
        warn(why);
        return 1;
    }
    print(terminalText(done).toUtf8() + '\n');
    return 0;
}

// Fills the filter from its options; the exit code when one is wrong.
std::optional<int> readFilter(const QCommandLineParser& parser, const Options& o, RecordFilter& filter)
{
    // The loop goes over the addresses of the two members, which lets the comparison below tell
    // --from from --to and pick the field to fill.
    for (const QCommandLineOption* option : {&o.from, &o.to}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        const std::optional<QDate> date = dateArg(value);
        // Both texts go into one arg call, so a mistyped value that itself contains %1 or %2 is
        // shown as typed and not filled in again.
        if (!date)
            return usage(ResultsText::tr("%1: not a date YYYY-MM-DD: %2")
                             .arg(QStringLiteral("--") + option->names().constFirst(), value));
        (option == &o.from ? filter.from : filter.to) = date;
    }
    if (parser.isSet(o.computer))
        filter.computer = parser.value(o.computer);
    if (parser.isSet(o.account))
        filter.account = parser.value(o.account);
    if (parser.isSet(o.ticket))
        filter.ticket = parser.value(o.ticket);
    // No value means that the filter is ready and the command may go on.
    return std::nullopt;
}

// Writes the PDF report of the records; false when it cannot.
bool writeReport(const QCommandLineParser& parser, const Options& o, const QString& folder,
                 const QList<TicketRecord>& records, const RecordFilter& filter)
{
    TaskCatalog catalog(parser.isSet(o.tickets) ? parser.value(o.tickets) : applicationFolder(),
                        Settings::standard().ticketDatabasePassword());
    // cleanPath drops a trailing slash. Without it fileName() would be empty for a folder given as
    // "class7/", and the report would have no heading; with it the heading is "class7".
    const QString heading = parser.isSet(o.title) ? parser.value(o.title)
                                                  : QFileInfo(QDir::cleanPath(folder)).fileName();
    QString why;
    // The records arrive already filtered; the filter goes along as a separate argument. The
    // output path is not empty here, because runCommand has checked it.
    if (!PrintedReport(heading, records, filter, catalog).writePdf(parser.value(o.output), why)) {
        warn(why);
        return false;
    }
    return true;
}

// The last branch stands for export. That holds because runCommand refuses unknown names and sends
// report elsewhere, so a new command needs its own branch here as well as a place in that check.
// csvText already returns bytes and needs no conversion.
void printRecords(const QString& command, const QList<TicketRecord>& records)
{
    if (command == QStringLiteral("summary"))
        print(summaryText(records).toUtf8());
    else if (command == QStringLiteral("list"))
        print(listText(records).toUtf8());
    else
        print(csvText(records));
}

// Runs the command the arguments name; report tells whether the program
// was started as "report" (and made its application for it).
int runCommand(const QCommandLineParser& parser, const Options& o, bool report)
{
    // All checks of the command line come before the folder is read, so wrong usage ends without a
    // warning about the journals and without output.
    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(ResultsText::tr("give a command"));
    const QString command = args.takeFirst();
    const bool filterGiven = parser.isSet(o.from) || parser.isSet(o.to) || parser.isSet(o.computer)
                          || parser.isSet(o.account) || parser.isSet(o.ticket);
    const bool reportOptions = parser.isSet(o.output) || parser.isSet(o.title) || parser.isSet(o.tickets);
    // init is handled first because it takes neither filters nor report options, and because its
    // folder need not be a results folder yet. Any such option is refused instead of being
    // ignored.
    if (command == QStringLiteral("init")) {
        if (args.size() != 1 || filterGiven || reportOptions)
            return usage(ResultsText::tr("init: give one folder"));
        return initFolder(args.first());
    }
    // report is not among the names compared: the flag from main stands for it. The word therefore
    // counts only as the very first argument; after an option it ends here as an unknown command.
    if (command != QStringLiteral("summary") && command != QStringLiteral("list") && command != QStringLiteral("export")
        && !report)
        return usage(ResultsText::tr("unknown command"));
    RecordFilter filter;
    if (const std::optional<int> wrong = readFilter(parser, o, filter))
        return *wrong;
    if (args.size() != 1)
        return usage(ResultsText::tr("give one results folder"));
    // value() is empty both when -o is missing and when its text is empty, so one test covers the
    // two cases.
    if (report && parser.value(o.output).isEmpty())
        return usage(ResultsText::tr("report: give the PDF file to write with -o FILE"));
    if (!report && reportOptions)
        return usage(ResultsText::tr("-o, --title and --tickets are options of report"));

    const QString folder = args.first();
    const ResultsRead read = readResultsFolder(folder);
    // Warnings, notes and errors are reported before the command prints anything, and through warn
    // rather than print, which keeps them out of an exported CSV.
    for (const QString& w : read.warnings)
        warn(w);
    for (const QString& n : read.notes)
        warn(n);
    for (const QString& e : read.errors)
        warn(e);
    // The command gives up only when there were errors and nothing at all was read. The test looks
    // at the records before filtering, so a filter that matches nothing still runs the command, on
    // an empty list.
    if (!read.errors.isEmpty() && read.records.isEmpty())
        return 1;

    const QList<TicketRecord> records = filtered(read.records, filter);
    if (report) {
        if (!writeReport(parser, o, folder, records, filter))
            return 1;
    } else {
        printRecords(command, records);
    }
    // Errors beside usable records do not stop the output, but they still show in the exit code:
    // with one of four files unreadable, the records of the other three are printed and the result
    // is 1.
    return read.errors.isEmpty() ? 0 : 1;
}

} // namespace

// The order of the steps matters: the application object comes first, then the translators, then
// the command line and options whose texts they translate. Only after parsing does runCommand read
// the arguments.
int main(int argc, char** argv)
{
    // Read straight from argv, because the kind of application must be known before there is a
    // parser, and the parser works on the arguments of an application that already exists.
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv, report);
    // Messages in the user's language: Russian under a Russian locale,
    // English otherwise.
    installProgramTranslations(QStringLiteral("dorvela-results"), QLocale());
    CommandLine commandLine(QStringLiteral("dorvela-results"));
    // Points at a local of main, which outlives each call that uses it. It must be set before
    // process and runCommand, since usage and warn follow the pointer without a test.
    gCommandLine = &commandLine;
    const Options options = makeOptions();
    describeCommandLine(commandLine.parser(), options);
    // A value means that the run is over and gives its exit code; otherwise the parser now holds
    // the arguments for runCommand.
    if (const std::optional<int> answered = commandLine.process(QCoreApplication::arguments()))
        return *answered;
    return runCommand(commandLine.parser(), options, report);
}
