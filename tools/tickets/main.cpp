// tickets: the ticket maker's tool for the ticket file Tickets.dbs.
//
//   tickets build <source.txt> <Tickets.dbs> [--password <text>] [--force]
//   tickets check <Tickets.dbs> [--pictures <folder>] [--password <text>]
//   tickets dump <Tickets.dbs> [--password <text>]
//   tickets print <Tickets.dbs> -o <file.pdf> [--pictures <folder>] [--password <text>]
//
// The password is never printed. Messages and the help name the installed
// command, dorvela-tickets, and speak the user's language.
#include "toolkit/CommandLine.h"
#include "toolkit/Translations.h"

#include "tickets/TicketCheck.h"
#include "tickets/TicketSource.h"
#include "tickets/TicketWorksheet.h"
#include "tickets/TicketWriter.h"
#include "tickets/TicketsText.h"
#include "tickets/TierPictures.h"

#include "quiz/TicketFile.h"
#include "quiz/TicketPreview.h"
#include "settings/TicketPassword.h"
#include "toolkit/Fonts.h"
#include "toolkit/ScreenLayout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

#include <cstdio>

using namespace dorvela;

namespace {

// What --help says beside the options (the commands, named as installed).
QString description()
{
    // tr looks the text up when it is called, so this must run after the translators are
    // installed, as it does through TicketsOptions::describe.
    return TicketsText::tr(
        "Makes, checks and prints the quiz's ticket files (Tickets.dbs).\n"
        "Commands:\n"
        "  dorvela-tickets build <source.txt> <Tickets.dbs> [--password <text>] [--force]\n"
        "                [--no-screen-check]\n"
        "      Makes a ticket file from a UTF-8 ticket source: one block a task,\n"
        "      a heading [No] and lines \"column = value\" for QText, Graph,\n"
        "      VarGraph, VarText_1 to VarText_5, RightAnswer and, if wanted,\n"
        "      Explanation, VarDescr_1 to VarDescr_5 (what each picture variant\n"
        "      shows, for a screen reader), GraphDescr (what the question's\n"
        "      picture shows, in words) and AnswerGraph (the pictures drawn over\n"
        "      the question's picture after the answer, one a variant, separated\n"
        "      by \";\"). Graph, VarGraph and (with VarGraph)\n"
        "      VarText_n may name\n"
        "      a PNG, JPEG or SVG file beside the source (Graph = pictures/a.png);\n"
        "      VarGraph may name five, one a variant, separated by \";\". The file\n"
        "      is made at the size of every screen tier and carried in the ticket\n"
        "      file: fitted whole, or with \" | crop\" after the name cut to fill.\n"
        "      Refuses a RightAnswer that is not one of the variants and an\n"
        "      existing <Tickets.dbs> unless --force is given; warns of every text\n"
        "      the quiz would cut short. The file appears only when it is complete.\n"
        "  dorvela-tickets check <Tickets.dbs> [--pictures <folder>] [--password <text>]\n"
        "                [--no-screen-check]\n"
        "      Checks a ticket file: at least ten tasks; in each of the first ten\n"
        "      a question, a question picture, two to five text variants filled\n"
        "      from VarText_1 or a picture of five graphic variants, and a\n"
        "      RightAnswer among the variants; every text shown whole by the quiz's\n"
        "      ticket screen at every screen tier, and none over 300 characters\n"
        "      (the quiz cuts longer ones); every picture a task names is a bare\n"
        "      file name of at most 255 bytes and is carried by the ticket file or\n"
        "      loads with \".BPF\" from FORM.A/ to FORM.G/ under <folder>\n"
        "      (default: the ticket file's folder), at the size the ticket screen\n"
        "      is laid out for there: a question picture and a picture of one\n"
        "      variant 500x250, a picture of the five variants 500x160 at\n"
        "      800x600, scaled with the screen (the README lists every size).\n"
        "      Prints each problem, naming the file and the size it should have.\n"
        "      The texts are looked at on the screen (a few seconds) once nothing\n"
        "      else is wrong; --no-screen-check leaves that out, here and in build.\n"
        "  dorvela-tickets dump <Tickets.dbs> [--password <text>]\n"
        "      Prints the tasks in the order of No, in the source format.\n"
        "  dorvela-tickets print <Tickets.dbs> -o <file.pdf> [--pictures <folder>]\n"
        "                [--password <text>]\n"
        "      Writes the ticket as a worksheet for pupils, a PDF file in Russian on\n"
        "      A4: each of the first ten tasks with its question, its picture, its\n"
        "      variants (lines of text, or the picture of the five variants with\n"
        "      their numbers) and a numbered line for the answer, a task never split\n"
        "      over two pages; then, from a page of its own, the answer key with\n"
        "      the explanations; page numbers on every page. The pictures the\n"
        "      ticket file does not carry come from FORM.A/ to FORM.G/ under\n"
        "      <folder> (default: the ticket file's folder, then the quiz's).\n"
        "The password defaults to the program's default ticket password. A ticket\n"
        "made with another one needs it in the quiz's settings file\n"
        "~/.config/Velmora/Dorvela.conf, section [General], as written here:\n"
        "  TicketDatabasePassword=a,b;c    (the text after '=', commas and\n"
        "                                   semicolons included, edge spaces not)\n"
        "  TicketDatabasePassword=\"  a b \"  (in double quotes exactly, edge spaces\n"
        "                                   included; \\\" for a quote, \\\\ for a backslash)\n"
        "Exit status: 0 on success, 1 when the file or its content fails, 2 on wrong usage.");
}

void print(const QByteArray& utf8)
{
    // The length is passed along, so the bytes go out unchanged and a null byte would not end them
    // early. No newline is added.
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

// The tool's command line, made once the translators are installed.
CommandLine* gCommandLine = nullptr;

int fail(const QString& text)
{
    // Needs gCommandLine, which main sets before it runs a command. The result is the exit status,
    // so a command can end with "return fail(...)"; callers with more to report ignore it.
    gCommandLine->warn(text);
    return 1;
}

// "dorvela-tickets: text" on standard output.
void say(const QString& text)
{
    // Messages are converted to the encoding of the user's locale, unlike the tasks that dump
    // prints, which stay UTF-8.
    print((gCommandLine->command() + QStringLiteral(": ") + text + u'\n').toLocal8Bit());
}

// What main takes from the command line for the four commands; files holds the names left once the
// command itself is removed. main checks their number first, so the commands index files without
// testing it.
struct Args {
    QStringList files;
    QString password = BuiltInTicketPassword;
    QString pictures;
    // Kept apart from the folder itself, because a command that gets no --pictures works out its
    // own default.
    bool picturesGiven = false;
    bool force = false;
    bool screenCheck = true;
    QString output;
};

// The tasks of a ticket file, in the order of No, and the pictures it
// carries for each tier when asked for.
bool readTicket(const QString& path, const QString& password, QList<Task>& tasks,
                std::array<TicketPictures, LayoutTierCount>* carried = nullptr)
{
    // Opens, queries and converts in turn, and each failure prints its own message, so a caller
    // only has to return 1 when this gives false.
    TicketFile file;
    QString error;
    if (!file.open(path, password, &error)) {
        fail(TicketsText::tr("%1: cannot open: %2").arg(path, error));
        return false;
    }
    const std::optional<TicketTable> table = file.query(ticketQueryLines(), &error);
    if (!table) {
        fail(TicketsText::tr("%1: the ticket query fails: %2").arg(path, error));
        return false;
    }
    if (!tasksOfTable(*table, tasks, error)) {
        fail(QStringLiteral("%1: %2").arg(path, error));
        return false;
    }
    // Without carried the loop ends before its first round, which spares dump the reading of
    // pictures. Otherwise the index in the array is the number of the tier.
    for (size_t tier = 0; carried && tier < carried->size(); ++tier) {
        std::optional<TicketPictures> pictures = file.pictures(ticketPictureTier(int(tier)), &error);
        if (!pictures) {
            fail(TicketsText::tr("%1: its pictures cannot be read: %2").arg(path, error));
            return false;
        }
        (*carried)[tier] = std::move(*pictures);
    }
    return true;
}

// The quiz's folder, whose pictures and font lay the ticket screen out:
// the package's application folder when installed, the build tree beside
// the tool otherwise; empty when neither holds the screen's pictures.
QString quizFolder()
{
    const QDir tool(QCoreApplication::applicationDirPath());
    // The installed place is tried first: a tool in /usr/bin looks in /usr/lib/dorvela and then in
    // /usr.
    for (const QString& candidate : {tool.filePath(QStringLiteral("../lib/dorvela")), tool.filePath(QStringLiteral(".."))}) {
        const QString folder = QDir(candidate).absolutePath() + QLatin1Char('/');
        // One picture of the screen stands for the whole folder. The path returned ends with a
        // slash, so names can be appended directly.
        if (QFileInfo(folder + QStringLiteral("FORM.A/DUMMY.BPF")).isFile())
            return folder;
    }
    return {};
}

// The texts the quiz would cut short; with no quiz beside the tool, one
// note says they were not looked at.
QStringList textsCutOnScreen(const QList<Task>& tasks)
{
    const QString folder = quizFolder();
    if (folder.isEmpty()) {
        // A note and an empty list, so a tool without the quiz beside it can still build and
        // check; nothing counts as a problem merely because it could not be looked at.
        say(TicketsText::tr("note: the quiz's screen pictures are not found beside the tool; the texts are not "
                             "checked on the screen"));
        return {};
    }
    // The font has to be in place before the texts are measured, since where lines break and what
    // fits depend on it.
    installReadingFont(folder);
    TicketPreview preview(folder);
    return textFitProblems(tasks, preview);
}

// Runs in stages that share one list of errors: the source is parsed, the answers are checked,
// then the target and the picture files are looked at. The target is written only if that list is
// still empty.
int build(const Args& a)
{
    const QString target = a.files.at(1);
    QFile source(a.files.at(0));
    if (!source.open(QIODevice::ReadOnly))
        return fail(TicketsText::tr("%1: cannot read: %2").arg(source.fileName(), source.errorString()));
    QStringList errors;
    QList<Task> tasks = parseTicketSource(source.readAll(), errors);
    // A source that is empty or holds only comments parses without an error, so it is refused
    // here.
    if (tasks.isEmpty() && errors.isEmpty())
        errors << TicketsText::tr("no tasks");
    for (const Task& t : std::as_const(tasks)) {
        // Runs even when parsing found errors, so that the author of the source sees both kinds at
        // once.
        if (const QString p = rightAnswerProblem(t); !p.isEmpty())
            errors << TicketsText::tr("line %1: task [%2]: %3").arg(t.sourceLine).arg(t.no).arg(p);
    }
    if (errors.isEmpty() && !a.force && QFileInfo::exists(target))
        errors << TicketsText::tr("%1 exists; --force replaces it").arg(target);
    QList<CarriedPicture> pictures;
    // The folder handed over is that of the source, not the current one, so picture names are
    // resolved beside the source wherever the tool is started. Skipped after earlier errors; its
    // own errors are caught by the test just below.
    if (errors.isEmpty())
        takePictureFiles(tasks, QFileInfo(source).absolutePath(), pictures, errors);
    if (!errors.isEmpty()) {
        // fail's result is ignored here so that every error is printed before the command ends
        // with 1.
        for (const QString& e : errors)
            fail(QStringLiteral("%1: %2").arg(source.fileName(), e));
        return 1;
    }
    // In build a text that would be cut is only a warning: the file is still written and the
    // status stays 0. With --no-screen-check the list is empty and the quiz's folder is not even
    // looked for.
    for (const QString& w : a.screenCheck ? textsCutOnScreen(tasks) : QStringList())
        say(TicketsText::tr("%1: warning: %2").arg(source.fileName(), w));
    QString error;
    if (!writeTicketFile(target, a.password, tasks, error, pictures))
        return fail(QStringLiteral("%1: %2").arg(target, error));
    // The values go to a single arg call, which fills all places at once. With chained calls a
    // "%2" inside the file's name would be taken for a place to fill.
    say(pictures.isEmpty() ? TicketsText::tr("%1: %2 tasks").arg(target, QString::number(tasks.size()))
                           : TicketsText::tr("%1: %2 tasks, %3 pictures carried")
                                 .arg(target, QString::number(tasks.size()), QString::number(pictures.size())));
    return 0;
}

int check(const Args& a)
{
    const QString path = a.files.at(0);
    QList<Task> tasks;
    std::array<TicketPictures, LayoutTierCount> carried;
    if (!readTicket(path, a.password, tasks, &carried))
        return 1;
    // Without --pictures the tier folders are looked for beside the ticket file, not in the
    // current folder.
    const QString root = a.picturesGiven ? a.pictures : QFileInfo(path).absolutePath();
    QStringList notes;
    QStringList problems = checkTicket(tasks, root, &notes, &carried);
    // The screen check is slow, so it runs only when nothing else is wrong. Unlike in build, a
    // text that would be cut counts as a problem here and makes the command fail.
    if (problems.isEmpty() && a.screenCheck)
        problems = textsCutOnScreen(tasks);
    // Notes go to standard output and leave the exit status alone; only problems lead to 1.
    for (const QString& n : notes)
        say(TicketsText::tr("%1: note: %2").arg(path, n));
    for (const QString& p : problems)
        fail(QStringLiteral("%1: %2").arg(path, p));
    if (!problems.isEmpty())
        return 1;
    say(tasks.size() > 10 ? TicketsText::tr("%1: OK, %2 tasks (tasks after the tenth are never shown)")
                                .arg(path, QString::number(tasks.size()))
                          : TicketsText::tr("%1: OK, %2 tasks").arg(path, QString::number(tasks.size())));
    return 0;
}

int dump(const Args& a)
{
    QList<Task> tasks;
    if (!readTicket(a.files.at(0), a.password, tasks))
        return 1;
    // No locale conversion: the source format is UTF-8, so the output saved to a file keeps the
    // encoding that build reads.
    print(formatTicketSource(tasks));
    return 0;
}

// Reads the ticket with its pictures, notes the pictures that cannot be found, then draws the PDF.
// A missing picture does not stop the worksheet; a failure to read, draw or write does.
int printWorksheet(const Args& a)
{
    const QString path = a.files.at(0);
    Ticket ticket;
    std::array<TicketPictures, LayoutTierCount> carried;
    if (!readTicket(path, a.password, ticket.tasks, &carried))
        return 1;
    ticket.file = QFileInfo(path).fileName();
    // The worksheet uses the pictures of one tier only. They are moved out of the array, so that
    // entry of carried must not be used afterwards.
    ticket.pictures = std::make_shared<TicketPictures>(std::move(carried[size_t(TicketWorksheet::PictureTier)]));
    // A folder given with --pictures stands alone. Otherwise the ticket file's folder comes before
    // the quiz's, which is left out when it is not found.
    QStringList folders;
    if (a.picturesGiven) {
        folders << a.pictures;
    } else {
        folders << QFileInfo(path).absolutePath();
        if (const QString quiz = quizFolder(); !quiz.isEmpty())
            folders << quiz;
    }
    const TicketWorksheet worksheet(QFileInfo(path).completeBaseName(), ticket, folders);
    // Both limits are needed: a file may hold fewer tasks than a worksheet shows, or more. The
    // note below counts places from 1, which need not match the task's No.
    for (qsizetype i = 0; i < ticket.tasks.size() && i < Ticket::TaskCount; ++i) {
        const Task task = shownTask(ticket.tasks.at(i));
        for (const QString& name : {task.picture, task.variantPicture})
            if (!name.isEmpty() && worksheet.picture(name).isNull())
                say(TicketsText::tr("%1: note: task %2: picture %3 is not found; it is printed without it")
                        .arg(path)
                        .arg(i + 1)
                        .arg(name));
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so an older PDF of that
    // name survives a failed run.
    QSaveFile out(a.output);
    if (!out.open(QIODevice::WriteOnly))
        return fail(TicketsText::tr("%1: cannot write: %2").arg(a.output, out.errorString()));
    if (!worksheet.writePdf(out)) {
        // Drops what was written so far, so a half-drawn worksheet cannot replace the target.
        out.cancelWriting();
        return fail(TicketsText::tr("%1: the worksheet cannot be drawn").arg(a.output));
    }
    // The target appears only here, and errors of earlier writes come out here as well, so success
    // must not be reported before this.
    if (!out.commit())
        return fail(TicketsText::tr("%1: cannot write: %2").arg(a.output, out.errorString()));
    // Names the number of tasks printed, not the number in the file. The template argument gives
    // both values one type, which std::min needs.
    say(TicketsText::tr("%1: worksheet of %2 tasks").arg(a.output).arg(std::min<qsizetype>(ticket.tasks.size(), Ticket::TaskCount)));
    return 0;
}

// The tool's options and what its --help says of them.
struct TicketsOptions {
    // The texts are translated while the object is constructed, so it has to be made after the
    // translators are installed. That is why main makes one for the early answer to --help and
    // another after its own call of translate.
    QCommandLineOption password{QStringLiteral("password"),
                                TicketsText::tr("the ticket file's password (default: the program's own)"),
                                TicketsText::tr("text")};
    QCommandLineOption pictures{QStringLiteral("pictures"),
                                TicketsText::tr("check, print: the folder of FORM.A/ to FORM.G/ (default: the "
                                                "ticket file's folder)"),
                                TicketsText::tr("folder")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              TicketsText::tr("print: the PDF file to write"), TicketsText::tr("file")};
    // This option and the next name no value, which makes them plain switches; the three above
    // each take one.
    QCommandLineOption force{QStringLiteral("force"), TicketsText::tr("build: replace an existing ticket file")};
    QCommandLineOption noScreenCheck{QStringLiteral("no-screen-check"),
                                     TicketsText::tr("do not look at the texts on the quiz's screen")};

    void describe(CommandLine& commandLine) const
    {
        QCommandLineParser& parser = commandLine.parser();
        parser.setApplicationDescription(description());
        // The parser knows only the options in this list, so a new member has to be added here
        // too, or using it is refused as unknown.
        for (const QCommandLineOption& option : {password, pictures, output, force, noScreenCheck})
            parser.addOption(option);
        parser.addPositionalArgument(QStringLiteral("command"), TicketsText::tr("build, check, dump or print"),
                                     TicketsText::tr("command"));
        parser.addPositionalArgument(QStringLiteral("files"), TicketsText::tr("the ticket source and ticket files"),
                                     TicketsText::tr("files..."));
    }
};

void translate()
{
    // Handed to answerWithoutDisplay as a callback and called again in main once the QApplication
    // exists, because the early answer is given before that object is made.
    installProgramTranslations(QStringLiteral("dorvela-tickets"), QLocale());
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version are answered before the pictures' application
    // object is made.
    if (const std::optional<int> answered = CommandLine::answerWithoutDisplay(
            argc, argv, QStringLiteral("dorvela-tickets"), translate,
            [](CommandLine& commandLine) { TicketsOptions().describe(commandLine); }))
        return *answered;
    // The pictures are drawn and the ticket screen laid out off any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform while this object is constructed, so the variable above has to be
    // set before it.
    QApplication app(argc, argv);
    translate();
    CommandLine commandLine(QStringLiteral("dorvela-tickets"));
    // commandLine lives until main returns, so the pointer stays valid for every command run from
    // here. It must be set before fail or say is first called.
    gCommandLine = &commandLine;
    const TicketsOptions options;
    options.describe(commandLine);
    QCommandLineParser& parser = commandLine.parser();
    // A value means that the command line is already dealt with and is the exit status; without
    // one the work goes on.
    if (const std::optional<int> answered = commandLine.process(QCoreApplication::arguments()))
        return *answered;

    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return commandLine.wrongUsage(TicketsText::tr("give a command"));
    // Removing the command leaves only file names in args, which the count further down relies on.
    const QString command = args.takeFirst();
    Args a;
    a.files = args;
    // The default in Args stays in force unless the option is given.
    if (parser.isSet(options.password))
        a.password = parser.value(options.password);
    a.picturesGiven = parser.isSet(options.pictures);
    a.pictures = parser.value(options.pictures);
    a.force = parser.isSet(options.force);
    a.screenCheck = !parser.isSet(options.noScreenCheck);
    a.output = parser.value(options.output);
    const bool isBuild = command == QStringLiteral("build");
    const bool isCheck = command == QStringLiteral("check");
    const bool isDump = command == QStringLiteral("dump");
    const bool isPrint = command == QStringLiteral("print");
    // Every usage error is found before a command starts, so wrong usage touches no ticket file.
    if (!isBuild && !isCheck && !isDump && !isPrint)
        return commandLine.wrongUsage(TicketsText::tr("unknown command %1").arg(command));
    // An option that has no meaning for the command is refused rather than ignored, so the user is
    // not left to think that it took effect.
    if (a.force && !isBuild)
        return commandLine.wrongUsage(TicketsText::tr("--force is an option of build"));
    if (a.picturesGiven && !isCheck && !isPrint)
        return commandLine.wrongUsage(TicketsText::tr("--pictures is an option of check and print"));
    // One comparison catches both mistakes: print without -o (false against true) and -o with
    // another command (true against false). isPrint then picks the message that fits.
    if (parser.isSet(options.output) != isPrint)
        return commandLine.wrongUsage(isPrint ? TicketsText::tr("print: give the PDF file with -o")
                                              : TicketsText::tr("-o is an option of print"));
    // build takes a source and a target, the others a single ticket file. This is what allows the
    // commands to call files.at(0) and files.at(1) without a test.
    if (a.files.size() != (isBuild ? 2 : 1))
        return commandLine.wrongUsage(TicketsText::tr("%1: wrong number of files").arg(command));
    if (isBuild)
        return build(a);
    if (isCheck)
        return check(a);
    if (isPrint)
        return printWorksheet(a);
    // Only dump is left, since an unknown command was turned away above.
    return dump(a);
}
