/*
 * Paints a picture once or tiled over a widget. Painting reads image_ alone, so a new Picture
 * appears only after PictureChanged has converted it.
 */
#include "toolkit/TileImage.h"

#include "toolkit/Image.h"

#include <QPainter>

TTileImage::TTileImage(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTileImage::PictureChanged()
{
    image_ = ToQImage(std::move(Picture));
    update();
}

void TTileImage::SetTileImage(bool on)
{
    tile_ = on;
    update();
}

void TTileImage::paintEvent(QPaintEvent*)
{
    // A null image has size 0, with which the tiling loops would never advance.
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (!tile_) {
        painter.drawImage(0, 0, image_);
        return;
    }
    for (int y = 0; y < height(); y += image_.height())
        for (int x = 0; x < width(); x += image_.width())
            painter.drawImage(x, y, image_);
}
