// The screens at 1280 x 1024, on Qt's offscreen platform:
//  - ShowTask/repaint: the ticket screen showing another task of the built
//    ticket file with its pictures, and the repaint of the page (goal: one
//    frame of a 60 Hz screen, 16 ms);
//  - PrepareScreens: the four screens created and prepared as the main
//    window's show handler does, reading each picture when it is loaded,
//    and Prefetched: the same after prefetchScreenPictures (wall time,
//    waiting for the workers included);
//  - DecodePictures: the plain reading and decoding of the same picture
//    files one after another, which preparing can at best hide;
//  - ShowTask/repaint/Hostile: the same task change on a ticket file whose
//    every task has a value of 1,000,000 characters (a question, a variant,
//    an explanation or a picture name), read through the ticket store, which
//    cuts them once; /Uncut serves the same rows uncut, as the screen would
//    lay them out without the store's cap (a few iterations: seconds each).
//
//   bench/bench_screens [--benchmark_filter=...] [--benchmark_repetitions=N]
#include "quiz/ResultsScreen.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketFile.h"
#include "quiz/TicketState.h"
#include "quiz/TicketStore.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketText.h"
#include "settings/Settings.h"
#include "settings/TicketPassword.h"
#include "shell/LogoScreen.h"
#include "shell/MenuScreen.h"
#include "shell/StartupReadAhead.h"
#include "toolkit/AppFolder.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenPictures.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWidget>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace dorvela;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// The monitor and application folder the screens are laid out for.
ScreenLayout benchLayout;
QString benchAppFolder;

// Takes what the screens ask of the main window and does nothing with it.
class QuietHost : public ScreenHost {
public:
    void showError(const QString& message, bool) override
    {
        ++errors;
        if (print)
            std::fprintf(stderr, "error: %s\n", message.toUtf8().constData());
    }
    bool print = true;
    int errors = 0;
    void showPage(QWidget*) override {}
    QWidget* screenPage(ScreenId) const override { return nullptr; }
    const ScreenLayout& layout() const override { return benchLayout; }
    QString appFolder() const override { return benchAppFolder; }
    void centreCursor() override {}
    void closeMainWindow() override {}
    PicturePrefetch* picturePrefetch() const override { return prefetch; }
    PicturePrefetch* prefetch = nullptr;
};

void useLayout()
{
    detectScreenLayout({{QRect(0, 0, kWidth, kHeight), true}}, benchLayout);
}

void prepareAll(QuietHost& host)
{
    LogoScreen logo(host);
    MenuScreen menu(host);
    TicketResult ticketResult;
    ResultsScreen finish(host, ticketResult);
    TicketScreen ticket(host);
    logo.prepareScreen();
    menu.prepareScreen();
    finish.prepareScreen();
    ticket.prepareScreen();
    benchmark::ClobberMemory();
}

void prepareScreens(benchmark::State& state)
{
    QuietHost host;
    for (auto _ : state)
        prepareAll(host);
}

void prepareScreensPrefetched(benchmark::State& state)
{
    QuietHost host;
    PicturePrefetch prefetch;
    host.prefetch = &prefetch;
    for (auto _ : state) {
        prefetchScreenPictures(prefetch, benchAppFolder + benchLayout.pictureFolder);
        prepareAll(host);
    }
}

void decodePictures(benchmark::State& state)
{
    QList<PrefetchFile> files = LogoScreen::pictureFiles();
    files += MenuScreen::pictureFiles();
    files += ResultsScreen::pictureFiles();
    files += TicketScreen::pictureFiles();
    for (auto _ : state) {
        for (const PrefetchFile& file : files) {
            PictureRead read = readPictureFileAt(benchAppFolder + benchLayout.pictureFolder + file.fileName, PictureFormat::PictureKey);
            benchmark::DoNotOptimize(read.content.image.pixels.data());
        }
    }
    state.counters["files"] = double(files.size());
}

// The ticket screen on a page of its own, showing task after task of the
// ticket; each iteration is one task change and the page's repaint.
void showTasks(benchmark::State& state, QuietHost& host, const Ticket& tasks)
{
    TicketResult result;
    TicketScreen screen(host);
    TicketState ticket(screen, tasks, result);
    screen.setTicketState(&ticket);
    screen.prepareScreen();

    QWidget window;
    window.setGeometry(0, 0, kWidth, kHeight);
    auto* pages = new QStackedWidget(&window);
    pages->setGeometry(window.rect());
    pages->addWidget(screen.page());
    window.show();
    ticket.startTicket();
    QApplication::processEvents();

    int n = 1;
    for (auto _ : state) {
        n = n % 10 + 1;
        ticket.showTask(n);
        window.repaint();
    }
}

void showTaskAndRepaint(benchmark::State& state)
{
    QuietHost host;
    Settings settings = Settings::standard();
    TicketStore store;
    store.open(benchAppFolder, settings);
    if (store.ticket().tasks.isEmpty()) {
        state.SkipWithError("no ticket file in the build");
        return;
    }
    showTasks(state, host, store.ticket());
}

constexpr int kHostileLength = 1000000;

// Ten tasks, text and graphic variants in turn, each with one value of
// kHostileLength characters (the engine reads rows of at most 1 MiB): the
// question, the question picture's name, the first variant, the variants
// picture's name or the explanation, in turn.
QStringList hostileTicketStatements()
{
    const QString huge = QStringLiteral("replace(hex(zeroblob(%1)), '0', 'h')").arg(kHostileLength / 2);
    QStringList s{QStringLiteral("create table Tab_Tickets (No integer, QText text, Graph text, VarGraph text, "
                                 "VarText_1 text, VarText_2 text, VarText_3 text, VarText_4 text, VarText_5 text, "
                                 "RightAnswer integer, Explanation text)")};
    for (int no = 1; no <= 10; ++no) {
        const bool graphic = no % 2 == 0;
        QStringList v{QStringLiteral("'Q'"), QStringLiteral("'Q01'"), graphic ? QStringLiteral("'GVDIR'") : QStringLiteral("''"),
                      graphic ? QStringLiteral("'MVL_1'") : QStringLiteral("'a'"), graphic ? QStringLiteral("'MVL_2'") : QStringLiteral("'b'"),
                      QStringLiteral("'Explanation'")};
        const int hugeOne = (no - 1) % 5; // question, picture, variant 1, variants picture, explanation
        v[hugeOne == 2 ? 3 : hugeOne == 3 ? 2 : hugeOne == 4 ? 5 : hugeOne] = huge;
        s << QStringLiteral("insert into Tab_Tickets values (%1, %2, %3, %4, %5, %6, null, null, null, 1, %7)")
                 .arg(no)
                 .arg(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    return s;
}

bool makeHostileTicketFile(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    bool ok = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
              && sqlite3_key(db, BuiltInTicketPassword.data(), int(BuiltInTicketPassword.size())) == SQLITE_OK;
    for (const QString& statement : hostileTicketStatements())
        ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The tasks of a query result as they are, without the store's cut.
Ticket uncutTicket(const TicketTable& table)
{
    Ticket ticket;
    for (const QList<TicketTable::Cell>& row : table.rows) {
        auto cell = [&](const char* column) { return row.at(table.columnIndex(QLatin1String(column))); };
        auto text = [&](const char* column) { return trimBlanks(cell(column).text); };
        ticket.tasks.append({text("QText"), text("Graph"),
                             {text("VarText_1"), text("VarText_2"), text("VarText_3"), text("VarText_4"), text("VarText_5")},
                             text("VarGraph"), cell("RightAnswer").integer, text("Explanation")});
    }
    return ticket;
}

// A folder with the hostile ticket file and settings of the bench's own.
struct HostileFolder {
    QTemporaryDir dir;
    bool made = false;
    HostileFolder()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        made = dir.isValid() && makeHostileTicketFile(dir.path() + QStringLiteral("/Tickets.dbs"));
    }
    QString folder() const { return dir.path() + QLatin1Char('/'); }
};

void showTaskHostile(benchmark::State& state)
{
    HostileFolder folder;
    Settings settings(folder.folder() + QStringLiteral("Velmora/Dorvela.conf"), {});
    TicketStore store;
    store.open(folder.folder(), settings);
    if (!folder.made || store.ticket().tasks.size() != 10) {
        state.SkipWithError("the hostile ticket file did not open");
        return;
    }
    QuietHost host;
    host.print = false;
    showTasks(state, host, store.ticket());
    state.counters["errors/task"] = benchmark::Counter(double(host.errors), benchmark::Counter::kAvgIterations);
}

void showTaskHostileUncut(benchmark::State& state)
{
    HostileFolder folder;
    TicketFile file;
    std::optional<TicketTable> table;
    if (folder.made && file.open(folder.folder() + QStringLiteral("Tickets.dbs"), BuiltInTicketPassword))
        table = file.query(ticketQueryLines());
    if (!table) {
        state.SkipWithError("the hostile ticket file did not open");
        return;
    }
    QuietHost host;
    host.print = false;
    showTasks(state, host, uncutTicket(*table));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    benchAppFolder = QStringLiteral(DORVELA_APP_DIR "/");
    useLayout();

    const auto min = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const auto add = [&](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", min);
    };
    add("ShowTask/repaint", showTaskAndRepaint);
    add("PrepareScreens", prepareScreens);
    add("PrepareScreens/Prefetched", prepareScreensPrefetched);
    add("DecodePictures", decodePictures);
    add("ShowTask/repaint/Hostile", showTaskHostile);
    benchmark::RegisterBenchmark("ShowTask/repaint/Hostile/Uncut", showTaskHostileUncut)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
