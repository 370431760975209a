/*
 * Runs the yes/no panel as a question: ask opens it, and key turns each key into a panel action
 * that leaves, closes the panel or moves the choice. The panel is held by reference and must
 * outlive this object, and both callbacks must be set, as they are called without a test.
 */
#include "quiz/TicketLeaveQuestion.h"

#include "toolkit/PictureView.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"

#include <utility>

namespace dorvela {

TicketLeaveQuestion::TicketLeaveQuestion(YesNoPanel& panel, std::function<void()> leave,
                                         std::function<void()> closed)
    : panel_(panel)
    , leave_(std::move(leave))
    , closed_(std::move(closed))
{
}

bool TicketLeaveQuestion::isOpen() const
{
    return panel_.isOpen();
}

void TicketLeaveQuestion::ask()
{
    panel_.setOpen(true);
    // The order matters: the list is raised last, so it lies above its picture.
    panel_.picture()->raise();
    panel_.list()->raise();
}

void TicketLeaveQuestion::key(QKeyCombination key)
{
    const YesNoPanelAction action = panel_.actionFor(key, false);
    switch (action) {
    case YesNoPanelAction::Yes:
        // The panel is shut before leave_ runs, and closed_ is not called on this path.
        panel_.setOpen(false);
        leave_();
        return;
    case YesNoPanelAction::No:
    case YesNoPanelAction::ClosePanel:
        panel_.apply(action);
        closed_();
        return;
    case YesNoPanelAction::MoveUp:
    case YesNoPanelAction::MoveDown:
        panel_.apply(action);
        return;
    default:
        return;
    }
}

} // namespace dorvela
