/*
 * Filters key events with two pieces of state: the set of keys that count as down, and at most one
 * release held back. A held key stays in down_ until flushHeld confirms its release, so a new
 * event first settles the held one.
 */
#include "toolkit/KeyRepeatRule.h"

namespace dorvela {

bool KeyRepeatRule::flushHeld()
{
    if (!held_)
        return false;
    down_.erase(held_->code);
    held_.reset();
    return true;
}

KeyRepeatRule::Verdict KeyRepeatRule::press(const KeyEvent& key)
{
    Verdict verdict;
    // With a release of key 36 held at time 600, a press of 36 at 600 cancels it; an unmarked one
    // at 601 sends the release out and counts as a new press.
    if (held_ && held_->code == key.code && held_->timestamp == key.timestamp) {
        held_.reset(); // a repeat's release and press: the key stays down
        verdict.dropHeld = true;
        return verdict;
    }
    verdict.deliverHeldFirst = flushHeld();
    if (key.markedRepeat || down_.count(key.code) != 0)
        return verdict;
    down_.insert(key.code);
    verdict.deliver = true;
    return verdict;
}

KeyRepeatRule::Verdict KeyRepeatRule::release(const KeyEvent& key)
{
    Verdict verdict;
    verdict.deliverHeldFirst = flushHeld();
    if (key.markedRepeat)
        return verdict;
    if (down_.count(key.code) == 0) {
        verdict.deliver = true; // pressed before the program had the keys
        return verdict;
    }
    held_ = key;
    verdict.hold = true;
    return verdict;
}

bool KeyRepeatRule::heldDue()
{
    return flushHeld();
}

bool KeyRepeatRule::reset()
{
    const bool held = flushHeld();
    down_.clear();
    return held;
}

} // namespace dorvela
