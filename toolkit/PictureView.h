#pragma once

#include "toolkit/Picture.h"
#include "toolkit/ScrambledPicture.h"

#include <QImage>
#include <QWidget>

namespace dorvela {

struct PrefetchedPicture;

// A picture control: shows the picture it holds at its top-left corner (or
// stretched over its area). A graphic control: no double buffering of its
// own. sizeToPicture lets it take the size of every picture it is given;
// scaledContents stretches the picture over the whole control. It keeps
// only the image it shows, not the decoded pixels it was made from.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr, const QString& name = {});

    // Loads a picture file into the control with the loader's result rules;
    // the control shows whatever the loader left in the picture.
    bool loadPictureFile(const QString& path);
    // The same for a file read ahead (PicturePrefetch) from path.
    bool takePicture(PrefetchedPicture ahead, const QString& path);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // What kind of graphic the last load left (none after a failed one that
    // emptied the picture, or after clearPicture).
    Picture::Graphic graphic() const { return graphic_; }
    void clearPicture();
    // Drops the part of the picture that lies outside area (in the parent's
    // coordinates), moving and sizing the control to what is left: a picture
    // wider than the screen holds only what can be seen.
    void keepWithin(const QRect& area);
    // Drops the wholly transparent rows and columns around the picture, the
    // same way: a mark drawn on a large clear canvas holds only the mark.
    void dropClearEdges();

    bool sizeToPicture = true;
    bool scaledContents = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Applies a read with the loader's result rules; shown is the image made
    // ahead of it, if any.
    bool takeRead(PictureRead read, const QString& path, QImage shown);

    Picture::Graphic graphic_ = Picture::Graphic::None;
    QImage image_;
};

// The QImage of a decoded picture (empty for none). The image takes over the
// decoded pixels, premultiplied where they are, so that a picture is never
// held twice, not even while it is converted; the picture is left empty.
QImage toQImage(Picture&& picture);
QImage toQImage(RgbaImage&& image);

} // namespace dorvela
