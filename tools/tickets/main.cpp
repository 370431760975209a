// tickets: the ticket maker's tool for the ticket file Tickets.dbs.
//
//   tickets build <source.txt> <Tickets.dbs> [--password <text>]
//   tickets check <Tickets.dbs> [--pictures <folder>] [--password <text>]
//   tickets dump <Tickets.dbs> [--password <text>]
//
// The password is never printed.
#include "toolkit/CommandLine.h"

#include "TicketCheck.h"
#include "TicketSource.h"
#include "TicketWriter.h"

#include "quiz/TicketFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace dorvela;

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  tickets build <source.txt> <Tickets.dbs> [--password <text>]\n"
    "      Makes a ticket file from a UTF-8 ticket source: one block a task,\n"
    "      a heading [No] and lines \"column = value\" for QText, Graph,\n"
    "      VarGraph, VarText_1 to VarText_5, RightAnswer and, if wanted,\n"
    "      Explanation. The file appears only when it is complete.\n"
    "  tickets check <Tickets.dbs> [--pictures <folder>] [--password <text>]\n"
    "      Checks a ticket file: at least ten tasks; in each of the first ten\n"
    "      a question, a question picture, two to five text variants filled\n"
    "      from VarText_1 or a picture of five graphic variants, and a\n"
    "      RightAnswer among the variants; no question, variant or explanation\n"
    "      over 300 characters (the quiz cuts longer ones); every picture a\n"
    "      task names is a bare file name of at most 255 bytes with \".BPF\"\n"
    "      and loads from FORM.A/ to FORM.G/ under <folder>\n"
    "      (default: the ticket file's folder) at the size the ticket screen\n"
    "      is laid out for there: a question picture and a picture of one\n"
    "      variant 500x250, a picture of the five variants 500x160 at\n"
    "      800x600, scaled with the screen (the README lists every size).\n"
    "      Prints each problem, naming the file and the size it should have.\n"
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

int usage(const char* why = nullptr)
{
    if (why)
        std::fprintf(stderr, "tickets: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
}

int fail(const QString& text)
{
    std::fprintf(stderr, "tickets: %s\n", text.toLocal8Bit().constData());
    return 1;
}

void print(const QByteArray& utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

struct Args {
    QStringList files;
    QString password = QStringLiteral("kzrtpl");
    QString pictures;
    bool picturesGiven = false;
};

// Splits options from file arguments; false on an option it does not know
// or one without its value.
bool parseArgs(const QStringList& args, Args& out, bool allowPictures)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QStringLiteral("--password") || (allowPictures && a == QStringLiteral("--pictures"))) {
            if (i + 1 >= args.size())
                return false;
            (a == QStringLiteral("--password") ? out.password : out.pictures) = args.at(++i);
            out.picturesGiven |= a == QStringLiteral("--pictures");
        } else if (a.startsWith(QStringLiteral("--"))) {
            return false;
        } else {
            out.files << a;
        }
    }
    return true;
}

// The tasks of a ticket file, in the order of No.
bool readTicket(const QString& path, const QString& password, QList<TicketTask>& tasks)
{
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
    return true;
}

int build(const Args& a)
{
    QFile source(a.files.at(0));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot read: %2").arg(source.fileName(), source.errorString()));
    QStringList errors;
    const QList<TicketTask> tasks = parseTicketSource(source.readAll(), errors);
    if (tasks.isEmpty() && errors.isEmpty())
        errors << QStringLiteral("no tasks");
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            fail(QStringLiteral("%1: %2").arg(source.fileName(), e));
        return 1;
    }
    QString error;
    if (!writeTicketFile(a.files.at(1), a.password, tasks, error))
        return fail(QStringLiteral("%1: %2").arg(a.files.at(1), error));
    std::printf("tickets: %s: %d tasks\n", a.files.at(1).toLocal8Bit().constData(), int(tasks.size()));
    return 0;
}

int check(const Args& a)
{
    const QString path = a.files.at(0);
    QList<TicketTask> tasks;
    if (!readTicket(path, a.password, tasks))
        return 1;
    const QString root = a.picturesGiven ? a.pictures : QFileInfo(path).absolutePath();
    QStringList notes;
    const QStringList problems = checkTicket(tasks, root, &notes);
    for (const QString& n : notes)
        std::printf("tickets: %s: note: %s\n", path.toLocal8Bit().constData(), n.toLocal8Bit().constData());
    for (const QString& p : problems)
        fail(QStringLiteral("%1: %2").arg(path, p));
    if (!problems.isEmpty())
        return 1;
    std::printf("tickets: %s: OK, %d tasks", path.toLocal8Bit().constData(), int(tasks.size()));
    if (tasks.size() > 10)
        std::printf(" (tasks after the tenth are never shown)");
    std::printf("\n");
    return 0;
}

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
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);

    const CommandLineRequest request = commandLineRequestOf(argc, argv);
    if (request != CommandLineRequest::None)
        return answerCommandLineRequest(request, programName(argv[0]), kUsage);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    Args a;
    if (!parseArgs(args, a, command == QStringLiteral("check")))
        return usage("unknown option or option without its value");
    if (command == QStringLiteral("build") && a.files.size() == 2)
        return build(a);
    if (command == QStringLiteral("check") && a.files.size() == 1)
        return check(a);
    if (command == QStringLiteral("dump") && a.files.size() == 1)
        return dump(a);
    return usage();
}
