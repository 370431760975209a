#pragma once

#include <cstdint>

class QPoint;

namespace dorvela {

// The pointer's visibility: unknown at start, then shown or hidden. A wish
// equal to the recorded state does nothing, so each hide is paired with at
// most one show.
class PointerState {
public:
    enum class State : uint8_t { Unknown, Shown, Hidden };

    // Records the wish; true when the pointer must actually change.
    bool apply(bool visible);
    State current() const { return state_; }

private:
    State state_ = State::Unknown;
};

// Shows or hides the mouse pointer for the whole application.
void setCursorVisible(bool visible);

} // namespace dorvela
