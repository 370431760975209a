/*
 * Answers help, version and usage mistakes for a program and tells it whether to go on. process()
 * parses and returns an exit code, or nothing when the program should run. answerWithoutDisplay()
 * first scans the raw arguments and builds a temporary application only when that scan finds a
 * request.
 */
#include "toolkit/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace dorvela {

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

// The option descriptions are translated here, once, so translators must be installed before
// construction.
CommandLine::CommandLine(const QString& command)
    : command_(command)
    // Qt's own words for its standard options, in Qt's translation.
    , help_({QStringLiteral("h"), QStringLiteral("help")},
            QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."))
    , version_({QStringLiteral("v"), QStringLiteral("version")},
               QCoreApplication::translate("QCommandLineParser", "Displays version information."))
{
    parser_.addOption(help_);
    parser_.addOption(version_);
}

std::optional<int> CommandLine::process(const QStringList& arguments)
{
    // The result is kept until help and version have been checked, since parse() itself neither
    // prints nor exits.
    const bool parsed = parser_.parse(arguments);
    // --help and --version are answered even beside a mistake.
    if (parser_.isSet(help_)) {
        write(stdout, helpText());
        return 0;
    }
    if (parser_.isSet(version_)) {
        write(stdout, versionText() + u'\n');
        return 0;
    }
    if (!parsed)
        return wrongUsage(parser_.errorText());
    return std::nullopt;
}

QString CommandLine::helpText() const
{
    // Qt names the program as it was started (its path, the build's name
    // of a tool, or nothing); the help names the command a user types.
    QString text = parser_.helpText();
    const QString usage = QCoreApplication::translate("QCommandLineParser", "Usage: %1");
    const QString started = usage.arg(QCoreApplication::arguments().value(0));
    // Only a matching prefix is replaced: "Usage: /opt/x" becomes "Usage: " and the command, while
    // a differently worded text stays as Qt made it.
    if (text.startsWith(started))
        text.replace(0, started.size(), usage.arg(command_));
    return text;
}

QString CommandLine::versionText() const
{
    return command_ + u' ' + version();
}

int CommandLine::wrongUsage(const QString& why) const
{
    warn(why);
    write(stderr, helpText());
    return WrongUsage;
}

void CommandLine::warn(const QString& text) const
{
    write(stderr, command_ + QStringLiteral(": ") + text + u'\n');
}

bool CommandLine::asksForHelpOrVersion(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* a = argv[i];
        // What follows "--" is positional, so a "-h" there is no request.
        if (std::strcmp(a, "--") == 0)
            break;
        // Whole arguments are compared, so the joined form "-hv" does not match.
        for (const char* option : {"-h", "--help", "-v", "--version"}) {
            if (std::strcmp(a, option) == 0)
                return true;
        }
    }
    return false;
}

std::optional<int> CommandLine::answerWithoutDisplay(int argc, char** argv, const QString& command,
                                                     const std::function<void()>& translate,
                                                     const std::function<void(CommandLine&)>& describe)
{
    if (!asksForHelpOrVersion(argc, argv))
        return std::nullopt;
    // Must exist before QCoreApplication::arguments() is called below, and lives only until this
    // function returns.
    QCoreApplication app(argc, argv);
    translate();
    CommandLine commandLine(command);
    describe(commandLine);
    // An empty result becomes 0, so the caller gets an exit code whenever the scan matched.
    return commandLine.process(QCoreApplication::arguments()).value_or(0);
}

QString CommandLine::version()
{
    return QStringLiteral(DORVELA_VERSION);
}

} // namespace dorvela
