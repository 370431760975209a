#include "toolkit/PictureView.h"

#include "toolkit/PicturePrefetch.h"
#include "toolkit/ScrambledPicture.h"

#include <QPainter>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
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
    // The picture shown goes once the file is known to be a picture (it
    // would be replaced or emptied anyway), so the two are never held at once.
    return takeRead(readPictureFileAt(path, PictureFormat::PictureKey, [this] { image_ = QImage(); }), path, {});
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

namespace {

bool opaqueWithin(const QImage& image, const QRect& part)
{
    if (!image.hasAlphaChannel())
        return true;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// The part of a picture held by nothing else, cut out in place: its rows
// move up within its own buffer, three bytes a pixel when every pixel is
// opaque, and the whole pages past them go back to the system, so a
// screen-wide picture never exists twice, not even for a moment. A picture
// that is shared, or not of 32-bit pixels, is copied.
QImage cutOut(QImage&& image, const QRect& part)
{
    if (part.isEmpty())
        return {};
    if (image.depth() != 32 || !image.isDetached())
        return image.copy(part);
    const bool opaque = opaqueWithin(image, part);
    const qsizetype stride = image.bytesPerLine();
    const qsizetype heldBytes = image.sizeInBytes();
    uchar* bits = image.bits(); // held once: no copy is made
    const qsizetype rowBytes = opaque ? (qsizetype(part.width()) * 3 + 3) & ~qsizetype(3) : qsizetype(part.width()) * 4;
    // Each pixel lands at or before where it was read from, and before any
    // pixel still to be read.
    for (int y = 0; y < part.height(); ++y) {
        const uchar* from = bits + (part.y() + y) * stride + qsizetype(part.x()) * 4;
        uchar* to = bits + y * rowBytes;
        if (!opaque) {
            std::memmove(to, from, size_t(rowBytes));
            continue;
        }
        for (int x = 0; x < part.width(); ++x, from += 4, to += 3) {
            QRgb pixel;
            std::memcpy(&pixel, from, sizeof pixel);
            to[0] = uchar(qRed(pixel));
            to[1] = uchar(qGreen(pixel));
            to[2] = uchar(qBlue(pixel));
        }
    }
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t unusedFrom = (uintptr_t(bits) + uintptr_t(rowBytes * part.height()) + page - 1) & ~(page - 1);
    const uintptr_t unusedTo = (uintptr_t(bits) + uintptr_t(heldBytes)) & ~(page - 1);
    if (unusedTo > unusedFrom)
        madvise(reinterpret_cast<void*>(unusedFrom), unusedTo - unusedFrom, MADV_DONTNEED);
    // The cut keeps the original as the owner of the buffer they share.
    auto* owner = new QImage(std::move(image));
    QImage cut(
        bits, part.width(), part.height(), rowBytes, opaque ? QImage::Format_RGB888 : owner->format(),
        [](void* info) { delete static_cast<QImage*>(info); }, owner);
    cut.setDevicePixelRatio(owner->devicePixelRatio());
    return cut;
}

} // namespace

void PictureView::keepWithin(const QRect& area)
{
    const QRect kept = geometry() & area;
    if (image_.isNull() || scaledContents || kept == geometry())
        return;
    image_ = cutOut(std::move(image_), kept.translated(-pos()));
    setGeometry(kept);
    update();
}

void PictureView::dropClearEdges()
{
    if (image_.isNull() || scaledContents || image_.depth() != 32 || !image_.hasAlphaChannel())
        return;
    QRect opaque;
    for (int y = 0; y < image_.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        int first = 0, last = image_.width() - 1;
        while (first <= last && qAlpha(line[first]) == 0)
            ++first;
        while (last > first && qAlpha(line[last]) == 0)
            --last;
        if (first <= last)
            opaque |= QRect(first, y, last - first + 1, 1);
    }
    keepWithin(opaque.translated(pos()));
}

void PictureView::setImage(const QImage& image)
{
    image_ = image;
    if (sizeToPicture)
        resize(image_.size());
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (scaledContents)
        painter.drawImage(rect(), image_);
    else
        painter.drawImage(0, 0, image_);
}

} // namespace dorvela
