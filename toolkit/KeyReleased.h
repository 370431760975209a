#pragma once

#include <QKeyCombination>

namespace dorvela {

// Set by every key-up handler of the screens; a key-down handler acts on
// Enter or Escape only while it is set and clears it, so holding such a key
// acts once. Starts set. The screens of a window share one through their
// host.
class KeyRelease {
public:
    // The check at the top of a screen's key-down handler: Enter and Escape
    // pass only while the release is set, and clear it; every other key
    // passes.
    bool take(QKeyCombination key);
    void set(bool released) { released_ = released; }
    bool released() const { return released_; }

private:
    bool released_ = true;
};

} // namespace dorvela
