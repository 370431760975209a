/*
 * Finds a picture's file through the catalog, decodes it and copies the pixels into a QImage; a
 * failure at either step gives a null image.
 */
#include "results/TaskPicture.h"

#include "results/TaskCatalog.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"

#include <algorithm>

namespace dorvela {

QImage taskPicture(const TaskCatalog& catalog, const QString& name)
{
    const QString path = catalog.picturePath(name);
    if (path.isEmpty())
        return {};
    const PictureRead read = readPictureFileAt(path, PictureFormat::PictureKey);
    const RgbaImage& image = read.content.image;
    if (read.content.status != PictureFileContent::Status::Decoded || image.isEmpty())
        return {};
    // The image gets its own buffer, since the decoded pixels go away with read on return. They
    // are copied row by row without conversion.
    QImage copy(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + size_t(y) * size_t(image.width), image.width,
                    reinterpret_cast<uint32_t*>(copy.scanLine(y)));
    return copy;
}

} // namespace dorvela
