#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace dorvela {

// Reads a PNG or JPEG file at no more than the size it is wanted at,
// scaling while it decodes, so that a photo or drawing of up to
// PictureFormat::MaxSide pixels a side never lies whole in memory: a PNG
// row by row, each row averaged into the pixels of the smaller picture
// (every pass of an interlaced one), a JPEG by libjpeg's own scaling
// through Qt's reader (a progressive JPEG, which libjpeg holds whole while
// it decodes, only up to 20 MiB of it: about 7 megapixels of a photo). A
// JPEG's orientation is applied. Errors are the ticket tool's texts
// (TicketsText), in the user's language, naming file.
class ScaledImageReader {
public:
    explicit ScaledImageReader(QString file);

    // Reads what the file is and its size; false with error when it is no
    // PNG or JPEG, over MaxSide a side, a progressive JPEG too large or
    // damaged.
    bool open(QString& error);
    // The picture's size as shown (a JPEG's orientation applied).
    QSize size() const { return shown_; }

    // The picture at most at size (as shown), keeping its proportions:
    // smaller only when size is smaller than the picture, never larger.
    // An ARGB32 premultiplied image; nullopt with error when it does not decode.
    std::optional<QImage> read(QSize size, QString& error);

private:
    std::optional<QImage> readPng(QSize size, QString& error);
    std::optional<QImage> readJpeg(QSize size, QString& error);

    QString file_;
    bool png_ = false;
    QSize stored_; // as the file stores it
    QSize shown_;  // as shown
    bool swapped_ = false; // shown turned by a quarter
};

} // namespace dorvela
