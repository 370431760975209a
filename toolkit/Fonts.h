#pragma once

#include <QString>

// The program's own typeface, Font/MText.TTF beside the program, registered
// for the run so that the face name "MText" (any case) draws with it.

extern bool FontInstalled;

QString FontPath(); // AppFolder + "Font/MText.TTF"

void InstallFont();
void RemoveFont();

// Face names the screens use that are not family names of this system:
// "ARIAL.TTF" and "MS Sans Serif" draw with Liberation Sans (Arial's
// metrics).
void RegisterFaceSubstitutions();
