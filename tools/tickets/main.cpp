// tickets: the ticket maker's tool for the ticket file Tickets.dbs.
//
//   tickets build <source.txt> <Tickets.dbs> [--password <text>] [--force]
//   tickets check <Tickets.dbs> [--pictures <folder>] [--password <text>]
//   tickets dump <Tickets.dbs> [--password <text>]
//
// The password is never printed. Messages and the help name the program as
// it was started (dorvela-tickets when installed).
#include "toolkit/CommandLine.h"

#include "TicketCheck.h"
#include "TicketSource.h"
#include "TicketWriter.h"
#include "TierPictures.h"

#include "quiz/TicketFile.h"
#include "quiz/TicketPreview.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <cstdio>

using namespace dorvela;

namespace {

// Each command line starts with two blanks and "tickets", which usageText() relies on to put in
// the name the program was started under.
constexpr const char* kUsage =
    "Usage:\n"
    "  tickets build <source.txt> <Tickets.dbs> [--password <text>] [--force]\n"
    "                [--no-screen-check]\n"
    "      Makes a ticket file from a UTF-8 ticket source: one block a task,\n"
    "      a heading [No] and lines \"column = value\" for QText, Graph,\n"
    "      VarGraph, VarText_1 to VarText_5, RightAnswer and, if wanted,\n"
    "      Explanation, and VarDescr_1 to VarDescr_5 (what each picture variant\n"
    "      shows, for a screen reader). Graph, VarGraph and (with VarGraph)\n"
    "      VarText_n may name\n"
    "      a PNG, JPEG or SVG file beside the source (Graph = pictures/a.png);\n"
    "      VarGraph may name five, one a variant, separated by \";\". The file\n"
    "      is made at the size of every screen tier and carried in the ticket\n"
    "      file: fitted whole, or with \" | crop\" after the name cut to fill.\n"
    "      Refuses a RightAnswer that is not one of the variants and an\n"
    "      existing <Tickets.dbs> unless --force is given; warns of every text\n"
    "      the quiz would cut short. The file appears only when it is complete.\n"
    "  tickets check <Tickets.dbs> [--pictures <folder>] [--password <text>]\n"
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
    "  tickets dump <Tickets.dbs> [--password <text>]\n"
    "      Prints the tasks in the order of No, in the source format.\n"
    "  tickets --help | --version\n"
    "      Shows this text, or the version.\n"
    "The password defaults to the program's default ticket password. A ticket\n"
    "made with another one needs it in the quiz's settings file\n"
    "~/.config/Velmora/Dorvela.conf, section [General], as written here:\n"
    "  TicketDatabasePassword=a,b;c    (the text after '=', commas and\n"
    "                                   semicolons included, edge spaces not)\n"
    "  TicketDatabasePassword=\"  a b \"  (in double quotes exactly, edge spaces\n"
    "                                   included; \\\" for a quote, \\\\ for a backslash)\n"
    "Exit status: 0 on success, 1 when the file or its content fails, 2 on wrong usage.\n";

// The program's name as started: "tickets" in the build, "dorvela-tickets"
// installed.
QByteArray gProgram = "tickets";

// The usage text naming the program as it was started.
QByteArray usageText()
{
    // The blanks on both sides limit the replacement to command lines: "  tickets dump" becomes "
    // dorvela-tickets dump", while "ticket" in the prose stays.
    return QByteArray(kUsage).replace("  tickets ", "  " + gProgram + " ");
}

// Returns the exit status for wrong usage, so a caller can end with "return usage(...)". The text
// goes to stderr and leaves stdout free for results.
int usage(const char* why = nullptr)
{
    if (why)
        std::fprintf(stderr, "%s: %s\n", gProgram.constData(), why);
    std::fputs(usageText().constData(), stderr);
    return 2;
}

// Returns the exit status for a failure. Callers that print several messages, or report through a
// bool, ignore the value and use it only to print.
int fail(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", gProgram.constData(), text.toLocal8Bit().constData());
    return 1;
}

// Writes the bytes unchanged instead of converting them to the terminal's encoding, because the
// source format is UTF-8 and the output may be redirected into a file.
void print(const QByteArray& utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

// What parseArgs leaves untouched keeps the default given here. The number of files is not checked
// by the parser; main compares it with what the command needs.
struct Args {
    QStringList files;
    QString password = QStringLiteral("kzrtpl");
    QString pictures;
    // Tells an explicitly given folder, even an empty one, from the default, which is the ticket
    // file's own folder.
    bool picturesGiven = false;
    bool force = false;
    bool screenCheck = true;
};

// Splits options from file arguments; false on an option it does not know
// or one without its value.
bool parseArgs(const QStringList& args, Args& out, bool allowPictures, bool allowForce)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // An option the command does not allow fails this test and falls through to the "--"
        // branch, so "--force" with check is wrong usage and not silently ignored.
        if (allowForce && a == QStringLiteral("--force")) {
            out.force = true;
        } else if (a == QStringLiteral("--no-screen-check")) {
            out.screenCheck = false;
        } else if (a == QStringLiteral("--password") || (allowPictures && a == QStringLiteral("--pictures"))) {
            // The next argument is the value whatever it looks like, so a password may begin with
            // "--". When an option is repeated, the last value wins.
            if (i + 1 >= args.size())
                return false;
            (a == QStringLiteral("--password") ? out.password : out.pictures) = args.at(++i);
            // The name a still refers to the option here, although i has moved on to its value.
            out.picturesGiven |= a == QStringLiteral("--pictures");
        } else if (a.startsWith(QStringLiteral("--"))) {
            return false;
        } else {
            // An argument with a single dash ends up here too and is taken as a file name.
            out.files << a;
        }
    }
    return true;
}

// The tasks of a ticket file, in the order of No, and the pictures it
// carries for each tier when asked for.
bool readTicket(const QString& path, const QString& password, QList<TicketTask>& tasks,
                std::array<TicketPictures, 7>* carried = nullptr)
{
    // Opens, queries, converts, then reads the pictures; each step needs the one before. Every
    // failure is printed here, so the caller only has to return 1.
    TicketFile file;
    QString error;
    if (!file.open(path, password, &error)) {
        fail(QStringLiteral("%1: cannot open: %2").arg(path, error));
        return false;
    }
    const std::optional<TicketTable> table = file.query(ticketQueryLines(), &error);
    if (!table) {
        fail(QStringLiteral("%1: the ticket query fails: %2").arg(path, error));
        return false;
    }
    if (!tasksOfTable(*table, tasks, error)) {
        fail(QStringLiteral("%1: %2").arg(path, error));
        return false;
    }
    // The loop does not run when carried is null, which spares dump from reading the pictures. The
    // tier index goes through ticketPictureTier, the same function the writer uses to label the
    // rows, so slot n holds what was written for tier n.
    for (size_t tier = 0; carried && tier < carried->size(); ++tier) {
        std::optional<TicketPictures> pictures = file.pictures(ticketPictureTier(int(tier)), &error);
        if (!pictures) {
            fail(QStringLiteral("%1: its pictures cannot be read: %2").arg(path, error));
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
    // Needs the QApplication to exist, since the tool's folder is asked from it.
    const QDir tool(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {tool.filePath(QStringLiteral("../lib/dorvela")), tool.filePath(QStringLiteral(".."))}) {
        // The slash at the end is part of the result: file names are appended to it directly, as
        // in the test below.
        const QString folder = QDir(candidate).absolutePath() + QLatin1Char('/');
        if (QFileInfo(folder + QStringLiteral("FORM.A/DUMMY.BPF")).isFile())
            return folder;
    }
    return {};
}

// The texts the quiz would cut short; with no quiz beside the tool, one
// note says they were not looked at.
QStringList textsCutOnScreen(const QList<TicketTask>& tasks)
{
    const QString folder = quizFolder();
    // The empty list returned here looks the same as "nothing is cut", so a missing quiz folder
    // neither fails a check nor stops a build.
    if (folder.isEmpty()) {
        std::printf("%s: note: the quiz's screen pictures are not found beside the tool; the texts are not "
                    "checked on the screen\n",
                    gProgram.constData());
        return {};
    }
    // Comes before the preview is made, so that the texts are measured in the quiz's reading font.
    installReadingFont(folder);
    TicketPreview preview(folder);
    return textFitProblems(tasks, preview);
}

// Collects every error it can find before giving up, and touches the target only in
// writeTicketFile at the end. The tasks change on the way: takePictureFiles replaces file names by
// bare picture names, so it must run before the tasks are written.
int build(const Args& a)
{
    const QString target = a.files.at(1);
    QFile source(a.files.at(0));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot read: %2").arg(source.fileName(), source.errorString()));
    QStringList errors;
    QList<TicketTask> tasks = parseTicketSource(source.readAll(), errors);
    // Added only when parsing reported nothing, as an empty list after a parse error is already
    // explained.
    if (tasks.isEmpty() && errors.isEmpty())
        errors << QStringLiteral("no tasks");
    for (const TicketTask& t : std::as_const(tasks)) {
        if (const QString p = rightAnswerProblem(t); !p.isEmpty())
            errors << QStringLiteral("line %1: task [%2]: %3").arg(t.line).arg(t.no).arg(p);
    }
    // Looked at only once the source is free of errors, so the hint about --force is not mixed
    // with complaints about the content.
    if (errors.isEmpty() && !a.force && QFileInfo::exists(target))
        errors << QStringLiteral("%1 exists; --force replaces it").arg(target);
    QList<CarriedPicture> pictures;
    // Drawing every picture at seven sizes is the slow part and is skipped when the build fails
    // anyway. Relative names start from the source file's folder, not from the current one.
    if (errors.isEmpty())
        takePictureFiles(tasks, QFileInfo(source).absolutePath(), pictures, errors);
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            fail(QStringLiteral("%1: %2").arg(source.fileName(), e));
        return 1;
    }
    // A text that is cut is only a warning here and the file is still written; in check the same
    // finding is a problem and gives status 1.
    for (const QString& w : a.screenCheck ? textsCutOnScreen(tasks) : QStringList())
        std::printf("%s: %s: warning: %s\n", gProgram.constData(), source.fileName().toLocal8Bit().constData(),
                    w.toLocal8Bit().constData());
    QString error;
    if (!writeTicketFile(target, a.password, tasks, error, pictures))
        return fail(QStringLiteral("%1: %2").arg(target, error));
    std::printf("%s: %s: %d tasks", gProgram.constData(), target.toLocal8Bit().constData(), int(tasks.size()));
    if (!pictures.isEmpty())
        std::printf(", %d pictures carried", int(pictures.size()));
    std::printf("\n");
    return 0;
}

// Runs the checks in two stages and returns 1 if either finds a problem. Notes are printed in both
// cases and do not affect the status.
int check(const Args& a)
{
    const QString path = a.files.at(0);
    QList<TicketTask> tasks;
    std::array<TicketPictures, 7> carried;
    if (!readTicket(path, a.password, tasks, &carried))
        return 1;
    // The folder under which pictures that the ticket file does not carry are looked for.
    const QString root = a.picturesGiven ? a.pictures : QFileInfo(path).absolutePath();
    QStringList notes;
    QStringList problems = checkTicket(tasks, root, &notes, &carried);
    // The screen stage takes seconds, so it runs only when the first stage found nothing; its
    // result can therefore replace the empty list.
    if (problems.isEmpty() && a.screenCheck)
        problems = textsCutOnScreen(tasks);
    for (const QString& n : notes)
        std::printf("%s: %s: note: %s\n", gProgram.constData(), path.toLocal8Bit().constData(),
                    n.toLocal8Bit().constData());
    for (const QString& p : problems)
        fail(QStringLiteral("%1: %2").arg(path, p));
    if (!problems.isEmpty())
        return 1;
    std::printf("%s: %s: OK, %d tasks", gProgram.constData(), path.toLocal8Bit().constData(), int(tasks.size()));
    // A larger ticket is still OK; the remark only tells the ticket maker that the extra tasks
    // have no effect.
    if (tasks.size() > 10)
        std::printf(" (tasks after the tenth are never shown)");
    std::printf("\n");
    return 0;
}

// Reads without asking for the carried pictures, so only their names appear in the output.
int dump(const Args& a)
{
    QList<TicketTask> tasks;
    if (!readTicket(a.files.at(0), a.password, tasks))
        return 1;
    print(formatTicketSource(tasks));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    // Arguments are decoded like file names, so that a path with letters outside ASCII can be
    // opened again under the same name.
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);

    // Set before anything is printed, because usage(), fail() and the help text all use it.
    gProgram = programName(argv[0]);
    const CommandLineRequest request = commandLineRequestOf(argc, argv);
    // Help and version are answered before the QApplication is made, so they do not depend on its
    // start-up.
    if (request != CommandLineRequest::None)
        return answerCommandLineRequest(request, gProgram.constData(), usageText().constData());
    // The pictures are drawn and the ticket screen laid out off any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown the program name alone and cannot take arguments such as "-style" for itself.
    // QApplication keeps a reference to this variable, so it must outlive app, which being
    // declared first ensures.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (args.isEmpty())
        return usage();
    // Taken off the list, so that the parser sees only options and files.
    const QString command = args.takeFirst();
    Args a;
    // The two flags open --pictures to check and --force to build. An unknown command is parsed
    // with both closed, matches no branch below and ends in the usage text with status 2, as does
    // a wrong number of files.
    if (!parseArgs(args, a, command == QStringLiteral("check"), command == QStringLiteral("build")))
        return usage("unknown option or option without its value");
    if (command == QStringLiteral("build") && a.files.size() == 2)
        return build(a);
    if (command == QStringLiteral("check") && a.files.size() == 1)
        return check(a);
    if (command == QStringLiteral("dump") && a.files.size() == 1)
        return dump(a);
    return usage();
}
