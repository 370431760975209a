#include "toolkit/ButtonFaces.h"

#include "toolkit/Cursors.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/PicClip.h"
#include "toolkit/ScreenPictures.h"

TFileButtonFaces::TFileButtonFaces(TImage& image, const TScreenPictures& pictures, std::array<QString, 3> files)
    : image_(image)
    , pictures_(pictures)
    , files_(std::move(files))
{
}

void TFileButtonFaces::Show(TButtonFace face)
{
    pictures_.Load(image_, files_[face == TButtonFace::Disabled ? 0 : size_t(face)], TPictureFailure::Report);
}

TStripButtonFaces::TStripButtonFaces(TImage& image, const TPicClip& strip)
    : image_(image)
    , strip_(strip)
{
}

void TStripButtonFaces::Show(TButtonFace face)
{
    ShowCell(strip_, 0, int32_t(face), image_);
}

bool ShowCell(const TPicClip& strip, int32_t col, int32_t row, TImage& image)
{
    TPicture cell;
    if (!strip.GetCell(col, row, cell))
        return false;
    image.SetImage(ToQImage(std::move(cell)));
    return true;
}

void AttachPictureButton(TImageMouse& control, TPictureButton& button)
{
    control.setCursor(ApplicationCursor(crHand));
    QObject::connect(&control, &TImageMouse::MouseEnter, &control, [&button] { button.MouseEnter(); });
    QObject::connect(&control, &TImageMouse::MouseLeave, &control, [&button] { button.MouseLeave(); });
    QObject::connect(&control, &TImageMouse::MouseDown, &control,
                     [&button](TImageMouse*, Qt::MouseButton b) { button.MouseDown(b); });
    QObject::connect(&control, &TImageMouse::MouseUp, &control,
                     [&button](TImageMouse*, Qt::MouseButton b) { button.MouseUp(b); });
}
