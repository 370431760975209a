#pragma once

#include <QString>

namespace dorvela {

// The program's own typeface, Font/MText.TTF in the application folder,
// registered for the run so that the face name "MText" (any case) draws with
// it.
class ProgramFont {
public:
    explicit ProgramFont(const QString& appFolder);

    QString path() const; // appFolder + "Font/MText.TTF"

    void install();
    // Unregisters the font, unless its file has gone meanwhile.
    void remove();
    bool installed() const { return installed_; }

private:
    QString appFolder_;
    int id_ = -1;
    bool installed_ = false;
};

// The face of the texts a child reads (question, variants, explanation):
// "MRead", Andika Bold, made for learning to read, whose Cyrillic letters
// keep their print forms (т, д, и, п as in a primer). Font/MRead.TTF beside
// the program is registered for the run; without it the face name draws
// with Liberation Sans.
extern const QString ReadingFace; // "MRead"

QString readingFontPath(const QString& appFolder); // appFolder + "Font/MRead.TTF"

// Returns whether the file was registered.
bool installReadingFont(const QString& appFolder);

// Face names the screens use that are not family names of this system:
// "ARIAL.TTF" and "MS Sans Serif" draw with Liberation Sans (Arial's
// metrics).
void registerFaceSubstitutions();

} // namespace dorvela
