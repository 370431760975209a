#pragma once

#include "toolkit/Picture.h"

#include <QImage>
#include <QWidget>

// A control without input of its own that draws its picture at its top-left
// corner, or, with TileImage on, repeated in rows and columns until it is
// covered.
class TTileImage : public QWidget {
    Q_OBJECT
public:
    explicit TTileImage(QWidget* parent = nullptr, const QString& name = {});

    TPicture Picture;
    // Shows what Picture holds now; its pixels move into the shown image,
    // leaving Picture empty.
    void PictureChanged();
    bool TileImage() const { return tile_; }
    void SetTileImage(bool on);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool tile_ = false;
};
