/*
 * Cleans and shortens ticket text and builds picture paths; the length test and the cut use the
 * same trimming, so they agree on what counts.
 */
#include "quiz/TicketText.h"

#include <algorithm>

namespace dorvela {

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    // For all-blank text begin already equals end, so the result is empty.
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool ticketTextTooLong(const QString& text)
{
    // The raw size is tested first, so a short value costs no trimmed copy.
    return text.size() > MaxTicketTextLength && trimBlanks(text).size() > MaxTicketTextLength;
}

QString cappedTicketText(const QString& text)
{
    if (!ticketTextTooLong(text))
        return text;
    const QString trimmed = trimBlanks(text);
    // One place is left for the ellipsis: 299 + 1 = 300, or 298 + 1 beside a surrogate pair.
    qsizetype keep = MaxTicketTextLength - 1;
    // Never split a surrogate pair.
    if (trimmed.at(keep - 1).isHighSurrogate())
        --keep;
    return trimmed.left(keep) + QChar(0x2026);
}

QString withoutDirectionMarks(const QString& text)
{
    const auto isMark = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
               || u == 0x061C;
    };
    // Text without marks returns here, before any copy is modified.
    if (std::none_of(text.begin(), text.end(), isMark))
        return text;
    QString kept = text;
    kept.removeIf(isMark);
    return kept;
}

QString ticketPicturePath(const QString& folder, const QString& name)
{
    return isBarePictureName(name) ? folder + name + QStringLiteral(".BPF") : QString();
}

} // namespace dorvela
