// Opens a results folder in the teacher's results view (on whatever Qt
// platform is chosen, offscreen by default) and prints how long the view
// took to read and show it, the longest the window's event loop went
// without turning while it did (what the teacher would feel as a freeze),
// and the process's peak memory.
//
//   bench_teacher_load FOLDER [APPFOLDER]
#include "settings/TicketPassword.h"
#include "teacher/ResultsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace dorvela;

namespace {

// VmHWM of /proc/self/status, in KiB.
long peakKib()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [APPFOLDER]\n", argv[0]);
        return 2;
    }
    ResultsView view(TaskCatalog(args.value(2), BuiltInTicketPassword));
    view.resize(1280, 1024);
    view.show();
    const long before = peakKib();

    // A timer that should fire every 10 ms: the longest gap between its
    // turns is the longest the window could not answer.
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    qint64 gapEnded = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        if (gap > longestGap) {
            longestGap = gap;
            gapEnded = clock.elapsed();
        }
    });

    QSignalSpy loaded(&view, &ResultsView::loaded);
    clock.start();
    sinceTick.start();
    tick.start();
    view.open(args.at(1));
    if (!loaded.wait(120000)) {
        std::fprintf(stderr, "the folder was not shown within 2 minutes\n");
        return 1;
    }
    const qint64 read = clock.elapsed();
    // The charts and tables painted once.
    app.processEvents();
    const qint64 shown = clock.elapsed();
    if (sinceTick.elapsed() > longestGap) {
        longestGap = sinceTick.elapsed();
        gapEnded = shown;
    }
    std::printf("%lld records shown in %lld ms (read and counted by %lld ms); the event loop stalled at most "
                "%lld ms (until %lld ms); peak memory %ld MiB (%ld MiB before reading)\n",
                static_cast<long long>(view.shownRecords().size()), static_cast<long long>(shown),
                static_cast<long long>(read), static_cast<long long>(longestGap), static_cast<long long>(gapEnded),
                peakKib() / 1024, before / 1024);
    return 0;
}
