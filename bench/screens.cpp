// The screens at 1280 x 1024, on Qt's offscreen platform:
//  - ShowTask/repaint: the ticket screen showing another task of the built
//    ticket file with its pictures, and the repaint of the page (goal: one
//    frame of a 60 Hz screen, 16 ms);
//  - PrepareScreens: the four screens created and prepared as the main
//    window's show handler does, reading each picture when it is loaded,
//    and Prefetched: the same after PrefetchScreenPictures (wall time,
//    waiting for the workers included);
//  - DecodePictures: the plain reading and decoding of the same picture
//    files one after another, which preparing can at best hide.
//
//   bench/bench_screens [--benchmark_filter=...] [--benchmark_repetitions=N]
#include "quiz/FinishTab_U.h"
#include "quiz/TicketResult.h"
#include "quiz/TicketState.h"
#include "quiz/TicketTab_U.h"
#include "quiz/Tickets_DB.h"
#include "shell/Logo_U.h"
#include "shell/MenuTab_U.h"
#include "shell/StartupReadAhead.h"
#include "toolkit/AppFolder.h"
#include "toolkit/FPageControl.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenPictures.h"
#include "toolkit/TabSheet.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// Takes what the screens ask of the main window and does nothing with it.
class QuietHost : public TScreenHost {
public:
    void ShowError(const QString& message, bool) override
    {
        std::fprintf(stderr, "error: %s\n", message.toUtf8().constData());
    }
    void ShowPage(TTabSheet*) override {}
    TTabSheet* ScreenPage(TScreen) const override { return nullptr; }
    void FormKeyDown(QObject*, uint16_t&, TShiftState) override {}
    void CentreCursor() override {}
    void CloseMainWindow() override {}
};

void UseLayout()
{
    DetectScreenLayout({{QRect(0, 0, kWidth, kHeight), true}}, ScreenLayout);
    Scale = ScaleOf(ScreenLayout);
}

void PrepareAll(QuietHost& host)
{
    TFormLogo logo(host);
    TFormMenu menu(host);
    TFormFinish finish(host);
    TFormTicket ticket(host);
    logo.PrepareScreen();
    menu.PrepareScreen();
    finish.PrepareScreen();
    ticket.PrepareScreen();
    benchmark::ClobberMemory();
}

void PrepareScreens(benchmark::State& state)
{
    QuietHost host;
    for (auto _ : state)
        PrepareAll(host);
}

void PrepareScreensPrefetched(benchmark::State& state)
{
    QuietHost host;
    for (auto _ : state) {
        PrefetchScreenPictures();
        PrepareAll(host);
    }
}

void DecodePictures(benchmark::State& state)
{
    QList<TPrefetchFile> files = TFormLogo::PictureFiles();
    files += TFormMenu::PictureFiles();
    files += TFormFinish::PictureFiles();
    files += TFormTicket::PictureFiles();
    for (auto _ : state) {
        for (const TPrefetchFile& file : files) {
            TPictureRead read = ReadPictureFileAt(TScreenPictures::Path(file.FileName), PictureFormat::PictureKey);
            benchmark::DoNotOptimize(read.Content.Image.Pixels.data());
        }
    }
    state.counters["files"] = double(files.size());
}

void ShowTaskAndRepaint(benchmark::State& state)
{
    QuietHost host;
    TDataModule_DB& db = DataModule_DB;
    db.OpenTicketDatabase();
    if (!db.QueryOpen()) {
        state.SkipWithError("no ticket file in the build");
        return;
    }
    TTicketResult result;
    TFormTicket form(host);
    TTicketState ticket(form, db, result);
    form.SetTicketState(&ticket);
    form.PrepareScreen();

    QWidget window;
    window.setGeometry(0, 0, kWidth, kHeight);
    auto* fpc = new TFPageControl(&window);
    fpc->setGeometry(window.rect());
    fpc->SetHideTabs(true);
    fpc->Loaded();
    form.Page()->SetPageControl(fpc);
    fpc->ShowPage(form.Page());
    window.show();
    ticket.StartTicket();
    QApplication::processEvents();

    int n = 1;
    for (auto _ : state) {
        n = n % 10 + 1;
        ticket.ShowTask(n);
        window.repaint();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    AppFolder = QStringLiteral(DORVELA_APP_DIR "/");
    UseLayout();

    const auto min = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const auto add = [&](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", min);
    };
    add("ShowTask/repaint", ShowTaskAndRepaint);
    add("PrepareScreens", PrepareScreens);
    add("PrepareScreens/Prefetched", PrepareScreensPrefetched);
    add("DecodePictures", DecodePictures);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
