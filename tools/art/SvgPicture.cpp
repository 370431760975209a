/*
 * Turns an SVG document into an image at a given scale. The root element is read first for its
 * viewBox and art options, and QSvgRenderer then parses the same bytes for the drawing. shownBox
 * works out the design rectangle to show, and both the pixel size and the cells drawn derive from
 * it, so they agree. The cells are painted one by one on a transparent image, which is flattened
 * if there is a matte. Failures leave a message in error.
 */
#include "tools/art/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>

namespace dorvela {

namespace {

const QString artNamespace = QStringLiteral("urn:dorvela:art");

bool parseColour(const QString& text, QColor& colour)
{
    // Only # and six digits pass; QColor::fromString by itself would also take colour names and
    // other lengths.
    if (!text.startsWith(u'#') || text.size() != 7)
        return false;
    colour = QColor::fromString(text);
    return colour.isValid();
}

bool parseGrid(const QString& text, int& columns, int& rows)
{
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return false;
    bool okColumns = false, okRows = false;
    columns = parts[0].toInt(&okColumns);
    rows = parts[1].toInt(&okRows);
    // Counts of at least 1 keep the later divisions by columns and rows valid. On failure the
    // outputs may already be changed.
    return okColumns && okRows && columns > 0 && rows > 0 && columns <= 64 && rows <= 64;
}

int roundPixels(double v)
{
    // Halves round away from zero: 2.5 gives 3.
    return int(std::lround(v));
}

// Composes a rendered picture over its matte; pixels nothing was drawn on
// take the key colour when there is one.
QImage flatten(const QImage& drawn, const QColor& matte, const QColor& key)
{
    QImage out(drawn.size(), QImage::Format_RGB32);
    const QRgb keyRgb = key.isValid() ? key.rgb() : 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = in[x]; // premultiplied
            const int a = qAlpha(p);
            // Only fully transparent pixels take the key colour; a partly covered edge pixel is
            // blended with the matte instead.
            if (a == 0 && key.isValid()) {
                to[x] = keyRgb;
                continue;
            }
            // The source is premultiplied, so only the matte is weighted, and the 127 rounds the
            // division to nearest. With alpha 128, a red of 128 over a matte red of 100 gives 128
            // + (100 * 127 + 127) / 255 = 178.
            const int inv = 255 - a;
            auto mix = [inv](int src, int back) { return std::min(255, src + (back * inv + 127) / 255); };
            to[x] = qRgb(mix(qRed(p), matte.red()), mix(qGreen(p), matte.green()),
                         mix(qBlue(p), matte.blue()));
        }
    }
    return out;
}

} // namespace

bool readSvgPicture(const QByteArray& svg, SvgPicture& picture, QString& error)
{
    // Clears options left from an earlier read, since attributes that are absent are not assigned
    // below.
    picture = {};
    QXmlStreamReader xml(svg);
    // Skips whatever precedes the root element. A parse error also ends the loop, and the next
    // check reports it.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QStringLiteral("svg")) {
        error = QStringLiteral("not an SVG document");
        return false;
    }
    const QXmlStreamAttributes attributes = xml.attributes();
    // simplified turns line breaks and runs of blanks into single spaces, so the split yields no
    // empty parts. The numbers must be parted by whitespace, not commas.
    const QStringList box = attributes.value(QStringLiteral("viewBox")).toString().simplified().split(u' ');
    if (box.size() != 4) {
        error = QStringLiteral("the root element has no viewBox of four numbers");
        return false;
    }
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = box[i].toDouble(&ok);
        if (!ok) {
            error = QStringLiteral("viewBox is not numeric");
            return false;
        }
    }
    if (v[2] <= 0 || v[3] <= 0 || v[2] > 4000 || v[3] > 4000) {
        error = QStringLiteral("viewBox size out of range");
        return false;
    }
    picture.viewBox = QRectF(v[0], v[1], v[2], v[3]);

    SvgPictureOptions& o = picture.options;
    for (const QXmlStreamAttribute& a : attributes) {
        // Ordinary SVG attributes are passed over, but an unknown name inside the art namespace is
        // an error, so a misspelt option is not silently ignored.
        if (a.namespaceUri() != artNamespace)
            continue;
        const QString name = a.name().toString();
        const QString value = a.value().toString();
        bool ok = true;
        if (name == QStringLiteral("grid"))
            ok = parseGrid(value, o.columns, o.rows);
        else if (name == QStringLiteral("bleed")) {
            if (value == QStringLiteral("bottom"))
                o.bleed = SvgPictureOptions::Bleed::Bottom;
            else if (value == QStringLiteral("centre"))
                o.bleed = SvgPictureOptions::Bleed::Centre;
            else
                ok = false;
        } else if (name == QStringLiteral("matte"))
            ok = parseColour(value, o.matte);
        else if (name == QStringLiteral("key"))
            ok = parseColour(value, o.key);
        else
            ok = false;
        if (!ok) {
            error = QStringLiteral("bad art:%1=\"%2\"").arg(name, value);
            return false;
        }
    }
    // The key is applied only while flattening over a matte, so alone it would have no effect.
    if (o.key.isValid() && !o.matte.isValid()) {
        error = QStringLiteral("art:key needs art:matte");
        return false;
    }
    // A bleed grows the box as a whole, which would shift the grid lines away from the cells as
    // drawn.
    if (o.bleed != SvgPictureOptions::Bleed::None && (o.columns != 1 || o.rows != 1)) {
        error = QStringLiteral("a strip cannot bleed");
        return false;
    }
    return true;
}

QSize cellPixelSize(const SvgPicture& picture, double scale)
{
    return QSize(roundPixels(picture.viewBox.width() / picture.options.columns * scale),
                 roundPixels(picture.viewBox.height() / picture.options.rows * scale));
}

namespace {

// The design rectangle a picture shows: its viewBox, grown by the bleed.
QRectF shownBox(const SvgPicture& picture, double scale, int designHeight, int bleedWidth, int bleedHeight)
{
    QRectF box = picture.viewBox;
    const SvgPictureOptions::Bleed bleed = picture.options.bleed;
    if (bleed == SvgPictureOptions::Bleed::None)
        return box;
    // At scale 1.6 a design area of 1024 pixels is 640 units. A box 600 high then gains 40: all
    // below it for Bottom, 20 at each edge for Centre.
    const double designUnits = designHeight / scale;
    const double extra = designUnits - box.height();
    if (extra > 0) {
        if (bleed == SvgPictureOptions::Bleed::Centre)
            box.moveTop(box.top() - extra / 2);
        box.setHeight(designUnits);
    }
    // The screens centre a background on the monitor and the design area
    // too, so a wider picture grows by the same amount on either side.
    // Compared in whole pixels, so that a screen as wide as the design
    // leaves the box exactly as it was.
    if (bleedWidth > roundPixels(box.width() * scale)) {
        // At scale 1.28 a 1366 pixel screen is about 1067 units wide, so a box 800 wide gains
        // about 133.6 on each side. A bleedWidth of 0 fails the test and leaves the width alone.
        const double screenUnits = bleedWidth / scale;
        box.moveLeft(box.left() - (screenUnits - box.width()) / 2);
        box.setWidth(screenUnits);
    }
    // A screen taller than the design area has it in the middle, so the
    // picture grows by the same amount at the top and the bottom.
    if (bleedHeight > roundPixels(box.height() * scale)) {
        // The box may already have grown to the design area, so only the remainder is added here.
        const double screenUnits = bleedHeight / scale;
        box.moveTop(box.top() - (screenUnits - box.height()) / 2);
        box.setHeight(screenUnits);
    }
    return box;
}

} // namespace

QSize pictureSize(const SvgPicture& picture, double scale, int designHeight, int bleedWidth, int bleedHeight)
{
    const QRectF box = shownBox(picture, scale, designHeight, bleedWidth, bleedHeight);
    if (picture.options.bleed != SvgPictureOptions::Bleed::None)
        return QSize(roundPixels(box.width() * scale), roundPixels(box.height() * scale));
    // The cell is rounded before it is multiplied. Twelve cells across a viewBox 240 wide at scale
    // 1.28 are 26 pixels each, 312 in all; rounding the whole width would give 307, which twelve
    // does not divide.
    const QSize cell = cellPixelSize(picture, scale);
    return QSize(cell.width() * picture.options.columns, cell.height() * picture.options.rows);
}

QImage renderSvgPicture(const QByteArray& svg, double scale, int designHeight, QString& error, int bleedWidth,
                        int bleedHeight)
{
    SvgPicture picture;
    if (!readSvgPicture(svg, picture, error))
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        error = QStringLiteral("the SVG renderer rejects the document");
        return {};
    }
    const SvgPictureOptions& o = picture.options;
    const QRectF box = shownBox(picture, scale, designHeight, bleedWidth, bleedHeight);
    const QSize size = pictureSize(picture, scale, designHeight, bleedWidth, bleedHeight);
    // A cell that rounds to 0 pixels makes the size empty. The upper limit is checked before the
    // image is allocated.
    if (size.isEmpty() || size.width() > 16384 || size.height() > 16384) {
        error = QStringLiteral("the picture is empty or too large at this scale");
        return {};
    }
    // The design cell keeps its fraction while the pixel cell is whole, so each cell is stretched
    // slightly to fill its pixels.
    const QSizeF cellDesign(box.width() / o.columns, box.height() / o.rows);
    const QSize cell(size.width() / o.columns, size.height() / o.rows);

    QImage image(cell.width() * o.columns, cell.height() * o.rows, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    for (int row = 0; row < o.rows; ++row) {
        for (int column = 0; column < o.columns; ++column) {
            renderer.setViewBox(QRectF(box.left() + column * cellDesign.width(),
                                       box.top() + row * cellDesign.height(),
                                       cellDesign.width(), cellDesign.height()));
            const QRect target(column * cell.width(), row * cell.height(), cell.width(), cell.height());
            painter.save();
            // Without the clip, shapes reaching past a cell's edge would spill into its
            // neighbours; restore drops the clip before the next cell.
            painter.setClipRect(target);
            renderer.render(&painter, target);
            painter.restore();
        }
    }
    // Painting has to end before the image is read or converted.
    painter.end();

    if (o.matte.isValid())
        return flatten(image, o.matte, o.key);
    // Without a matte the transparency is kept, converted from premultiplied to plain alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace dorvela
