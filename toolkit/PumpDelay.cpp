/*
 * Waits by running a message pump until a tick clock shows that the time has passed. The overload
 * with a clock holds the loop and its end conditions; the other one gives it the system clock and
 * a Qt pump that sleeps between events. Event handlers run inside the wait, so the calling code
 * can be entered again before it returns.
 */
#include "toolkit/PumpDelay.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

class SteadyTickClock final : public TickClock {
public:
    uint32_t Ticks() const override
    {
        using namespace std::chrono;
        const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<uint32_t>(ms);
    }
};

} // namespace

const TickClock& SystemTickClock()
{
    static const SteadyTickClock clock;
    return clock;
}

void PumpDelay(int32_t ms, const TickClock& clock, const std::function<void()>& processMessages)
{
    const uint32_t start = clock.Ticks();
    for (;;) {
        processMessages();
        const uint32_t now = clock.Ticks();
        if (now < start)
            return; // the counter wrapped
        // Compared as signed 64-bit values, so a zero or negative ms ends the wait after the first
        // pass.
        if (int64_t(now - start) >= int64_t(ms))
            return;
    }
}

void PumpDelay(int32_t ms)
{
    const TickClock& clock = SystemTickClock();
    const uint32_t start = clock.Ticks();
    PumpDelay(ms, clock, [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Then sleep in the event loop until a message arrives or the wait
        // is over, instead of asking again at once.
        const int64_t left = int64_t(ms) - int64_t(uint32_t(clock.Ticks() - start));
        if (left <= 0 || !QCoreApplication::instance())
            return;
        // Without this timer the waiting call below could sleep past the end when no other event
        // arrives.
        QTimer wake;
        wake.setTimerType(Qt::PreciseTimer);
        wake.setSingleShot(true);
        wake.start(int(std::min<int64_t>(left, INT32_MAX)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    });
}
