#pragma once

#include "toolkit/PictureName.h"

#include <QString>

namespace dorvela {

// The rules every value read from a ticket file follows, for the quiz and
// the ticket tool alike.

// Text with the blanks (and any other character up to U+0020) removed from
// both ends, as every value read from the ticket file is used.
QString trimBlanks(const QString& text);

// The longest value of the ticket file the program uses, in characters. A
// question or a variant of this length already fills the space the ticket
// screen gives it at the smallest tier (the longest shipped question has 112
// characters), so nothing longer could be read by the child; a hostile file
// may hold values of a megabyte, which would cost seconds of text layout at
// every task change.
constexpr qsizetype MaxTicketTextLength = 300;

// A capped picture name must stay too long to be a file name, so that it is
// refused like the whole name would be, never taken for another file.
static_assert(MaxTicketTextLength > MaxFileNameBytes);

// True when the value, trimmed of its blanks, is longer than
// MaxTicketTextLength.
bool ticketTextTooLong(const QString& text);

// The value as the program keeps it: unchanged when it is not too long,
// otherwise trimmed and cut to MaxTicketTextLength characters, the last of
// them "…".
QString cappedTicketText(const QString& text);

// The text without the marks that turn the direction of text (U+202A to
// U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C): a ticket's words are
// Russian, and a mark planted in a question or a variant would only reverse
// or reorder what the child reads.
QString withoutDirectionMarks(const QString& text);

// folder + name + ".BPF" for a bare name (isBarePictureName); empty text
// otherwise, which the picture loader fails on like on any missing file, so
// the caller reports it as every failed load.
QString ticketPicturePath(const QString& folder, const QString& name);

} // namespace dorvela
