#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace dorvela {

// Turns the key events of the windowing system into one press and one
// release per time a key is held, however the auto-repeat of a held key
// arrives:
// - X11 with detectable auto-repeat: more presses of a key already down;
// - X11 without it: a release and a press with one timestamp per repeat,
//   which the toolkit marks as repeats only when both are already queued;
// - marked repeats (Wayland, and X11 where the pair was seen whole).
// A release of a key that is down is held back until the next key event or
// a short wait: when the next event is a press of that key with the same
// timestamp, both were a repeat and neither is delivered.
class KeyRepeatRule {
public:
    struct KeyEvent {
        uint32_t code = 0;      // the native key code
        uint64_t timestamp = 0; // the windowing system's time of the event
        bool markedRepeat = false;
    };

    struct Verdict {
        bool deliverHeldFirst = false; // the held release goes out before this event
        bool dropHeld = false;         // the held release was a repeat's
        bool deliver = false;          // this event goes out now
        bool hold = false;             // this release waits (heldDue or the next event)
    };

    Verdict press(const KeyEvent& key);
    Verdict release(const KeyEvent& key);

    // The short wait ran out: the held release is a real one. True when
    // there was one to deliver.
    bool heldDue();

    // Keys go somewhere else (the program lost the focus): nothing is down
    // any more; true when a held release is to be delivered now.
    bool reset();

private:
    bool flushHeld();

    std::set<uint32_t> down_;
    std::optional<KeyEvent> held_;
};

} // namespace dorvela
