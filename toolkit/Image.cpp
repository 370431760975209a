/*
 * Turns decoded pictures into QImages without copying their pixels, and shows them in a widget.
 * Both ways of loading, from a file or from a picture read ahead, meet in TakeRead(), which
 * decides whether the widget keeps its old picture, takes the new one or is emptied. SetImage()
 * then stores the result, resizes if asked and repaints.
 */
#include "toolkit/Image.h"

#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScrambledPicture.h"

#include <QPainter>

#include <memory>

QImage ToQImage(TPicture&& picture)
{
    QImage image = picture.HasGraphic() ? ToQImage(std::move(picture.Image)) : QImage();
    picture.Clear();
    return image;
}

QImage ToQImage(TRgbaImage&& src)
{
    // The buffer moves to the heap because it must outlive this call, for as long as any copy of
    // the image uses it.
    auto pixels = std::make_unique<TPixels>(std::move(src.Pixels));
    const int32_t width = src.Width, height = src.Height;
    const bool alpha = src.HasAlpha;
    src = {};
    // Too few pixels for the stated size would let the image read past the buffer, so the result
    // is a null image.
    if (width <= 0 || height <= 0 || pixels->size() < size_t(width) * size_t(height))
        return {};
    // Opaque pixels stay as they are; a picture without an alpha channel
    // has only those.
    if (alpha) {
        for (uint32_t& pixel : *pixels) {
            // The image format expects colours already multiplied by alpha: red 255 at alpha 128
            // is stored as 128.
            if (qAlpha(pixel) != 255)
                pixel = qPremultiply(pixel);
        }
    }
    // The image shows the decoded buffer itself and frees it with its last
    // copy.
    uchar* bits = reinterpret_cast<uchar*>(pixels->data());
    TPixels* owner = pixels.release();
    return QImage(
        bits, width, height, qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* info) { delete static_cast<TPixels*>(info); }, owner);
}

TImage::TImage(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool TImage::LoadPictureFile(const QString& path)
{
    return TakeRead(ReadPictureFileAt(path, PictureFormat::PictureKey), path, {});
}

bool TImage::TakePicture(TPrefetchedPicture ahead, const QString& path)
{
    return TakeRead(std::move(ahead.Read), path, std::move(ahead.Image));
}

bool TImage::TakeRead(TPictureRead read, const QString& path, QImage shown)
{
    // An unrecognised file leaves the picture as it was; one that does not
    // decode empties it.
    const bool touches = read.FileRead && read.Content.Status != TPictureFileContent::TStatus::Unrecognised;
    TPicture picture;
    // The read is moved away here, which is why its status was examined beforehand.
    const bool ok = TakePictureRead(picture, std::move(read), path);
    if (!touches)
        return ok;
    // Copied before the conversion below, which clears the picture.
    graphic_ = picture.Graphic;
    if (ok && shown.isNull())
        shown = ToQImage(std::move(picture));
    SetImage(ok ? shown : QImage());
    return ok;
}

void TImage::ClearPicture()
{
    graphic_ = TPicture::TGraphic::None;
    SetImage({});
}

void TImage::KeepWithin(const QRect& area)
{
    const QRect kept = geometry() & area;
    if (image_.isNull() || Stretch || kept == geometry())
        return;
    // The crop is in the control's own coordinates. A 100 x 50 control at (10, 10), kept within 60
    // x 100 at the origin, becomes 50 x 50 at (10, 10) and keeps the left half of its image.
    image_ = image_.copy(kept.translated(-pos()));
    setGeometry(kept);
    update();
}

void TImage::SetImage(const QImage& image)
{
    image_ = image;
    // A null image has size 0 x 0, so clearing an AutoSize control also collapses it.
    if (AutoSize)
        resize(image_.size());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (Stretch)
        painter.drawImage(rect(), image_);
    else
        painter.drawImage(0, 0, image_);
}
