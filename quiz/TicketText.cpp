#include "quiz/TicketText.h"

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool TicketTextTooLong(const QString& text)
{
    return text.size() > MaxTicketTextLength && TrimBlanks(text).size() > MaxTicketTextLength;
}

QString CappedTicketText(const QString& text)
{
    if (!TicketTextTooLong(text))
        return text;
    const QString trimmed = TrimBlanks(text);
    qsizetype keep = MaxTicketTextLength - 1;
    // Never split a surrogate pair.
    if (trimmed.at(keep - 1).isHighSurrogate())
        --keep;
    return trimmed.left(keep) + QChar(0x2026);
}

QString TicketPicturePath(const QString& folder, const QString& name)
{
    return IsBarePictureName(name) ? folder + name + QStringLiteral(".BPF") : QString();
}
