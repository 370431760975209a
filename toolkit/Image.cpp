#include "toolkit/Image.h"

#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScrambledPicture.h"

#include <QPainter>

#include <cstring>

QImage ToQImage(const TPicture& picture)
{
    if (!picture.HasGraphic())
        return {};
    return ToQImage(picture.Image);
}

QImage ToQImage(const TRgbaImage& src)
{
    if (src.IsEmpty())
        return {};
    QImage image(src.Width, src.Height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < src.Height; ++y)
        std::memcpy(image.scanLine(y), &src.Pixels[size_t(y) * size_t(src.Width)], size_t(src.Width) * 4);
    // In place: no second buffer of the picture's size.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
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
    const bool ok = TakePictureRead(picture, std::move(read), path);
    if (!touches)
        return ok;
    graphic_ = picture.Graphic;
    if (ok && shown.isNull())
        shown = ToQImage(picture);
    SetImage(ok ? shown : QImage());
    return ok;
}

void TImage::ClearPicture()
{
    graphic_ = TPicture::TGraphic::None;
    SetImage({});
}

void TImage::SetImage(const QImage& image)
{
    image_ = image;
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
