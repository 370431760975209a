#include "toolkit/KeyRepeatRule.h"

bool TKeyRepeatRule::FlushHeld()
{
    if (!held_)
        return false;
    down_.erase(held_->Code);
    held_.reset();
    return true;
}

TKeyRepeatRule::TVerdict TKeyRepeatRule::Press(const TKeyEvent& key)
{
    TVerdict verdict;
    if (held_ && held_->Code == key.Code && held_->Timestamp == key.Timestamp) {
        held_.reset(); // a repeat's release and press: the key stays down
        verdict.DropHeld = true;
        return verdict;
    }
    verdict.DeliverHeldFirst = FlushHeld();
    if (key.MarkedRepeat || down_.count(key.Code) != 0)
        return verdict;
    down_.insert(key.Code);
    verdict.Deliver = true;
    return verdict;
}

TKeyRepeatRule::TVerdict TKeyRepeatRule::Release(const TKeyEvent& key)
{
    TVerdict verdict;
    verdict.DeliverHeldFirst = FlushHeld();
    if (key.MarkedRepeat)
        return verdict;
    if (down_.count(key.Code) == 0) {
        verdict.Deliver = true; // pressed before the program had the keys
        return verdict;
    }
    held_ = key;
    verdict.Hold = true;
    return verdict;
}

bool TKeyRepeatRule::HeldDue()
{
    return FlushHeld();
}

bool TKeyRepeatRule::Reset()
{
    const bool held = FlushHeld();
    down_.clear();
    return held;
}
