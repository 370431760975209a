#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

namespace dorvela {

// How one vector picture is turned into pixels. Read from attributes of the
// root element in the namespace "urn:dorvela:art":
//   art:grid="12x4"        a strip: the viewBox is a grid of equal cells, each
//                          rendered on whole pixels so that the strip's
//                          cells stay exactly cell-sized at every scale
//   art:bleed="bottom"     a full-screen background drawn past the bottom of
//   art:bleed="centre"     the design: where the design area is taller than
//                          600 × scale, the picture grows to fill it, at the
//                          bottom or evenly at both edges; where the screen
//                          it is made for is wider than 800 × scale, it
//                          grows evenly at the left and the right, and
//                          where it is taller than the design area, evenly
//                          at the top and the bottom
//   art:matte="#rrggbb"    an opaque picture: composed over this colour
//   art:key="#rrggbb"      with a matte: pixels the drawing leaves fully
//                          transparent get this colour (a strip's mask colour)
struct SvgPictureOptions {
    int columns = 1;
    int rows = 1;
    enum class Bleed { None, Bottom, Centre } bleed = Bleed::None;
    QColor matte;
    QColor key;
};

struct SvgPicture {
    QRectF viewBox;
    SvgPictureOptions options;
};

// Reads the viewBox and the options of an SVG document. False with a message
// in error when the document cannot be read or an option is malformed.
bool readSvgPicture(const QByteArray& svg, SvgPicture& picture, QString& error);

// Pixel size of one cell: the cell's design size times scale, rounded.
QSize cellPixelSize(const SvgPicture& picture, double scale);

// Size in pixels of the rendered picture: the viewBox times scale, rounded;
// a strip is its columns and rows of whole cells; a picture with a bleed is
// as tall as the design area when that is taller than the design's height
// times scale, bleedWidth wide when that is wider than the design's width
// times scale and bleedHeight high when that is higher still.
QSize pictureSize(const SvgPicture& picture, double scale, int designHeight, int bleedWidth = 0,
                  int bleedHeight = 0);

// Renders the document at scale. designHeight is the height in pixels of the
// design area the picture is shown in (600 × scale except for the 1280x1024
// tier); bleedWidth and bleedHeight are the size in pixels of the screen a
// full-screen background is made for, 0 for the design area's own width and
// height. Only pictures with a bleed use them. Null image on failure.
QImage renderSvgPicture(const QByteArray& svg, double scale, int designHeight, QString& error,
                        int bleedWidth = 0, int bleedHeight = 0);

} // namespace dorvela
