/*
 * Runs the sound settings window as a program of its own. A command line that asks for an answer
 * gets it and ends the run; otherwise the dialog is shown and the event loop runs until it closes.
 */
#include "soundsetup/SoundSettingsDialog.h"
#include "soundsetup/decoration/UseTitleBarDecoration.h"
#include "toolkit/CommandLine.h"
#include "toolkit/NoDisplayAnswer.h"

#include <QApplication>

using namespace dorvela;

namespace {

constexpr const char* kHelp =
    "Использование: soundsetup [--help | --version]\n"
    "\n"
    "Настройка звуковых сигналов викторины «Дорвела»: как их играть и\n"
    "какие звучат. Без аргументов открывает окно настройки.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n";

} // namespace

int main(int argc, char** argv)
{
    const CommandLineRequest request = commandLineRequestOf(argc, argv);
    if (request != CommandLineRequest::None)
        return answerCommandLineRequest(request, "soundsetup", kHelp);

    // QApplication ends the process itself when it cannot reach a display, so this object must
    // exist before it.
    NoDisplayAnswer noDisplay("soundsetup");
    QApplication app(argc, argv);
    noDisplay.displayFound();
    useTitleBarDecoration();
    // The menu entry's name, which Wayland takes as the application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.velmora.dorvela.soundsetup"));
    SoundSettingsDialog dialog;
    dialog.show();
    app.exec();
    return 0;
}
