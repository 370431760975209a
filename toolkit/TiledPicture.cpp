/*
 * Draws a picture once or tiled over a widget, from the image that pictureChanged made out of
 * picture.
 */
#include "toolkit/TiledPicture.h"

#include "toolkit/PictureView.h"

#include <QPainter>

namespace dorvela {

TiledPicture::TiledPicture(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TiledPicture::pictureChanged()
{
    image_ = toQImage(std::move(picture));
    update();
}

void TiledPicture::setTileImage(bool on)
{
    tile_ = on;
    update();
}

void TiledPicture::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (!tile_) {
        painter.drawImage(0, 0, image_);
        return;
    }
    // A control 250 wide with an image 100 wide gets copies at x 0, 100 and 200, the last one
    // clipped at the edge.
    for (int y = 0; y < height(); y += image_.height())
        for (int x = 0; x < width(); x += image_.width())
            painter.drawImage(x, y, image_);
}

} // namespace dorvela
