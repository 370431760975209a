#include "toolkit/PictureView.h"

#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScrambledPicture.h"

#include <QPainter>

#include <memory>

namespace dorvela {

QImage toQImage(Picture&& picture)
{
    QImage image = picture.hasGraphic() ? toQImage(std::move(picture.image)) : QImage();
    picture.clear();
    return image;
}

QImage toQImage(RgbaImage&& src)
{
    auto pixels = std::make_unique<Pixels>(std::move(src.pixels));
    const int32_t width = src.width, height = src.height;
    const bool alpha = src.hasAlpha;
    src = {};
    if (width <= 0 || height <= 0 || pixels->size() < size_t(width) * size_t(height))
        return {};
    // Opaque pixels stay as they are; a picture without an alpha channel
    // has only those.
    if (alpha) {
        for (uint32_t& pixel : *pixels) {
            if (qAlpha(pixel) != 255)
                pixel = qPremultiply(pixel);
        }
    }
    // The image shows the decoded buffer itself and frees it with its last
    // copy.
    uchar* bits = reinterpret_cast<uchar*>(pixels->data());
    Pixels* owner = pixels.release();
    return QImage(
        bits, width, height, qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* info) { delete static_cast<Pixels*>(info); }, owner);
}

PictureView::PictureView(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool PictureView::loadPictureFile(const QString& path)
{
    return takeRead(readPictureFileAt(path, PictureFormat::PictureKey), path, {});
}

bool PictureView::takePicture(PrefetchedPicture ahead, const QString& path)
{
    return takeRead(std::move(ahead.read), path, std::move(ahead.image));
}

bool PictureView::takeRead(PictureRead read, const QString& path, QImage shown)
{
    // An unrecognised file leaves the picture as it was; one that does not
    // decode empties it.
    const bool touches = read.fileRead && read.content.status != PictureFileContent::Status::Unrecognised;
    Picture picture;
    const bool ok = takePictureRead(picture, std::move(read), path);
    if (!touches)
        return ok;
    graphic_ = picture.graphic;
    if (ok && shown.isNull())
        shown = toQImage(std::move(picture));
    setImage(ok ? shown : QImage());
    return ok;
}

void PictureView::clearPicture()
{
    graphic_ = Picture::Graphic::None;
    setImage({});
}

void PictureView::keepWithin(const QRect& area)
{
    const QRect kept = geometry() & area;
    if (image_.isNull() || stretch || kept == geometry())
        return;
    image_ = image_.copy(kept.translated(-pos()));
    setGeometry(kept);
    update();
}

void PictureView::setImage(const QImage& image)
{
    image_ = image;
    if (autoSize)
        resize(image_.size());
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (stretch)
        painter.drawImage(rect(), image_);
    else
        painter.drawImage(0, 0, image_);
}

} // namespace dorvela
