#include "toolkit/Image.h"

#include "toolkit/ControlFlags.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScrambledPicture.h"

#include <QMouseEvent>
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
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TImage::TImage(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    MarkGraphicControl(this);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool TImage::LoadPictureFile(const QString& path)
{
    const bool ok = LoadScrambledPicture(picture_, path, PictureFormat::PictureKey);
    PictureChanged();
    return ok;
}

bool TImage::TakePicture(TPrefetchedPicture ahead, const QString& path)
{
    QImage shown = std::move(ahead.Image);
    const bool ok = TakePictureRead(picture_, std::move(ahead.Read), path);
    if (ok && !shown.isNull())
        SetImage(shown);
    else
        PictureChanged();
    return ok;
}

void TImage::SetImage(const QImage& image)
{
    image_ = image;
    if (AutoSize)
        resize(image_.size());
    update();
}

void TImage::PictureChanged()
{
    SetImage(ToQImage(picture_));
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

void TImage::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button());
    QWidget::mousePressEvent(event);
}
