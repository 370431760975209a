#include "soundsetup/SoundSettingsDialog.h"
#include "soundsetup/decoration/UseTitleBarDecoration.h"
#include "toolkit/CommandLine.h"
#include "toolkit/NoDisplayAnswer.h"
#include "toolkit/Translations.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

using namespace dorvela;

namespace {

// The settings tool speaks Russian, Qt's own dialogs and its command line too.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);

void describeCommandLine(CommandLine& commandLine)
{
    commandLine.parser().setApplicationDescription(
        QStringLiteral("Настройка звуковых сигналов викторины «Дорвела»: как их играть и\n"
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
    useTitleBarDecoration();
    // The menu entry's name, which Wayland takes as the application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.velmora.dorvela.soundsetup"));
    {
        SoundSettingsDialog dialog;
        dialog.show();
        app.exec();
    }
    // The dialog has written what it saves. On Wayland the tool ends here
    // rather than through QApplication's destructor: Qt 6.4's Wayland client
    // stops its event threads there, and when the main thread has just
    // prepared a read that the event thread has not yet taken up, that thread
    // quits without cancelling it; the frame-queue thread then waits in
    // wl_display_read_events for that read forever and the tool never ends.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
