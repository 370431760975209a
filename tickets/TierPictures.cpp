/*
 * Turns the picture files that tasks name into PNGs sized for each screen layout tier, and
 * rewrites the tasks to refer to them by name. takePictureFiles() drives the work: it splits a
 * value into files and a fit, has makeTierPictures() or makeVariantStrip() draw them, and packs
 * the result with carriedPicture(). Both drawing functions first open a Source, which learns the
 * picture's size and decodes a bitmap for its largest place, then draw it once a tier through
 * placeIn(). Source::draw() therefore needs an open() that returned true. A picture that fails
 * leaves its task's value as it was.
 */
#include "tickets/TierPictures.h"

#include "tickets/ScaledImageReader.h"
#include "tickets/TicketsText.h"

#include "quiz/TicketPictureSizes.h"
#include "toolkit/ScreenLayout.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

namespace dorvela {

namespace {

// 64 times 1,048,576 is 67,108,864 bytes. The limit is tested on the file's length before any of
// it is decoded, and a file of exactly that length passes.
constexpr qint64 MaxSourceBytes = qint64(64) << 20;

// Gives the size of the whole picture, for Variants the full strip rather than one zone. Its
// signature is the one Source::open() takes as placeAt, as is that of zoneAt(), so either can be
// passed there.
QSize sizeOf(const LayoutTier& tier, PictureRole role)
{
    const TicketPictureSizes sizes = ticketPictureSizes(tier);
    switch (role) {
    case PictureRole::Question:
        return sizes.question;
    case PictureRole::Overlay:
        return sizes.overlay;
    case PictureRole::Variants:
        return sizes.variants;
    }
    // Reached only when role holds a value outside the enum. The switch has no default, so a
    // compiler can warn of a role added without a case.
    return sizes.question;
}

// Where a picture of size source goes in target: inside it, centred, or
// over all of it, centred and cut.
QRectF placeIn(const QSizeF& source, const QSize& target, PictureFit fit)
{
    // A 400x100 source in a 200x100 target becomes 200x50 at (0, 25) with Fit. With Crop it
    // becomes 400x100 at (-100, 0): equal parts lie outside on both sides, and the painter's clip
    // cuts them off.
    QSizeF size = source.scaled(QSizeF(target), fit == PictureFit::Fit ? Qt::KeepAspectRatio
                                                                       : Qt::KeepAspectRatioByExpanding);
    return QRectF(QPointF((target.width() - size.width()) / 2, (target.height() - size.height()) / 2), size);
}

// A source picture that can be drawn at any size: an SVG drawn anew, a
// bitmap decoded no larger than the largest place it is drawn in.
class Source {
public:
    // Opens file for the places of placesAt (the size of a place at each
    // tier), fitted or cropped into them.
    bool open(const QString& file, QSize (*placeAt)(const LayoutTier&, PictureRole), PictureRole role,
              PictureFit fit, QString& error)
    {
        const QFileInfo info(file);
        if (!info.isFile()) {
            error = TicketsText::tr("%1: no such file").arg(file);
            return false;
        }
        if (info.size() > MaxSourceBytes) {
            error = TicketsText::tr("%1: larger than 64 MiB").arg(file);
            return false;
        }
        // The suffix alone decides how the file is read; an SVG under another suffix goes to the
        // bitmap reader.
        if (info.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
            if (!svg_.load(file) || !svg_.isValid() || svg_.defaultSize().isEmpty()) {
                error = TicketsText::tr("%1: not an SVG picture that can be drawn").arg(file);
                return false;
            }
            // The view box gives the proportions where there is one, since render() stretches it
            // over the area it is given; another ratio here would distort the drawing.
            size_ = svg_.viewBoxF().size().isEmpty() ? QSizeF(svg_.defaultSize()) : svg_.viewBoxF().size();
            return true;
        }
        ScaledImageReader reader(file);
        if (!reader.open(error))
            return false;
        size_ = reader.size();
        // The largest size it is drawn at, over every tier.
        QSize largest;
        // expandedTo() takes the larger width and the larger height separately, so the result
        // covers every tier even when they come from different ones. toSize() rounds, and the
        // extra pixel keeps the bitmap from falling short: a place of 200x50 asks for 201x51.
        for (const LayoutTier& tier : layoutTiers())
            largest = largest.expandedTo(placeIn(size_, placeAt(tier, role), fit).size().toSize() + QSize(1, 1));
        std::optional<QImage> bitmap = reader.read(largest, error);
        if (!bitmap)
            return false;
        bitmap_ = std::move(*bitmap);
        return true;
    }

    // Drawn into area of painter.
    void draw(QPainter& painter, const QRectF& area)
    {
        // A null bitmap means that open() took the SVG branch, which leaves bitmap_ unset.
        if (!bitmap_.isNull()) {
            // Scaled in one smooth step to the exact size, then placed.
            const QSize size = area.size().toSize();
            // The aspect ratio can be ignored because placeIn() has already kept it in area; only
            // the rounding to whole pixels differs.
            painter.drawImage(area.topLeft(), bitmap_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else {
            svg_.render(&painter, area);
        }
    }

    QSizeF size() const { return size_; }

private:
    QSvgRenderer svg_;
    QImage bitmap_;
    // In the source's own units, pixels or view box units; placeIn() depends only on their ratio.
    QSizeF size_;
};

QSize zoneAt(const LayoutTier& tier, PictureRole)
{
    return ticketPictureSizes(tier).zone;
}

// An overlay starts transparent so that the question picture shows wherever it draws nothing; the
// other roles start white. The fill can't be dropped, as a new QImage of a given size has
// undefined pixels.
QImage blank(const QSize& size, PictureRole role)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(role == PictureRole::Overlay ? QColor(Qt::transparent) : QColor(Qt::white));
    return image;
}

// Splits " | crop" or " | fit" off a value.
QString withoutFit(const QString& value, PictureFit& fit)
{
    // "a.png | crop" gives "a.png" and Crop. A last part that is neither word belongs to the
    // value: "a|b.png" comes back whole, with Fit.
    fit = PictureFit::Fit;
    const qsizetype bar = value.lastIndexOf(QLatin1Char('|'));
    if (bar < 0)
        return value;
    const QString word = value.mid(bar + 1).trimmed().toLower();
    if (word == QStringLiteral("crop"))
        fit = PictureFit::Crop;
    else if (word != QStringLiteral("fit"))
        return value;
    return value.left(bar).trimmed();
}

} // namespace

bool namesPictureFile(const QString& value)
{
    // The fit is taken off only to bare the suffix, which would otherwise read "png | crop". One
    // picture suffix among the files is enough to make the whole value count as files.
    PictureFit fit;
    const QString file = withoutFit(value, fit);
    for (const QString& file1 : file.split(QLatin1Char(';'))) {
        const QString suffix = QFileInfo(file1.trimmed()).suffix().toLower();
        if (suffix == QStringLiteral("png") || suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg")
            || suffix == QStringLiteral("svg"))
            return true;
    }
    return false;
}

std::optional<TierImages> makeTierPictures(const QString& file, PictureRole role, PictureFit fit, QString& error)
{
    Source source;
    if (!source.open(file, sizeOf, role, fit, error))
        return std::nullopt;
    TierImages images;
    const auto tiers = layoutTiers();
    // images and layoutTiers() share their index, so images[t] belongs to tier t.
    for (size_t t = 0; t < images.size(); ++t) {
        const QSize size = sizeOf(tiers[t], role);
        QImage image = blank(size, role);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setClipRect(QRect(QPoint(0, 0), size));
        source.draw(painter, placeIn(source.size(), size, fit));
        // Ended before the image is copied out, as copying a QImage that is still being painted on
        // makes a deep copy.
        painter.end();
        images[t] = image;
    }
    return images;
}

std::optional<TierImages> makeVariantStrip(const QStringList& files, PictureFit fit, QString& error)
{
    if (files.size() != 5) {
        error = TicketsText::tr("five variant pictures are needed, %1 given").arg(files.size());
        return std::nullopt;
    }
    // All five are opened before any is drawn, so a bad file ends the work early, with its own
    // error.
    std::array<Source, 5> sources;
    for (int v = 0; v < 5; ++v) {
        // zoneAt makes each bitmap decode for a single zone; sizeOf() would ask for the width of
        // the full strip.
        if (!sources[size_t(v)].open(files.at(v), zoneAt, PictureRole::Variants, fit, error))
            return std::nullopt;
    }
    TierImages images;
    const auto tiers = layoutTiers();
    for (size_t t = 0; t < images.size(); ++t) {
        const TicketPictureSizes sizes = ticketPictureSizes(tiers[t]);
        QImage image = blank(sizes.variants, PictureRole::Variants);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (int v = 0; v < 5; ++v) {
            // Zones run from left to right: with a zone 100 wide, the third variant (v = 2) starts
            // at x = 200.
            const QRect zone(QPoint(v * sizes.zone.width(), 0), sizes.zone);
            painter.save();
            // The clip is set before the translation, in strip coordinates, and keeps a cropped
            // picture out of its neighbours' zones. restore() undoes both, or the next zone would
            // be offset from this one.
            painter.setClipRect(zone);
            painter.translate(zone.topLeft());
            sources[size_t(v)].draw(painter, placeIn(sources[size_t(v)].size(), sizes.zone, fit));
            painter.restore();
        }
        painter.end();
        images[t] = image;
    }
    return images;
}

CarriedPicture carriedPicture(const QString& name, const TierImages& images)
{
    CarriedPicture picture{name, {}};
    for (size_t t = 0; t < images.size(); ++t) {
        // The buffer writes straight into picture.png[t]. The pixels are converted from
        // premultiplied to plain alpha, which is how PNG stores them.
        QBuffer buffer(&picture.png[t]);
        buffer.open(QIODevice::WriteOnly);
        images[t].convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    }
    return picture;
}

void takePictureFiles(QList<Task>& tasks, const QString& folder, QList<CarriedPicture>& pictures,
                      QStringList& errors)
{
    QHash<QString, QString> nameOfSource; // what the files were given as (with the fit) -> name
    // Held case-folded, so "Map" and "map" count as the same name.
    QSet<QString> names;
    auto take = [&](Task& task, QString& value, PictureRole role, const QString& column) {
        if (!namesPictureFile(value))
            return;
        PictureFit fit;
        const QStringList files = withoutFit(value, fit).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QStringList paths;
        for (const QString& f : files)
            paths << QDir(folder).absoluteFilePath(f.trimmed());
        // The role is part of the key because the same file has another size in another role: one
        // used as question picture and as overlay is carried twice, as "plan" and "plan_2". Only
        // successes are stored, so a bad file is tried and reported again at each use.
        const QString key = paths.join(QLatin1Char(';')) + (fit == PictureFit::Crop ? QStringLiteral("|crop") : QString())
                            + QString::number(int(role));
        if (const auto it = nameOfSource.constFind(key); it != nameOfSource.constEnd()) {
            value = *it;
            return;
        }
        QString error;
        std::optional<TierImages> images;
        if (paths.size() == 1)
            images = makeTierPictures(paths.front(), role, fit, error);
        else if (role == PictureRole::Variants)
            images = makeVariantStrip(paths, fit, error);
        else
            error = TicketsText::tr("%1 names %2 files; only VarGraph takes five").arg(column).arg(paths.size());
        if (!images) {
            errors << TicketsText::tr("line %1: %2: %3").arg(task.sourceLine).arg(column, error);
            return;
        }
        // The base name of the (first) file, made a bare name unique in the ticket.
        QString base = QFileInfo(paths.front()).completeBaseName();
        // Letters of any alphabet, digits, underscores and hyphens stay; "plan v1.2.png" becomes
        // "plan_v1_2".
        base.replace(QRegularExpression(QStringLiteral("[^\\w-]"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("_"));
        if (paths.size() > 1)
            base += QStringLiteral("_strip");
        QString name = base;
        for (int n = 2; names.contains(name.toCaseFolded()); ++n)
            name = QStringLiteral("%1_%2").arg(base).arg(n);
        names.insert(name.toCaseFolded());
        nameOfSource.insert(key, name);
        pictures << carriedPicture(name, *images);
        value = name;
    };
    // Names the ticket gives its FORM.* pictures stay theirs.
    for (const Task& task : std::as_const(tasks)) {
        for (const QString& value : {task.picture, task.variantPicture})
            if (!namesPictureFile(value))
                names.insert(value.trimmed().toCaseFolded());
        // Plain variant texts are reserved along with picture names; the only effect is that a
        // file of the same name gets a number.
        for (const QString& value : task.variants)
            if (!namesPictureFile(value))
                names.insert(value.trimmed().toCaseFolded());
    }
    for (Task& task : tasks) {
        take(task, task.picture, PictureRole::Question, columnName(TaskField::Picture));
        // Without a variantPicture the variants are left as text, so one that happens to end in
        // ".png" is not taken for a file.
        if (task.variantPicture.trimmed().isEmpty())
            continue;
        take(task, task.variantPicture, PictureRole::Variants, columnName(TaskField::VariantPicture));
        for (int n = 1; n <= 5; ++n)
            take(task, task.variants[size_t(n - 1)], PictureRole::Overlay, columnName(variantField(n)));
    }
}

} // namespace dorvela
