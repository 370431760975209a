#pragma once

#include "toolkit/AnimationFrame.h"

#include <QKeyCombination>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace dorvela {

// The ticket screen's rules that need no widget: how a variant line reads,
// which clock cells a time text takes, how F10 counts, and what a key does
// on the ticket page.

// The text of variant n as its label shows it: "n. " in front unless it
// starts with a digit, a full stop at the end unless it ends in one, "!",
// "?" or "…". Empty text
// stays empty.
QString variantLabelText(int n, const QString& trimmedText);

// The cells of the clock strip for a five-character time text: a digit its
// own value, ':' cell 10, anything else cell 11. None for any other length.
std::optional<std::array<int, 5>> timeTextCells(const QString& text);


// F10 on the ticket page: each press in a ticket is counted, up to 3; the
// third and every later one stand for Escape. Other keys pass unchanged.
struct F10Count {
    QKeyCombination key; // the key the page acts on
    int32_t count = 0;   // F10 presses in the ticket after this key

    bool operator==(const F10Count&) const = default;
};
F10Count countF10(QKeyCombination key, int32_t count);

// What the ticket screen does with a key that passed the key handler's
// guards (re-entry, F10, the release of Enter and Escape).
enum class TicketKeyAction {
    None,
    Apply,    // flash Apply, apply the selected variant
    Skip,     // flash Skip around going to the next unanswered task
    Continue, // flash Skip, then go on from the answer's feedback
    Leave,    // back to the menu, the ticket abandoned
    Select,   // select Variant
};

struct TicketKeyResult {
    TicketKeyAction action = TicketKeyAction::None;
    int variant = 0;

    bool operator==(const TicketKeyResult&) const = default;
};

// What the page shows when a key arrives.
struct TicketKeyContext {
    bool answerShown = false;
    bool allAnswered = false;
    bool applyEnabled = false;
    bool graphicVariants = false;
    int selectedVariant = 0;
    int variantCount = 0;
};

TicketKeyResult ticketKeyAction(QKeyCombination key, const TicketKeyContext& page);

// The control of the ticket page that holds the keyboard focus: the question
// until a variant is chosen, then the chosen variant, and the continue
// button while the feedback of an answer is on screen.
enum class TicketFocus { Question, Variant, Continue };
struct TicketFocusTarget {
    TicketFocus control = TicketFocus::Question;
    int variant = 0;

    bool operator==(const TicketFocusTarget&) const = default;
};
TicketFocusTarget ticketFocus(bool answerShown, int selectedVariant, int variantCount);

// What a question button tells a screen reader: its number, then whether the
// task is on screen and how it was answered.
enum class QuestionButtonState { Open, Current, Right, Wrong };
QString questionButtonName(int n, QuestionButtonState state);

} // namespace dorvela
