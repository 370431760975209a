#pragma once

namespace dorvela {

// Which mouse events of a click sequence reach the controls. A sequence is a
// first press and its release and, when Qt makes a double click of the next
// press, that double click and its release. The first click always counts;
// the double click counts only on the control that took the first press, and
// only while the view is the one that press was made on. A first click that
// opened a panel, showed another page or replaced the page's content thus
// cannot reach, with its second press, what has appeared under the pointer.
// The rule knows no widget: controls are told apart by their address.
class ClickSequence {
public:
    using Control = const void*;

    // The first press of a sequence, on control.
    void press(Control control);
    // The double click, on control: true when it counts; otherwise it and its
    // release are dropped.
    bool doubleClick(Control control);
    // A release: false for the release of a dropped double click.
    bool release();
    // A page was shown, a panel opened or closed, or the page's content was
    // replaced.
    void viewChanged();

private:
    Control owner_ = nullptr;
    bool viewChanged_ = false;
    bool dropping_ = false;
};

} // namespace dorvela
