// Entry of the quiz program: the start-up checks, the windows, the message
// loop, and what is undone after it. Every end returns exit code 0, except
// a start without a display (NoDisplayAnswer::ExitCode).

#include "quiz/ResultsScreen.h"
#include "quiz/ResultsJournal.h"
#include "quiz/TicketRecord.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketState.h"
#include "quiz/TicketStore.h"
#include "quiz/TicketScreen.h"
#include "shell/DevicePixels.h"
#include "shell/ErrorDialog.h"
#include "shell/InstanceMarker.h"
#include "shell/ExitPassword.h"
#include "shell/KeyRepeatFilter.h"
#include "shell/LearnScreen.h"
#include "shell/LogoScreen.h"
#include "shell/MainWindow.h"
#include "shell/MenuScreen.h"
#include "shell/RunAndWait.h"
#include "shell/ScreenReaderStatus.h"
#include "shell/StartupReadAhead.h"
#include "shell/TerminationSignals.h"
#include "settings/Settings.h"
#include "settings/SoundSettings.h"
#include "sound/PortDriver.h"
#include "sound/SignalPlayer.h"
#include "sound/Speech.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/AppFolder.h"
#include "toolkit/CommandLine.h"
#include "toolkit/Logging.h"
#include "toolkit/NoDisplayAnswer.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/CodePage.h"
#include "toolkit/Fonts.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/Translations.h"
#include "toolkit/WaylandExit.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

using namespace dorvela;


namespace {

// The texts of the start-up and the command line (context "QuizProgram").
class ProgramText {
    Q_DECLARE_TR_FUNCTIONS(QuizProgram)
};

// The quiz speaks Russian, Qt's own dialogs and its command line too.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);

void describeCommandLine(CommandLine& commandLine)
{
    commandLine.parser().setApplicationDescription(
        ProgramText::tr("Дорвела: викторина для детей о сигналах регулировщика. Без аргументов\n"
                        "открывает викторину на весь экран основного монитора. Звуковые сигналы\n"
                        "настраивает программа soundsetup."));
}

QList<MonitorInfo> reportedMonitors()
{
    QList<MonitorInfo> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.append({screen->geometry(), screen == primary});
    return monitors;
}

// The ticket store also takes the files of the ticket folder, and the
// pictures a ticket file carries for the tier of the primary monitor.
void configureTicketStore(TicketStore& store, const Settings& settings)
{
    const std::optional<QString> setting = settings.ticketFolder();
    bool refused = false;
    store.setTicketFolder(ticketFolderOf(setting, QDir::homePath(),
                                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                         &refused));
    if (refused)
        qCWarning(lcTickets).noquote() << "the TicketFolder setting" << *setting
                                       << "is no absolute folder; the default is used";
    ScreenLayout layout;
    if (detectScreenLayout(reportedMonitors(), layout))
        store.setPictureTier(layout.layoutTier);
}

// Qt ends the process with exit(1) when the display connection is lost (the
// X server went away). The program's every end returns 0, so an exit that
// does not come from the end of main is turned into 0.
// A ticket that runs then is first recorded as interrupted (its record is
// in the spool when the call returns).
bool loopEnded = false;
std::function<void()> interruptTicket;
void endWithZeroUnlessPlanned()
{
    if (loopEnded)
        return;
    if (interruptTicket)
        interruptTicket();
    std::_Exit(0);
}

void sleepAtRandom()
{
    std::mt19937 random(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> r(0, 199);
    const int wait = 50 + r(random);
    // bench/startup_time.sh takes it out of the time to the first frame.
    qCDebug(lcPlatform).noquote() << "start-up wait" << wait << "ms";
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

// The display settings program, if one is known, then after half a second
// the warning; the event loop runs throughout and ends after the warning.
void lowResolutionPath(QApplication& app)
{
    const auto warn = [&app](bool) {
        QTimer::singleShot(500, &app, [&app] {
            warningBox(ProgramText::tr("Дорвела"),
                       ProgramText::tr("Низкое разрешение экрана!") + QLatin1Char('\r')
                           + ProgramText::tr("Требуется разрешение 800x600 или выше."),
                       false);
            app.quit();
        });
    };
    const QStringList settings = findDisplaySettingsCommand();
    if (settings.isEmpty())
        warn(false);
    else
        runThen(settings.first(), settings.mid(1), warn);
    app.exec();
}

// Picture buffers are large and short-lived: always mapped, so that
// freeing one gives its memory back (the adaptive threshold would keep
// them in the heap after the first).
// A handful of threads that seldom allocate at the same time share one
// heap rather than each keeping free memory of its own.
void tuneHeap()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
}

// The program's own path, or nothing (after telling so) when it is one the
// program cannot work from. Read as bytes: a path that is no text at all is
// as unusable as one the code page cannot hold.
std::optional<QString> usableExecutablePath()
{
    const std::optional<QString> executablePath = pathFromBytes(executablePathBytes());
    const QString executable = executablePath.value_or(QString());
    if (!executablePath || !toWindows1251(executable)) {
        QMessageBox box(QMessageBox::Warning, ProgramText::tr("Ошибка"),
                        ProgramText::tr("Имя папки программы содержит знаки, с которыми она не работает. "
                                        "Перенесите или скопируйте программу в папку, в имени которой "
                                        "только латинские и русские буквы."));
        box.exec();
        return std::nullopt;
    }
    return executable;
}

void addScreens(MainWindow& mainWindow, LogoScreen& logoScreen, MenuScreen& menuScreen,
                ResultsScreen& resultsScreen, TicketScreen& ticketScreen, LearnScreen& learnScreen,
                ErrorDialog& errorDialog)
{
    mainWindow.addScreen(ScreenId::Logo, &logoScreen);
    mainWindow.addScreen(ScreenId::Menu, &menuScreen);
    mainWindow.addScreen(ScreenId::Finish, &resultsScreen);
    mainWindow.addScreen(ScreenId::Ticket, &ticketScreen);
    mainWindow.addScreen(ScreenId::Learn, &learnScreen);
    mainWindow.setErrorWindow(&errorDialog);
}

JournalPlace quizJournalPlace(const Settings& settings)
{
    return journalPlaceOf(settings.resultsFolder(), settings.computerName(), currentAccountName(),
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                          QSysInfo::machineHostName());
}

// What the running ticket sets off: the signals, the results and menu
// pages, and the journal's record of every ended ticket.
TicketHooks ticketHooksOf(SignalPlayer& signalPlayer, MainWindow& mainWindow, MenuScreen& menuScreen,
                          ResultsScreen& resultsScreen, const TicketStore& ticketStore,
                          const JournalPlace& journalPlace, ResultsJournal& journal)
{
    TicketHooks ticketHooks;
    ticketHooks.playWinSignal = [&](std::function<void()> then) { signalPlayer.play(Signal::Win, std::move(then)); };
    ticketHooks.playLoseSignal = [&](std::function<void()> then) { signalPlayer.play(Signal::Lose, std::move(then)); };
    ticketHooks.showResults = [&] { resultsScreen.showResults(); };
    ticketHooks.showResultsPage = [&] { mainWindow.showPage(resultsScreen.page()); };
    ticketHooks.showMenuPage = [&] { mainWindow.showPage(menuScreen.page()); };
    ticketHooks.ticketEnded = [&](TicketEnd how, const TicketResult& result, int32_t seconds) {
        const RecordPlace where{journalPlace.computer, journalPlace.account, ticketStore.ticket().file};
        journal.record(ticketRecordLine(ticketRecordOf(result, how, seconds, where, QDateTime::currentDateTime(),
                                                       QUuid::createUuid().toString(QUuid::WithoutBraces))));
    };
    return ticketHooks;
}

// The menu's choices: a ticket after the start signal, the quit after the
// close signal (quitting is set at once).
void connectMenu(MenuScreen& menuScreen, SignalPlayer& signalPlayer, TicketState& ticketState,
                 const TicketStore& ticketStore, const Settings& settings, bool& quitting)
{
    menuScreen.onStartTicket = [&](std::function<void()> showTicket) {
        signalPlayer.play(Signal::Start, [&ticketState, showTicket = std::move(showTicket)] {
            ticketState.startTicket();
            showTicket();
        });
    };
    menuScreen.ticketFileProblem = [&ticketStore] { return ticketStore.problemMessage(); };
    menuScreen.setExitPassword(ExitPassword::fromSetting(settings.exitPassword()));
    menuScreen.onQuit = [&](std::function<void()> closeWindow) {
        quitting = true;
        signalPlayer.play(Signal::Close, std::move(closeWindow));
    };
}

// The message loop. A ticket that runs when it ends, or when Qt ends the
// process on its own, is recorded as interrupted.
void runMessageLoop(QApplication& app, TicketState& ticketState)
{
    interruptTicket = [&ticketState] { ticketState.interruptTicket(); };
    std::atexit(endWithZeroUnlessPlanned);
    app.exec();
    loopEnded = true;
    interruptTicket = nullptr;
    ticketState.interruptTicket();
}

// The quiz's windows, from the logo to the closing signal.
void runQuiz(QApplication& app, Settings& settings, TicketStore& ticketStore, PicturePrefetch& picturePrefetch,
             StartupReadAhead& readAhead, const ScreenLayout& layout, const QString& appFolder)
{
    // Reading aloud: the synthesiser starts on the speech's own thread
    // at the first words. The speech outlives the screens that use it.
    const ReadAloud readAloud = readAloudMode(settings.readAloud());
    // A screen reader on the desktop: the quiz's own voice waits to be asked.
    ScreenReaderStatus screenReader;
    std::unique_ptr<Speech> speech;
    if (readAloud != ReadAloud::Off)
        speech = std::make_unique<Speech>(newEspeakSynthesiser, alsaSpeechOutput());
    // The signals sound on the player's own thread; what follows a
    // signal runs here once it has sounded. The player outlives the
    // screens, so that the close signal is heard to its end. The main
    // window reads the settings and loads the port driver.
    SoundSettings soundSettings;
    PortDriver portDriver;
    SignalPlayer signalPlayer(soundSettings, portDriver, speech.get());
    MainWindow mainWindow(settings, soundSettings, portDriver);
    mainWindow.setLayout(layout);
    mainWindow.setAppFolder(appFolder);
    MenuScreen menuScreen(mainWindow);
    TicketScreen ticketScreen(mainWindow);
    // The outcome of the ticket: cleared when a ticket starts, written
    // by the ticket state, read by the results screen.
    TicketResult ticketResult;
    ResultsScreen resultsScreen(mainWindow, ticketResult);
    ErrorDialog errorDialog(&mainWindow);
    LogoScreen logoScreen(mainWindow);
    // The page of the signals, which the menu's third button opens with the
    // LearnPage setting.
    LearnScreen learnScreen(mainWindow);
    if (settings.learnPage())
        menuScreen.addLearnButton();
    addScreens(mainWindow, logoScreen, menuScreen, resultsScreen, ticketScreen, learnScreen, errorDialog);
    mainWindow.setPicturePrefetch(&picturePrefetch);
    mainWindow.setOpenTicketDatabase([&readAhead] { readAhead.openTicketDatabase(); });

    ticketScreen.setLargeText(settings.largeText());
    ticketScreen.setReadAloud(readAloud, speech.get());
    resultsScreen.setReadAloud(readAloud, speech.get());
    learnScreen.setReadAloud(readAloud, speech.get());

    // Every ended ticket goes to the journal: kept in the local spool
    // at once, delivered to the folder by the journal's worker, each
    // delivery in a process of its own (this program again), so that a
    // share that hangs never holds up the quiz's end.
    const JournalPlace journalPlace = quizJournalPlace(settings);
    ResultsJournal journal(journalPlace, appendWholeLines, deliveryProcess(QStringLiteral("/proc/self/exe")));

    TicketState ticketState(ticketScreen, ticketStore.ticket(), ticketResult,
                            ticketHooksOf(signalPlayer, mainWindow, menuScreen, resultsScreen, ticketStore,
                                          journalPlace, journal));
    ticketScreen.setTicketState(&ticketState);
    // Keys pressed after the quit choice go nowhere, as the window is
    // about to close.
    bool quitting = false;
    connectMenu(menuScreen, signalPlayer, ticketState, ticketStore, settings, quitting);
    mainWindow.signalPlaying = [&] { return quitting || signalPlayer.busy(); };
    resultsScreen.onReturnToMenu = [&] { signalPlayer.play(Signal::Open); };
    QObject::connect(&mainWindow, &QObject::destroyed, &app, &QCoreApplication::quit);

    // A logout or a kill closes the quiz the way its quit choice does.
    // A signal on the speaker is heard to its end before the window
    // closes and releases the port driver.
    TerminationSignals termination([&] { signalPlayer.whenQuiet([&mainWindow] { mainWindow.closeMainWindow(); }); });
    mainWindow.showOnMonitor();
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    runMessageLoop(app, ticketState);
}

// From the program's folder on: the one instance, the screen, the fonts,
// the quiz, and what is undone after it.
// The pictures and the font configuration are read on worker threads
// while the program waits and makes its windows; the ticket file once
// this is the one instance.
int startQuiz(QApplication& app, const QString& appFolder)
{
    // The settings of this run, read on the worker that opens the ticket
    // file too.
    Settings settings = Settings::standard();
    TicketStore ticketStore;
    PicturePrefetch picturePrefetch;
    StartupReadAhead readAhead(picturePrefetch, appFolder, reportedMonitors());

    sleepAtRandom();

    InstanceMarker marker(InstanceMarker::defaultPath());
    if (!marker.create())
        return 0;
    configureTicketStore(ticketStore, settings);
    readAhead.startTicketDatabase(ticketStore, settings);

    QDir::setCurrent(appFolder);

    app.setQuitOnLastWindowClosed(false);

    ScreenLayout layout;
    if (!detectScreenLayout(reportedMonitors(), layout)) {
        lowResolutionPath(app);
        return 0;
    }

    installAccessibleControls();
    registerFaceSubstitutions();
    ProgramFont programFont(appFolder);
    programFont.install();
    installReadingFont(appFolder);

    runQuiz(app, settings, ticketStore, picturePrefetch, readAhead, layout, appFolder);

    programFont.remove();
    marker.destroy();
    endBeforeWaylandTeardown(0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // This program started by its journal's worker to deliver the spool.
    if (const std::optional<int> delivered = runJournalDelivery(argc, argv))
        return *delivered;
    if (const std::optional<int> answered = CommandLine::answerWithoutDisplay(
            argc, argv, QStringLiteral("dorvela"), [] { installQtTranslation(kRussian); }, describeCommandLine))
        return *answered;

    tuneHeap();
    useDevicePixels();
    QLocale::setDefault(kRussian);
    // The application object takes its own options out of argv.
    std::vector<char*> originalArgv(argv, argv + argc + 1);
    NoDisplayAnswer noDisplay("dorvela");
    QApplication app(argc, argv);
    noDisplay.displayFound();
    installQtTranslation(kRussian);
    // The menu entry's name, which Wayland takes as the application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.velmora.dorvela"));
    restartAtDevicePixels(originalArgv.data());
    askForDetectableAutoRepeat();
    KeyRepeatFilter keyRepeatFilter;
    app.installEventFilter(&keyRepeatFilter);

    const std::optional<QString> executable = usableExecutablePath();
    if (!executable)
        return 0;
    return startQuiz(app, appFolderOf(*executable));
}
