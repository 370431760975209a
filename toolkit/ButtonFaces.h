#pragma once

#include "toolkit/PictureButton.h"

#include <QString>

#include <array>

class TImage;
class TImageMouse;
class TPicClip;
class TScreenPictures;

// A per-file button: each face's picture file (in the picture folder of the
// screen layout) is read anew at every change. A file that cannot be read is
// reported, the program going on, and the control keeps what the loader left
// in its picture. The disabled face shows the default picture.
class TFileButtonFaces : public TButtonFaces {
public:
    // Bare file names of the default, hover and pressed pictures.
    TFileButtonFaces(TImage& image, const TScreenPictures& pictures, std::array<QString, 3> files);
    void Show(TButtonFace face) override;

private:
    TImage& image_;
    const TScreenPictures& pictures_;
    std::array<QString, 3> files_;
};

// A strip button: each face is the cell in column 0 of the face's row of a
// 1 x 4 strip. A cell that cannot be taken leaves the picture as it was.
class TStripButtonFaces : public TButtonFaces {
public:
    TStripButtonFaces(TImage& image, const TPicClip& strip);
    void Show(TButtonFace face) override;

private:
    TImage& image_;
    const TPicClip& strip_;
};

// Copies a strip's cell into an image control; false, with the control
// unchanged, when the cell cannot be taken.
bool ShowCell(const TPicClip& strip, int32_t col, int32_t row, TImage& image);

// Routes the control's pointer events to the button and gives the control the
// hand pointer.
void AttachPictureButton(TImageMouse& control, TPictureButton& button);
