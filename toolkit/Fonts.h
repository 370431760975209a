#pragma once

#include <QString>

namespace dorvela {

// The program's own typeface, Font/MText.TTF beside the program, registered
// for the run so that the face name "MText" (any case) draws with it.

extern bool fontInstalled;

QString fontPath(); // AppFolder + "Font/MText.TTF"

void installFont();
void removeFont();

// The face of the texts a child reads (question, variants, explanation):
// "MRead", Andika Bold, made for learning to read, whose Cyrillic letters
// keep their print forms (т, д, и, п as in a primer). Font/MRead.TTF beside
// the program is registered for the run; without it the face name draws
// with Liberation Sans.
extern const QString ReadingFace; // "MRead"

QString readingFontPath(); // AppFolder + "Font/MRead.TTF"

// Returns whether the file was registered.
bool installReadingFont();

// Face names the screens use that are not family names of this system:
// "ARIAL.TTF" and "MS Sans Serif" draw with Liberation Sans (Arial's
// metrics).
void registerFaceSubstitutions();

} // namespace dorvela
