#pragma once

#include "toolkit/PictureButton.h"

#include <QString>

#include <array>

namespace dorvela {

class PictureView;
class ClickablePicture;
class PictureStrip;
class ScreenPictures;

// A per-file button: each face's picture file (in the picture folder of the
// screen layout) is read anew at every change. A file that cannot be read is
// reported, the program going on, and the control keeps what the loader left
// in its picture. The disabled face shows the default picture.
class FileButtonFaces : public ButtonFaces {
public:
    // Bare file names of the default, hover and pressed pictures.
    FileButtonFaces(PictureView& image, const ScreenPictures& pictures, std::array<QString, 3> files);
    void show(ButtonFace face) override;

private:
    PictureView& image_;
    const ScreenPictures& pictures_;
    std::array<QString, 3> files_;
};

// A strip button: each face is the cell in column 0 of the face's row of a
// 1 x 4 strip. A cell that cannot be taken leaves the picture as it was.
class StripButtonFaces : public ButtonFaces {
public:
    StripButtonFaces(PictureView& image, const PictureStrip& strip);
    void show(ButtonFace face) override;

private:
    PictureView& image_;
    const PictureStrip& strip_;
};

// Copies a strip's cell into an image control; false, with the control
// unchanged, when the cell cannot be taken.
bool showCell(const PictureStrip& strip, int32_t col, int32_t row, PictureView& image);

// Routes the control's pointer events to the button and gives the control the
// hand pointer.
void attachPictureButton(ClickablePicture& control, PictureButton& button);

} // namespace dorvela
