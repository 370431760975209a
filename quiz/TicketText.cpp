/*
 * Trims and caps ticket text and turns picture names into paths. The functions keep no state; the
 * cap and its test both measure the trimmed text.
 */
#include "quiz/TicketText.h"

namespace dorvela {

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool ticketTextTooLong(const QString& text)
{
    // The raw length is tested first, so short text is never trimmed.
    return text.size() > MaxTicketTextLength && trimBlanks(text).size() > MaxTicketTextLength;
}

QString cappedTicketText(const QString& text)
{
    if (!ticketTextTooLong(text))
        return text;
    const QString trimmed = trimBlanks(text);
    // Leaves room for the ellipsis: 299 units plus one make 300. If the unit at index 298 is a
    // high surrogate, 298 are kept.
    qsizetype keep = MaxTicketTextLength - 1;
    // Never split a surrogate pair.
    if (trimmed.at(keep - 1).isHighSurrogate())
        --keep;
    return trimmed.left(keep) + QChar(0x2026);
}

QString ticketPicturePath(const QString& folder, const QString& name)
{
    return isBarePictureName(name) ? folder + name + QStringLiteral(".BPF") : QString();
}

} // namespace dorvela
