/*
 * Pins down the rules of a ticket screen by calling free functions with plain values and comparing
 * what they return, with no window or event loop started here. The rules cover label text, clock
 * and animation cells, key handling, focus and button names. State such as the F10 count, the
 * animation counter and the selected variant goes in as an argument and comes back in the result,
 * so the caller has to store it between calls. Most tests are tables whose failure message names
 * the row, so a new rule usually means a new row.
 */
#include "quiz/TicketScreenRules.h"
#include "support/KeyPrinter.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(TicketScreenRules, VariantLinesGetTheirNumberAndAFullStop)
{
    // A leading digit suppresses the numbering even when it differs from n: "15 метров." as
    // variant 4 gets no "4. " in front. A full stop is added unless the text already ends in a
    // full stop, an exclamation mark, a question mark or an ellipsis. Empty text stays empty,
    // without a bare number.
    const struct { int n; const char* in; const char* out; } cases[] = {
        {1, "Ехать прямо", "1. Ехать прямо."},
        {3, "Стоять.", "3. Стоять."},
        {2, "2) Направо", "2) Направо."},
        {4, "15 метров.", "15 метров."},
        {5, "", ""},
        {1, "x", "1. x."},
        {2, "Нельзя!", "2. Нельзя!"},
        {3, "Можно ли?", "3. Можно ли?"},
        {4, "Ждать…", "4. Ждать…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(variantLabelText(c.n, QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TicketScreenRules, ClockCellsForFiveCharacterTexts)
{
    // Digits map to their own value and the colon to 10; a dash, letter or space becomes 11. So
    // "9a:4 " gives 9, 11, 10, 4, 11.
    EXPECT_EQ(timeTextCells(QStringLiteral("15:00")), (std::array<int, 5>{1, 5, 10, 0, 0}));
    EXPECT_EQ(timeTextCells(QStringLiteral("--:--")), (std::array<int, 5>{11, 11, 10, 11, 11}));
    EXPECT_EQ(timeTextCells(QStringLiteral("9a:4 ")), (std::array<int, 5>{9, 11, 10, 4, 11}));
    // Any length other than five, shorter or longer, gives a result that tests as false instead of
    // a partly filled array.
    for (const char* other : {"", "0:00", "100:00", "15:000"})
        EXPECT_FALSE(timeTextCells(QString::fromLatin1(other))) << other;
}

TEST(TicketScreenRules, AnimationShowsCellZeroTwiceThenCycles)
{
    // Counter after showing: 0 (cell 0). Ticks give counters 1, 2, ... 14, 1.
    std::vector<int> cells;
    // The stored counter is one ahead of the cell on show, except at the start: 0 already shows
    // cell 0, and the first tick gives 1, which is cell 0 again.
    int counter = 0;
    for (int tick = 0; tick < 16; ++tick) {
        counter = nextAnimationFrame(counter, 14);
        cells.push_back(counter - 1);
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1}));
    // A counter outside the cycle restarts at 1, and so does one that has reached the cell count.
    EXPECT_EQ(nextAnimationFrame(-7, 6), 1);
    EXPECT_EQ(nextAnimationFrame(6, 6), 1);
}

TEST(TicketScreenRules, TheThirdF10OfATicketAndEveryLaterOneStandForEscape)
{
    // Keys other than F10 pass through and leave the count as it was; they do not reset it, so the
    // three presses need not be consecutive.
    const struct { QKeyCombination key; int32_t count; F10Count want; } cases[] = {
        {Qt::Key_F10, 0, {Qt::Key_F10, 1}},
        {Qt::Key_F10, 1, {Qt::Key_F10, 2}},
        {Qt::Key_F10, 2, {Qt::Key_Escape, 3}},
        {Qt::Key_F10, 3, {Qt::Key_Escape, 3}}, // the count stays at 3
        {Qt::Key_Return, 2, {Qt::Key_Return, 2}},
        {Qt::Key_Escape, 0, {Qt::Key_Escape, 0}},
        {Qt::Key_F4, 2, {Qt::Key_F4, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countF10(c.key, c.count), c.want) << c.key << " after " << c.count;
}

TEST(TicketScreenRules, KeysOnAQuestion)
{
    using A = TicketKeyAction;
    TicketKeyContext text;
    text.variantCount = 3;
    TicketKeyContext graphic = text;
    graphic.graphicVariants = true;
    graphic.variantCount = 5;

    // An empty result means the key does nothing. The selection is a separate column so that rows
    // can share the two page contexts.
    const struct { QKeyCombination key; TicketKeyContext page; int selected; TicketKeyResult want; } cases[] = {
        // Up and Down move among the text variants, round at the ends;
        // nothing selected: Up takes the last, Down the first.
        {Qt::Key_Up, text, 0, {A::Select, 3}},
        {Qt::Key_Up, text, 1, {A::Select, 3}},
        {Qt::Key_Up, text, 3, {A::Select, 2}},
        {Qt::Key_Down, text, 0, {A::Select, 1}},
        {Qt::Key_Down, text, 3, {A::Select, 1}},
        {Qt::Key_Left, text, 2, {}},
        {Qt::Key_Right, text, 2, {}},
        // Left and Right for graphic variants.
        {Qt::Key_Left, graphic, 0, {A::Select, 5}},
        {Qt::Key_Right, graphic, 5, {A::Select, 1}},
        {Qt::Key_Right, graphic, 2, {A::Select, 3}},
        {Qt::Key_Up, graphic, 2, {}},
        {Qt::Key_Down, graphic, 2, {}},
        // Digits up to the number of variants; the keypad does nothing.
        {Qt::Key_3, text, 0, {A::Select, 3}},
        {Qt::Key_4, text, 0, {}},
        {Qt::Key_5, graphic, 1, {A::Select, 5}},
        {Qt::Key_0, graphic, 0, {}},
        {Qt::Key_6, graphic, 0, {}},
        {Qt::KeypadModifier | Qt::Key_1, text, 0, {}},
        // Other modifiers do not change a key.
        {Qt::ShiftModifier | Qt::Key_3, text, 0, {A::Select, 3}},
        {Qt::KeypadModifier | Qt::Key_Down, text, 0, {A::Select, 1}},
        {Qt::Key_Escape, text, 2, {A::Leave, 0}},
        {Qt::Key_Space, text, 2, {}},
    };
    for (const auto& c : cases) {
        // The shared context is copied before the row's selection is put in, which leaves the
        // table untouched.
        TicketKeyContext page = c.page;
        page.selectedVariant = c.selected;
        EXPECT_EQ(ticketKeyAction(c.key, page), c.want) << "key " << c.key << " selected " << c.selected;
    }

    // With a count of zero there is no variant to wrap round to, so the arrows must not yield a
    // selection.
    TicketKeyContext none; // no variant text at all
    EXPECT_EQ(ticketKeyAction(Qt::Key_Up, none), TicketKeyResult{});
    EXPECT_EQ(ticketKeyAction(Qt::Key_Down, none), TicketKeyResult{});
}

TEST(TicketScreenRules, EnterAppliesWhenApplyIsAvailableElseSkips)
{
    TicketKeyContext page;
    page.variantCount = 4;
    EXPECT_EQ(ticketKeyAction(Qt::Key_Return, page).action, TicketKeyAction::Skip);
    page.applyEnabled = true;
    page.selectedVariant = 2;
    EXPECT_EQ(ticketKeyAction(Qt::Key_Return, page).action, TicketKeyAction::Apply);
}

TEST(TicketScreenRules, KeysOnTheFeedback)
{
    TicketKeyContext page;
    page.answerShown = true;
    page.variantCount = 5;
    page.selectedVariant = 2;
    // Key 5 is within the variant count here, so it is the shown answer that blocks it, not the
    // range check.
    for (QKeyCombination key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_1, Qt::Key_5})
        EXPECT_EQ(ticketKeyAction(key, page), TicketKeyResult{}) << key;
    EXPECT_EQ(ticketKeyAction(Qt::Key_Return, page).action, TicketKeyAction::Continue);
    EXPECT_EQ(ticketKeyAction(Qt::Key_Escape, page).action, TicketKeyAction::Leave);
    page.allAnswered = true;
    EXPECT_EQ(ticketKeyAction(Qt::Key_Escape, page).action, TicketKeyAction::Continue) << "the tenth answer finishes";
    EXPECT_EQ(ticketKeyAction(Qt::Key_Return, page).action, TicketKeyAction::Continue);
}

TEST(TicketScreenRules, TheFocusFollowsTheQuestionTheChosenVariantAndTheAnswer)
{
    struct Case {
        bool answerShown;
        int selected, count;
        TicketFocusTarget focus;
    };
    // A selection counts only from 1 to the number of variants: 5 of 5 takes the focus, 5 of 4
    // falls back to the question. A shown answer outranks any selection.
    const Case cases[] = {
        {false, 0, 4, {TicketFocus::Question, 0}}, {false, 2, 4, {TicketFocus::Variant, 2}},
        {false, 4, 4, {TicketFocus::Variant, 4}},  {false, 5, 4, {TicketFocus::Question, 0}},
        {false, 5, 5, {TicketFocus::Variant, 5}},  {true, 3, 4, {TicketFocus::Continue, 0}},
        {true, 0, 4, {TicketFocus::Continue, 0}},  {false, 1, 0, {TicketFocus::Question, 0}},
    };
    // The three values are printed without separators, so "054" means no answer shown, variant 5
    // selected, 4 variants.
    for (const Case& c : cases)
        EXPECT_EQ(ticketFocus(c.answerShown, c.selected, c.count), c.focus) << c.answerShown << c.selected << c.count;
}

TEST(TicketScreenRules, AQuestionButtonSaysWhetherItIsCurrentAndHowItWasAnswered)
{
    EXPECT_EQ(questionButtonName(3, QuestionButtonState::Open), "Вопрос 3");
    EXPECT_EQ(questionButtonName(3, QuestionButtonState::Current), "Вопрос 3, текущий");
    EXPECT_EQ(questionButtonName(10, QuestionButtonState::Right), "Вопрос 10, отвечен верно");
    EXPECT_EQ(questionButtonName(1, QuestionButtonState::Wrong), "Вопрос 1, отвечен неверно");
}

} // namespace
