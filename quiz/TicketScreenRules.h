#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The ticket screen's rules that need no widget: how a variant line reads,
// which clock cells a time text takes, how the animations step, and what a
// key does on the ticket page.

// The text of variant n as its label shows it: "n. " in front unless it
// starts with a digit, a full stop at the end unless it has one. Empty text
// stays empty.
QString VariantLabelText(int n, const QString& trimmedText);

// The cells of the clock strip for a five-character time text: a digit its
// own value, ':' cell 10, anything else cell 11. None for any other length.
std::optional<std::array<int, 5>> TimeTextCells(const QString& text);

// The next value of an animation's frame counter; the frame shown is the
// counter minus one. Below 1 or above cellCount it starts again at 1.
int NextAnimationFrame(int counter, int cellCount);

// What the ticket screen does with a key that passed the key handler's
// guards (re-entry, F10, the release of Enter and Escape).
enum class TTicketKeyAction {
    None,
    Apply,    // flash Apply, apply the selected variant
    Skip,     // flash Skip around going to the next unanswered task
    Continue, // flash Skip, then go on from the answer's feedback
    Leave,    // back to the menu, the ticket abandoned
    Select,   // select Variant
};

struct TTicketKeyResult {
    TTicketKeyAction Action = TTicketKeyAction::None;
    int Variant = 0;

    bool operator==(const TTicketKeyResult&) const = default;
};

// What the page shows when a key arrives.
struct TTicketKeyContext {
    bool AnswerShown = false;
    bool AllAnswered = false;
    bool ApplyEnabled = false;
    bool GraphicVariants = false;
    int SelectedVariant = 0;
    int VariantCount = 0;
};

TTicketKeyResult TicketKeyAction(uint16_t key, const TTicketKeyContext& page);
