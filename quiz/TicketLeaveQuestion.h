#pragma once

#include <QKeyCombination>

#include <functional>

namespace dorvela {

class YesNoPanel;

// The question Escape asks on a task while a screen reader runs, so that the
// key a blind child tries first does not lose the ticket: the page's yes/no
// panel over the task, its keys, and what its answers do.
class TicketLeaveQuestion {
public:
    // leave abandons the ticket; closed follows a "Нет" or a closed panel.
    TicketLeaveQuestion(YesNoPanel& panel, std::function<void()> leave, std::function<void()> closed);

    bool isOpen() const;
    // The panel opened over the task.
    void ask();
    // A key while the panel is open.
    void key(QKeyCombination key);

private:
    YesNoPanel& panel_;
    std::function<void()> leave_;
    std::function<void()> closed_;
};

} // namespace dorvela
