/*
 * Caps overlong ticket text, measuring it without its outer blanks.
 */
#include "quiz/TicketTextBounds.h"

#include "quiz/TicketRowSource.h"

bool TicketTextTooLong(const QString& text)
{
    return text.size() > MaxTicketTextLength && TrimBlanks(text).size() > MaxTicketTextLength;
}

QString CappedTicketText(const QString& text)
{
    if (!TicketTextTooLong(text))
        return text;
    // More than 300 characters remain after trimming here, so the index keep - 1 lies inside the
    // text.
    const QString trimmed = TrimBlanks(text);
    qsizetype keep = MaxTicketTextLength - 1;
    // Never split a surrogate pair.
    if (trimmed.at(keep - 1).isHighSurrogate())
        --keep;
    return trimmed.left(keep) + QChar(0x2026);
}
