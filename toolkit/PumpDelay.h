#pragma once

#include <cstdint>
#include <functional>

// A 32-bit millisecond tick counter that wraps after about 49.7 days.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual uint32_t Ticks() const = 0;
};

// The process's monotonic clock, truncated to 32 bits.
const TickClock& SystemTickClock();

// Waits ms milliseconds while processing window messages. Messages are always
// processed at least once; the wait ends early when the counter wraps.
// Between passes it sleeps in the event loop until a message arrives or the
// time is up, so a wait costs no processor time of its own.
void PumpDelay(int32_t ms);

// The same wait over an injected clock and message pump, for tests.
void PumpDelay(int32_t ms, const TickClock& clock, const std::function<void()>& processMessages);
