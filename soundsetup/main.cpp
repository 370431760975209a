#include "settings/Settings.h"
#include "soundsetup/SoundSettingsDialog.h"
#include "toolkit/CommandLine.h"
#include "toolkit/NoDisplayAnswer.h"
#include "toolkit/Translations.h"
#include "toolkit/WaylandExit.h"

#include <QApplication>
#include <QCoreApplication>

using namespace dorvela;

namespace {

// The settings tool speaks Russian, Qt's own dialogs and its command line too.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);

// The texts of the command line (context "SoundSetupProgram").
class ProgramText {
    Q_DECLARE_TR_FUNCTIONS(SoundSetupProgram)
};

void describeCommandLine(CommandLine& commandLine)
{
    commandLine.parser().setApplicationDescription(
        ProgramText::tr("Настройка звуковых сигналов викторины «Дорвела»: как их играть и\n"
                        "какие звучат. Без аргументов открывает окно настройки."));
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = CommandLine::answerWithoutDisplay(
            argc, argv, QStringLiteral("soundsetup"), [] { installQtTranslation(kRussian); }, describeCommandLine))
        return *answered;

    NoDisplayAnswer noDisplay("soundsetup");
    QApplication app(argc, argv);
    noDisplay.displayFound();
    installQtTranslation(kRussian);
    // The menu entry's name, which Wayland takes as the application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.velmora.dorvela.soundsetup"));
    {
        Settings settings = Settings::standard();
        SoundSettingsDialog dialog(settings);
        dialog.show();
        app.exec();
    }
    // The dialog has written what it saves.
    endBeforeWaylandTeardown(0);
    return 0;
}
