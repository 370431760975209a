#pragma once

#include "tickets/TicketSource.h"

#include "toolkit/ScreenLayout.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace dorvela {

// What a picture is on the ticket screen, which decides its size at each
// tier (TicketPictureSizes).
enum class PictureRole {
    Question, // the question picture, 2:1
    Overlay,  // shown over the question picture for a selected variant
    Variants, // the five variants side by side
};

// How a picture of other proportions takes a tier's size: all of it
// inside, the rest of the area left empty (white, for an overlay
// transparent), or the area filled and the middle of the picture kept.
enum class PictureFit { Fit, Crop };

// The seven layout tiers' versions of one picture, smallest tier first.
using TierImages = std::array<QImage, LayoutTierCount>;

// Whether a value of Graph, VarGraph or VarText_n names a picture file (its
// name ends in .png, .jpg, .jpeg or .svg) rather than a FORM.* picture.
bool namesPictureFile(const QString& value);

// Reads a PNG, JPEG or SVG file and makes it at the size of role in every
// tier: an SVG drawn anew at each size, a bitmap (ScaledImageReader)
// decoded no larger than the largest tier needs, then scaled with smooth
// filtering. A file over 64 MiB, over 16384 pixels a side or one that does
// not decode is refused with error, in the user's language.
std::optional<TierImages> makeTierPictures(const QString& file, PictureRole role, PictureFit fit, QString& error);
// The same from the five variants' own pictures, each fitted to its zone
// and put side by side.
std::optional<TierImages> makeVariantStrip(const QStringList& files, PictureFit fit, QString& error);

// One picture a ticket file carries: its name and its PNG at each tier.
struct CarriedPicture {
    QString name;
    std::array<QByteArray, LayoutTierCount> png;
};

// The seven images as PNG files.
CarriedPicture carriedPicture(const QString& name, const TierImages& images);

// Turns the picture files that the tasks' Graph, VarGraph and (for graphic
// variants) VarText_n name into pictures to carry, relative paths taken from
// folder: each value becomes the bare name of its picture (the file's base
// name, made unique), and pictures receives each file once. VarGraph may
// name five files separated by ";", one a variant. A value may end in
// " | crop" or " | fit" (the default: fit). Errors name the task's line.
void takePictureFiles(QList<Task>& tasks, const QString& folder, QList<CarriedPicture>& pictures,
                      QStringList& errors);

} // namespace dorvela
