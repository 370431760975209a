#pragma once

#include "toolkit/Picture.h"

#include <QImage>
#include <QWidget>

namespace dorvela {

// A control without input of its own that draws its picture at its top-left
// corner, or, with setTileImage(true), repeated in rows and columns until it is
// covered.
class TiledPicture : public QWidget {
    Q_OBJECT
public:
    explicit TiledPicture(QWidget* parent = nullptr, const QString& name = {});

    Picture picture;
    // Shows what picture holds now; its pixels move into the shown image,
    // leaving picture empty.
    void pictureChanged();
    bool tileImage() const { return tile_; }
    void setTileImage(bool on);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool tile_ = false;
};

} // namespace dorvela
