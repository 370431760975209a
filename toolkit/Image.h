#pragma once

#include "toolkit/Picture.h"

#include <QImage>
#include <QWidget>

struct TPrefetchedPicture;

// A picture control: shows the picture it holds at its top-left corner (or
// stretched over its area). A graphic control: no double buffering of its
// own. AutoSize lets it take the size of every picture it is given.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr, const QString& name = {});

    // Loads a picture file into the control with the loader's result rules;
    // the control shows whatever the loader left in the picture.
    bool LoadPictureFile(const QString& path);
    // The same for a file read ahead (TPicturePrefetch) from path.
    bool TakePicture(TPrefetchedPicture ahead, const QString& path);

    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    TPicture& Picture() { return picture_; }

    bool AutoSize = true;
    bool Stretch = false;

signals:
    void MousePressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PictureChanged();

    TPicture picture_;
    QImage image_;
};

// The QImage of a decoded picture (empty for none).
QImage ToQImage(const TPicture& picture);
QImage ToQImage(const TRgbaImage& image);
