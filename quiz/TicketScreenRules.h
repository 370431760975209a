#pragma once

#include "toolkit/AnimationFrame.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The ticket screen's rules that need no widget: how a variant line reads,
// which clock cells a time text takes, how F10 counts, and what a key does
// on the ticket page.

// The text of variant n as its label shows it: "n. " in front unless it
// starts with a digit, a full stop at the end unless it ends in one, "!",
// "?" or "…". Empty text
// stays empty.
QString VariantLabelText(int n, const QString& trimmedText);

// The cells of the clock strip for a five-character time text: a digit its
// own value, ':' cell 10, anything else cell 11. None for any other length.
std::optional<std::array<int, 5>> TimeTextCells(const QString& text);


// F10 on the ticket page: each press in a ticket is counted, up to 3; the
// third and every later one stand for Escape. Other keys pass unchanged.
struct TF10Count {
    uint16_t Key = 0;   // the key the page acts on
    int32_t Count = 0;  // F10 presses in the ticket after this key

    bool operator==(const TF10Count&) const = default;
};
TF10Count CountF10(uint16_t key, int32_t count);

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
