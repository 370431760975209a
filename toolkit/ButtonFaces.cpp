/*
 * Puts the picture of a button's face into an image control, from a file or from a strip cell, and
 * passes a control's pointer signals on to the button. The view, the picture loader and the strip
 * are held by reference, so they must outlive the face objects.
 */
#include "toolkit/ButtonFaces.h"

#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureStrip.h"
#include "toolkit/ScreenPictures.h"

namespace dorvela {

FileButtonFaces::FileButtonFaces(PictureView& image, const ScreenPictures& pictures, std::array<QString, 3> files)
    : image_(image)
    , pictures_(pictures)
    , files_(std::move(files))
{
}

void FileButtonFaces::show(ButtonFace face)
{
    // Disabled shares entry 0 with the default face; any other face is its own index and must stay
    // below 3.
    pictures_.load(image_, files_[face == ButtonFace::Disabled ? 0 : size_t(face)], PictureFailure::Report);
}

StripButtonFaces::StripButtonFaces(PictureView& image, const PictureStrip& strip)
    : image_(image)
    , strip_(strip)
{
}

void StripButtonFaces::show(ButtonFace face)
{
    showCell(strip_, 0, int32_t(face), image_);
}

bool showCell(const PictureStrip& strip, int32_t col, int32_t row, PictureView& image)
{
    Picture cell;
    if (!strip.getCell(col, row, cell))
        return false;
    image.setImage(toQImage(std::move(cell)));
    return true;
}

void attachPictureButton(ClickablePicture& control, PictureButton& button)
{
    control.setCursor(Qt::PointingHandCursor);
    // With the control as context the connections end with it; button is captured by reference and
    // must outlive them.
    QObject::connect(&control, &ClickablePicture::mouseEnter, &control, [&button] { button.mouseEnter(); });
    QObject::connect(&control, &ClickablePicture::mouseLeave, &control, [&button] { button.mouseLeave(); });
    QObject::connect(&control, &ClickablePicture::mouseDown, &control,
                     [&button](ClickablePicture*, Qt::MouseButton b) { button.mouseDown(b); });
    QObject::connect(&control, &ClickablePicture::mouseUp, &control,
                     [&button](ClickablePicture*, Qt::MouseButton b) { button.mouseUp(b); });
}

} // namespace dorvela
