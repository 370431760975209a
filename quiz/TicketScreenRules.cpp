#include "quiz/TicketScreenRules.h"

#include "toolkit/VirtualKeys.h"

#include <algorithm>

QString VariantLabelText(int n, const QString& trimmedText)
{
    if (trimmedText.isEmpty())
        return {};
    QString text = trimmedText;
    const QChar first = text.front();
    if (!(first >= QLatin1Char('0') && first <= QLatin1Char('9')))
        text.prepend(QString::number(n) + QStringLiteral(". "));
    // A sentence that ends in its own mark takes no full stop after it.
    if (!QStringView(u".!?\u2026").contains(text.back()))
        text.append(QLatin1Char('.'));
    return text;
}

std::optional<std::array<int, 5>> TimeTextCells(const QString& text)
{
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

TF10Count CountF10(uint16_t key, int32_t count)
{
    if (key != vk::F10)
        return {key, count};
    ++count;
    return {count >= 3 ? vk::Escape : key, std::min(count, 3)};
}

namespace {

// Up or Left: the previous variant, from the first round to the last.
TTicketKeyResult Previous(const TTicketKeyContext& page)
{
    if (page.VariantCount < 1)
        return {};
    const int v = page.SelectedVariant - 1;
    return {TTicketKeyAction::Select, v < 1 ? page.VariantCount : v};
}

// Down or Right: the next variant, from the last round to the first.
TTicketKeyResult Following(const TTicketKeyContext& page)
{
    if (page.VariantCount < 1)
        return {};
    const int v = page.SelectedVariant + 1;
    return {TTicketKeyAction::Select, v > page.VariantCount ? 1 : v};
}

} // namespace

TTicketKeyResult TicketKeyAction(uint16_t key, const TTicketKeyContext& page)
{
    if (page.AnswerShown) {
        if (key == vk::Return || (key == vk::Escape && page.AllAnswered))
            return {TTicketKeyAction::Continue, 0};
        if (key == vk::Escape)
            return {TTicketKeyAction::Leave, 0};
        return {};
    }
    switch (key) {
    case vk::Return:
        return {page.ApplyEnabled ? TTicketKeyAction::Apply : TTicketKeyAction::Skip, 0};
    case vk::Escape:
        return {TTicketKeyAction::Leave, 0};
    case vk::Up:
        return page.GraphicVariants ? TTicketKeyResult{} : Previous(page);
    case vk::Down:
        return page.GraphicVariants ? TTicketKeyResult{} : Following(page);
    case vk::Left:
        return page.GraphicVariants ? Previous(page) : TTicketKeyResult{};
    case vk::Right:
        return page.GraphicVariants ? Following(page) : TTicketKeyResult{};
    default:
        break;
    }
    if (key >= '1' && key <= '5') {
        const int d = key - '0';
        if (d <= page.VariantCount)
            return {TTicketKeyAction::Select, d};
    }
    return {};
}
