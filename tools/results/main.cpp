// results: the teacher's tool for the quiz's results journal.
//
//   results summary FOLDER [filters]
//   results list FOLDER [filters]
//   results export FOLDER [filters]
//   results init FOLDER
//
// FOLDER holds one journal file a computer (<computer>.jsonl) or a
// computer and account (<computer>.<account>.jsonl).
#include "toolkit/CommandLine.h"

#include "tools/results/PrintedReport.h"
#include "tools/results/ResultsFolder.h"
#include "tools/results/ResultsReport.h"
#include "tools/results/ResultsText.h"
#include "tools/results/TaskCatalog.h"
#include "sound/SoundSettingsStore.h"
#include "toolkit/AppFolder.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace dorvela;

namespace {

// The help text, translated at run time (a literal of its own for the
// translation tools).
constexpr const char* kUsage = QT_TRANSLATE_NOOP("results",
    "Usage:\n"
    "  results summary FOLDER [filters]\n"
    "      Prints the number of records and how the tickets ended, the\n"
    "      tickets finished, the average score of the tickets that ended\n"
    "      (all answered or out of time), the tasks by share of wrong\n"
    "      answers and the variants most often chosen wrongly.\n"
    "  results list FOLDER [filters]\n"
    "      Prints one line a record, oldest first: date, time, computer,\n"
    "      account, ticket file, how it ended, right, wrong, time spent.\n"
    "  results export FOLDER [filters]\n"
    "      Writes every record as CSV to standard output (UTF-8 with a byte\n"
    "      order mark, so that spreadsheet programs keep Cyrillic), with the\n"
    "      chosen and the right variant of each task. A name that begins\n"
    "      with = + - @ gets a leading ' so that it stays text.\n"
    "  results report FOLDER -o FILE.pdf [--title TEXT] [--tickets APPFOLDER] [filters]\n"
    "      Writes a printable report in Russian as PDF (A4): a header with the\n"
    "      class (TEXT; by default the folder's name) and the dates, the chart\n"
    "      of the tasks by share of wrong answers, the hardest tasks with their\n"
    "      questions, pictures and right answers, and the pupils' table. The\n"
    "      tasks are read from the ticket files of APPFOLDER (by default the\n"
    "      quiz's application folder) with the TicketDatabasePassword setting.\n"
    "  results init FOLDER\n"
    "      Makes FOLDER (when missing) a results folder: writes the marker\n"
    "      file .dorvela-results in it. The quiz writes records only to a\n"
    "      folder that has one.\n"
    "  results --help | --version\n"
    "      Shows this text, or the version.\n"
    "Filters:\n"
    "  --from YYYY-MM-DD   records of that day and later\n"
    "  --to YYYY-MM-DD     records of that day and earlier\n"
    "  --computer NAME     records of that computer\n"
    "  --account NAME      records of that user account\n"
    "  --ticket FILE       records of that ticket file (Tickets.dbs, ...)\n"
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
    "(or init fails), 2 on wrong usage.\n");

// Text of the help or a message, translated for the user's locale.
QByteArray translated(const char* text)
{
    // Looks the text up at the time of the call, so it gives the English source until main() has
    // installed the translator. The result is in the terminal's encoding, for the stdio calls.
    return ResultsText::tr(text).toLocal8Bit();
}

// Goes to standard error with status 2, so a script that redirects the output does not take the
// help for a result.
int usage(const QString& why = {})
{
    if (!why.isEmpty())
        std::fprintf(stderr, "results: %s\n", why.toLocal8Bit().constData());
    std::fputs(translated(kUsage).constData(), stderr);
    return 2;
}

// For reasons marked with QT_TRANSLATE_NOOP, which are still untranslated literals here. Reasons
// from parseArgs() are translated already and take the QString overload.
int usage(const char* why)
{
    return usage(ResultsText::tr(why));
}

void warn(const QString& text)
{
    std::fprintf(stderr, "results: %s\n", terminalText(text).toLocal8Bit().constData());
}

// Written by length and not as a format, so a percent sign in a name has no effect. Results are
// UTF-8 whatever the locale, unlike the messages on standard error.
void print(const QByteArray& utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

std::optional<QDate> dateArg(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // Qt's ISO parsing also accepts a date with a time after it, which is longer than ten
    // characters; the length test refuses that.
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return date;
}

// What the report command takes beside the filters.
struct ReportOptions {
    QString output;
    QString title;
    QString tickets;
};

// The folder, the filters and the report's options; false on anything it
// does not know.
bool parseArgs(const QStringList& args, QStringList& files, RecordFilter& filter, ReportOptions& report,
               QString& why)
{
    // An option takes the next argument as its value, whatever it looks like: "--title --from"
    // sets the title to "--from". When an option is given twice, the last value stays. How many
    // folders were given is left for main() to check.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Only "-o" and what begins with "--" are options; another word with a single dash, such
        // as "-x", is taken as a folder name.
        if (!a.startsWith(QStringLiteral("--")) && a != QStringLiteral("-o")) {
            files << a;
            continue;
        }
        // This comes before the name is looked at, so an unknown option at the very end is
        // reported as needing a value.
        if (i + 1 >= args.size()) {
            why = ResultsText::tr("%1 needs a value").arg(a);
            return false;
        }
        const QString value = args.at(++i);
        if (a == QStringLiteral("--from") || a == QStringLiteral("--to")) {
            const std::optional<QDate> date = dateArg(value);
            if (!date) {
                why = ResultsText::tr("%1: not a date YYYY-MM-DD: %2").arg(a, value);
                return false;
            }
            (a == QStringLiteral("--from") ? filter.from : filter.to) = date;
        } else if (a == QStringLiteral("--computer")) {
            filter.computer = value;
        } else if (a == QStringLiteral("--account")) {
            filter.account = value;
        } else if (a == QStringLiteral("--ticket")) {
            filter.ticket = value;
        } else if (a == QStringLiteral("-o")) {
            report.output = value;
        } else if (a == QStringLiteral("--title")) {
            report.title = value;
        } else if (a == QStringLiteral("--tickets")) {
            report.tickets = value;
        } else {
            why = ResultsText::tr("unknown option %1").arg(a);
            return false;
        }
    }
    return true;
}

// The quiz's application folder, whose ticket files name the tasks: the
// build folder above the tools' folder, or the installed one beside bin/.
QString applicationFolder()
{
    const QDir tools = QFileInfo(QFile::decodeName(executablePathBytes())).dir();
    // The build folder is tried first, so a tool run from a build tree uses that tree's tickets
    // even when the quiz is installed. With the tool in /x/build/tools the first candidate is
    // /x/build.
    for (const QString& candidate : {tools.filePath(QStringLiteral("..")),
                                     tools.filePath(QStringLiteral("../") + QLatin1String(DORVELA_INSTALL_APPDIR))}) {
        if (QFileInfo(candidate + QStringLiteral("/Tickets.dbs")).exists())
            return QDir::cleanPath(candidate);
    }
    // With Tickets.dbs in neither place the installed path is still returned. Reading tickets
    // there then fails, and the catalog answers that it knows no such task.
    return QDir::cleanPath(tools.filePath(QStringLiteral("../") + QLatin1String(DORVELA_INSTALL_APPDIR)));
}

} // namespace

// The order matters: the application object comes first, then the translator, then anything that
// prints a translated text. After that the command is checked, the arguments are parsed and the
// folder is read, so wrong usage ends with status 2 before any journal is opened.
int main(int argc, char** argv)
{
    // Messages in the user's language: Russian under a Russian locale,
    // English otherwise. The report's chart is drawn by Qt Charts, which
    // wants a widgets application (no window is ever shown).
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    // The class depends on the command, so the command is looked up in the raw argv before Qt has
    // seen it. The pointer keeps the application alive until main() returns.
    std::unique_ptr<QCoreApplication> app;
    if (report) {
        // Must be set before the QApplication is made, because its constructor loads the platform
        // plugin. It lets the report run without a display and replaces a value the user has set.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Qt keeps only a pointer to an installed translator, so this object must live as long as
    // texts are looked up. When no translation loads, the English source texts are used.
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("dorvela-results"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&translator);

    // Answered before the arguments are parsed, so asking for the help or the version needs no
    // command or folder.
    const CommandLineRequest request = commandLineRequestOf(argc, argv);
    if (request != CommandLineRequest::None)
        return answerCommandLineRequest(request, programName(argv[0]), translated(kUsage).constData());

    // decodeName() is the counterpart of the encoding Qt applies when it opens a file, so folder
    // names with letters beyond ASCII reach the same folder again.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QStringLiteral("init")) {
        // init is handled apart because it takes no filters: anything but a single folder name is
        // wrong usage.
        if (args.size() != 1 || args.first().startsWith(QStringLiteral("--")))
            return usage(QT_TRANSLATE_NOOP("results", "init: give one folder"));
        QString done;
        QString why;
        if (!initResultsFolder(args.first(), done, why)) {
            warn(why);
            return 1;
        }
        print(terminalText(done).toUtf8() + '\n');
        return 0;
    }
    // The flag report stands for the fourth command; it was set from the same word of argv above.
    if (command != QStringLiteral("summary") && command != QStringLiteral("list") && command != QStringLiteral("export")
        && !report)
        return usage(QT_TRANSLATE_NOOP("results", "unknown command"));
    QStringList files;
    RecordFilter filter;
    ReportOptions options;
    QString why;
    if (!parseArgs(args, files, filter, options, why))
        return usage(why);
    if (files.size() != 1)
        return usage(QT_TRANSLATE_NOOP("results", "give one results folder"));
    if (report && options.output.isEmpty())
        return usage(QT_TRANSLATE_NOOP("results", "report: give the PDF file to write with -o FILE"));
    // Refused rather than ignored for the other commands. An option given with an empty value, as
    // in --title "", counts as not given.
    if (!report && (!options.output.isEmpty() || !options.title.isEmpty() || !options.tickets.isEmpty()))
        return usage(QT_TRANSLATE_NOOP("results", "-o, --title and --tickets are options of report"));

    // Warnings and errors go to standard error before any result is printed, so a redirected CSV
    // holds nothing but the records.
    const ResultsRead read = readResultsFolder(files.first());
    for (const QString& w : read.warnings)
        warn(w);
    for (const QString& e : read.errors)
        warn(e);
    // Stops only when nothing at all could be read. If some files failed and others gave records,
    // the result is still made from those and the exit status at the end is 1. An empty folder
    // without errors goes on and gives an empty result.
    if (!read.errors.isEmpty() && read.records.isEmpty())
        return 1;

    // Filtering comes after the whole folder is read, so the warnings above cover all its files,
    // whatever the filters.
    const QList<TicketRecord> records = filtered(read.records, filter);
    if (report) {
        TaskCatalog catalog(options.tickets.isEmpty() ? applicationFolder() : options.tickets,
                            readTicketDatabasePassword());
        // cleanPath() drops a trailing slash, after which fileName() would be empty:
        // "marks/class7/" gives the title "class7".
        const QString title = options.title.isEmpty() ? QFileInfo(QDir::cleanPath(files.first())).fileName()
                                                       : options.title;
        if (!PrintedReport(title, records, filter, catalog).writePdf(options.output, why)) {
            warn(why);
            return 1;
        }
        // The PDF is written by now; status 1 tells that some of the journals are not in it.
        return read.errors.isEmpty() ? 0 : 1;
    }
    // Three commands are left here, so the last branch is export. csvText() gives bytes that are
    // encoded already, while the other two give text to encode.
    if (command == QStringLiteral("summary"))
        print(summaryText(records).toUtf8());
    else if (command == QStringLiteral("list"))
        print(listText(records).toUtf8());
    else
        print(csvText(records));
    return read.errors.isEmpty() ? 0 : 1;
}
