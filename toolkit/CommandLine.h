#pragma once

#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <optional>

namespace dorvela {

// The command line of every program of the package, over QCommandLineParser:
// -h/--help and -v/--version anywhere on the line, a help that names the
// installed command ("dorvela-results", however the program was started)
// and a version line "<command> <version>", both on standard output with
// exit code 0; a wrong command line is told on standard error, one line
// "<command>: why" and the help, with exit code 2. The texts are those of
// the translators installed (Qt's own for "Usage:" and "Options:").
class CommandLine {
public:
    static constexpr int WrongUsage = 2;

    explicit CommandLine(const QString& command);

    // The program adds its description, options and positional arguments.
    QCommandLineParser& parser() { return parser_; }
    const QString& command() const { return command_; }

    // Parses the arguments (the program's path first). Answers --help and
    // --version and returns 0, a wrong command line (an unknown option, one
    // without its value) WrongUsage; nothing when the program is to run.
    std::optional<int> process(const QStringList& arguments);

    QString helpText() const;
    QString versionText() const;
    // Tells why and the help on standard error; returns WrongUsage.
    int wrongUsage(const QString& why) const;
    // "<command>: text" on standard error.
    void warn(const QString& text) const;

    // Whether the arguments ask for --help or --version.
    static bool asksForHelpOrVersion(int argc, const char* const* argv);

    // For a program that needs a display, before it makes its application
    // object: when the arguments ask for --help or --version, answers them
    // with an application object that needs none, after translate() has
    // installed the program's translators and describe() has filled the
    // command line, and returns the exit code; otherwise does nothing.
    static std::optional<int> answerWithoutDisplay(int argc, char** argv, const QString& command,
                                                   const std::function<void()>& translate,
                                                   const std::function<void(CommandLine&)>& describe);

    // The package's version, as the build gives it.
    static QString version();

private:
    QString command_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};

} // namespace dorvela
