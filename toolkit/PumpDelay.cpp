#include "toolkit/PumpDelay.h"

#include <QCoreApplication>

#include <chrono>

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
        if (int64_t(now - start) >= int64_t(ms))
            return;
    }
}

void PumpDelay(int32_t ms)
{
    PumpDelay(ms, SystemTickClock(), [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}
