/*
 * Turns plain values into what the ticket page shows, says or does: label and clock text, button
 * names, the focus target and the action for a key. Nothing is kept between calls, so the caller
 * holds the F10 count and the page's state and passes them in. A key has to go through countF10
 * before ticketKeyAction, which has no case for F10 and sees the third press as Escape.
 */
#include "quiz/TicketScreenRules.h"

#include <QCoreApplication>

#include <algorithm>

namespace dorvela {

namespace {

// What a screen reader says of a question button (context "QuestionButton").
class QuestionButtonText {
    // Gives the free functions below a tr() with its own translation context, without a QObject.
    Q_DECLARE_TR_FUNCTIONS(QuestionButton)
};

} // namespace

QString variantLabelText(int n, const QString& trimmedText)
{
    // front() and back() below need at least one character.
    if (trimmedText.isEmpty())
        return {};
    QString text = trimmedText;
    const QChar first = text.front();
    // Only the digits 0 to 9 count: variant 2 "Stop" becomes "2. Stop.", while "5 metres" becomes
    // "5 metres." with no number in front.
    if (!(first >= QLatin1Char('0') && first <= QLatin1Char('9')))
        text.prepend(QString::number(n) + QStringLiteral(". "));
    // A sentence that ends in its own mark takes no full stop after it.
    if (!QStringView(u".!?\u2026").contains(text.back()))
        text.append(QLatin1Char('.'));
    return text;
}

std::optional<std::array<int, 5>> timeTextCells(const QString& text)
{
    // The fixed five cells and text.at(p) rely on this length. "09:41" gives 0, 9, 10, 4, 1 and
    // "--:--" gives 11, 11, 10, 11, 11.
    if (text.size() != 5)
        return std::nullopt;
    std::array<int, 5> cells{};
    for (int p = 0; p < 5; ++p) {
        const QChar c = text.at(p);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cells[size_t(p)] = c.unicode() - '0';
        else if (c == QLatin1Char(':'))
            cells[size_t(p)] = 10;
        else
            cells[size_t(p)] = 11;
    }
    return cells;
}

F10Count countF10(QKeyCombination key, int32_t count)
{
    if (key.key() != Qt::Key_F10)
        return {key, count};
    ++count;
    // From a count of 2 the press makes 3 and returns Escape with the same modifiers. The cap
    // holds the count at 3, so later presses still pass the test and the number cannot grow
    // without end.
    return {count >= 3 ? QKeyCombination(key.keyboardModifiers(), Qt::Key_Escape) : key, std::min(count, 3)};
}

namespace {

// Up or Left: the previous variant, from the first round to the last.
TicketKeyResult previous(const TicketKeyContext& page)
{
    if (page.variantCount < 1)
        return {};
    const int v = page.selectedVariant - 1;
    // With nothing selected (0) this gives -1 and so the last variant, while following() gives 1.
    return {TicketKeyAction::Select, v < 1 ? page.variantCount : v};
}

// Down or Right: the next variant, from the last round to the first.
TicketKeyResult following(const TicketKeyContext& page)
{
    if (page.variantCount < 1)
        return {};
    const int v = page.selectedVariant + 1;
    return {TicketKeyAction::Select, v > page.variantCount ? 1 : v};
}

} // namespace

TicketKeyResult ticketKeyAction(QKeyCombination key, const TicketKeyContext& page)
{
    if (page.answerShown) {
        // Once all tasks are answered Escape continues like Enter, so this test must come before
        // the one that leaves.
        if (key.key() == Qt::Key_Return || (key.key() == Qt::Key_Escape && page.allAnswered))
            return {TicketKeyAction::Continue, 0};
        if (key.key() == Qt::Key_Escape)
            return {TicketKeyAction::Leave, 0};
        return {};
    }
    switch (key.key()) {
    case Qt::Key_Return:
        return {page.applyEnabled ? TicketKeyAction::Apply : TicketKeyAction::Skip, 0};
    case Qt::Key_Escape:
        return {TicketKeyAction::Leave, 0};
    case Qt::Key_Up:
        return page.graphicVariants ? TicketKeyResult{} : previous(page);
    case Qt::Key_Down:
        return page.graphicVariants ? TicketKeyResult{} : following(page);
    case Qt::Key_Left:
        return page.graphicVariants ? previous(page) : TicketKeyResult{};
    case Qt::Key_Right:
        return page.graphicVariants ? following(page) : TicketKeyResult{};
    default:
        break;
    }
    // The digits above the letters; the keypad's choose nothing.
    if (key.key() >= Qt::Key_1 && key.key() <= Qt::Key_5 && !(key.keyboardModifiers() & Qt::KeypadModifier)) {
        const int d = key.key() - Qt::Key_0;
        // With three variants, 4 and 5 fall through to no action.
        if (d <= page.variantCount)
            return {TicketKeyAction::Select, d};
    }
    return {};
}

TicketFocusTarget ticketFocus(bool answerShown, int selectedVariant, int variantCount)
{
    if (answerShown)
        return {TicketFocus::Continue, 0};
    // A selection outside the variants, or above five, leaves the focus on the question.
    if (selectedVariant >= 1 && selectedVariant <= std::min(variantCount, 5))
        return {TicketFocus::Variant, selectedVariant};
    return {};
}

QString questionButtonName(int n, QuestionButtonState state)
{
    QString name = QuestionButtonText::tr("Вопрос %1").arg(n);
    switch (state) {
    case QuestionButtonState::Open:
        break;
    case QuestionButtonState::Current:
        name += QuestionButtonText::tr(", текущий");
        break;
    case QuestionButtonState::Right:
        name += QuestionButtonText::tr(", отвечен верно");
        break;
    case QuestionButtonState::Wrong:
        name += QuestionButtonText::tr(", отвечен неверно");
        break;
    }
    return name;
}

} // namespace dorvela
