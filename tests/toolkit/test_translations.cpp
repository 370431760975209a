// The translators every program installs: Qt's own texts and a program's
// catalogue in the language the locale asks for, English (the source) and C
// left as they are.
#include "toolkit/CommandLine.h"
#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Takes every translator the test installed off the application again.
void removeTranslators()
{
    // Finds the translators as children of the application, so one installed with another parent
    // would stay. findChildren returns a list of its own, which deleting inside the loop does not
    // disturb.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Builds a new box on each call, because the button gets its text from the translators installed
// at that moment.
QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

TEST(Translations, QtsOwnButtonsAndCommandLineSpeakTheLocalesLanguage)
{
    const struct {
        QLocale locale;
        bool installed;
        const char* cancel;
        const char* usage; // the help's first words
    } cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), true, "Отмена", "Использование: dorvela-test"},
        {QLocale(QLocale::Russian), true, "Отмена", "Использование: dorvela-test"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), false, "Cancel", "Usage: dorvela-test"},
        {QLocale::c(), false, "Cancel", "Usage: dorvela-test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(installQtTranslation(c.locale), c.installed);
        // The platform may put a mnemonic "&" into the text, so it is removed before comparing.
        EXPECT_EQ(cancelText().remove('&'), c.cancel);
        CommandLine commandLine("dorvela-test");
        EXPECT_TRUE(commandLine.helpText().startsWith(c.usage)) << commandLine.helpText().toStdString();
        // Without this the Russian texts of the first two cases would still be installed when the
        // English and C cases expect "Cancel".
        removeTranslators();
    }
}

TEST(Translations, AProgramWithoutACatalogueForTheLanguageLeavesQtInEnglishToo)
{
    // No catalogue of that name is built into the test: the program would
    // speak English, and so does Qt beside it.
    EXPECT_FALSE(installProgramTranslations("no-such-program", QLocale(QLocale::Russian, QLocale::Russia)));
    // Catches a half-done installation, where Qt's own texts turn Russian although the program's
    // catalogue was not found.
    EXPECT_EQ(cancelText().remove('&'), "Cancel");
    removeTranslators();
}

TEST(CommandLine, TheHelpNamesTheInstalledCommandAndTheVersionIsOneLine)
{
    CommandLine commandLine("dorvela-test");
    commandLine.parser().addPositionalArgument("folder", "a folder");
    const QString help = commandLine.helpText();
    EXPECT_TRUE(help.startsWith("Usage: dorvela-test [options] folder\n")) << help.toStdString();
    // The first argument is how the test binary itself was started; the help must show the name
    // given to the constructor instead.
    EXPECT_FALSE(help.contains(QCoreApplication::arguments().constFirst())) << help.toStdString();
    EXPECT_TRUE(help.contains("-v, --version")) << help.toStdString();
    EXPECT_EQ(commandLine.versionText(), "dorvela-test " + CommandLine::version());

    const struct {
        QStringList args;
        // Empty when the arguments ask for neither help nor version and hold no unknown option. A
        // request for help wins over a wrong option: "--bogus" alone gives WrongUsage, "--bogus
        // --help" gives 0.
        std::optional<int> answer;
    } cases[] = {
        {{"x", "folder"}, std::nullopt},
        {{"x", "--help"}, 0},
        {{"x", "folder", "-h"}, 0},
        {{"x", "--version"}, 0},
        {{"x", "--bogus"}, CommandLine::WrongUsage},
        {{"x", "--bogus", "--help"}, 0},
    };
    for (const auto& c : cases) {
        CommandLine line("dorvela-test");
        // Captured and thrown away, so that help, version and error texts do not mix with the
        // test's own output.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(line.process(c.args), c.answer) << c.args.join(' ').toStdString();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    const char* asking[] = {"x", "folder", "--version"};
    // After "--" everything is positional, so this "--help" counts as a plain argument and not as
    // a request.
    const char* notAsking[] = {"x", "--", "--help"};
    EXPECT_TRUE(CommandLine::asksForHelpOrVersion(3, asking));
    EXPECT_FALSE(CommandLine::asksForHelpOrVersion(3, notAsking));
}
