/*
 * Builds a picture's path in the current tier's folder, fills the control or picture from what was
 * read ahead or else from disk, and sends the outcome through handle, which alone decides whether
 * an error window appears. Names from ticket files take a path of their own: they are checked
 * first, matched without regard to case and read without asking the prefetch.
 */
#include "toolkit/ScreenPictures.h"

#include "toolkit/AppFolder.h"
#include "toolkit/ElidedName.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/PictureView.h"
#include "toolkit/Logging.h"
#include "toolkit/PictureStrip.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PictureName.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"

namespace dorvela {

QString ScreenPictures::path(const QString& fileName) const
{
    // Nothing is inserted between the parts, so both folders must end in a separator. An empty
    // fileName gives the folder itself, which loadNamed relies on.
    return host_.appFolder() + host_.layout().pictureFolder + fileName;
}

std::optional<PrefetchedPicture> ScreenPictures::takeAhead(const QString& file) const
{
    PicturePrefetch* ahead = host_.picturePrefetch();
    return ahead ? ahead->take(file) : std::nullopt;
}

bool ScreenPictures::handle(bool loaded, const QString& fileName, PictureFailure failure) const
{
    // Silent returns false here, before any window; a success returns true whatever failure says.
    if (loaded || failure == PictureFailure::Silent)
        return loaded;
    host_.showError(tr("Ошибка чтения файла: ") + fileName, failure == PictureFailure::ReportAndClose);
    return false;
}

bool ScreenPictures::load(PictureView& image, const QString& fileName, PictureFailure failure) const
{
    const QString file = path(fileName);
    // A file read ahead settles the result even when it failed: it is not read from disk again.
    if (std::optional<PrefetchedPicture> ahead = takeAhead(file))
        return handle(image.takePicture(std::move(*ahead), file), fileName, failure);
    return handle(image.loadPictureFile(file), fileName, failure);
}

bool ScreenPictures::load(Picture& picture, const QString& fileName, PictureFailure failure) const
{
    const QString file = path(fileName);
    if (std::optional<PrefetchedPicture> ahead = takeAhead(file))
        return handle(takePictureRead(picture, std::move(ahead->read), file), fileName, failure);
    return handle(loadScrambledPicture(picture, file, PictureFormat::PictureKey), fileName, failure);
}

void ScreenPictures::prefetch(PicturePrefetch& ahead, const QString& pictureFolder, const QList<PrefetchFile>& files)
{
    // pictureFolder must be spelled as path() builds it, since takeAhead asks by that full path.
    for (const PrefetchFile& file : files)
        ahead.start(pictureFolder + file.fileName, file.use);
}

bool ScreenPictures::loadStrip(PictureStrip& strip, int32_t cols, int32_t rows, const QString& fileName,
                                PictureFailure failure) const
{
    // The grid is set before loading and stays set when the load fails.
    strip.cols = cols;
    strip.rows = rows;
    return load(strip.picture, fileName, failure);
}

bool ScreenPictures::loadNamed(PictureView& image, const QString& name, PictureFailure failure) const
{
    // The name comes from the ticket file and may be of any length: a
    // message or a log line shows at most its beginning.
    const QString shown = elidedName(name) + QStringLiteral(".BPF");
    // A refused name is never joined to the folder, and image stays untouched.
    if (!isBarePictureName(name)) {
        qCWarning(lcPicture).noquote() << "refused picture name" << shown
                                       << (pictureNameTooLong(name) ? "- too long for a file name" : "- not a bare file name");
        return handle(false, shown, failure);
    }
    // Ticket files name their pictures without regard to case.
    const QString fileName = name + QStringLiteral(".BPF");
    const QString file = fileInFolderIgnoringCase(path(QString()), fileName);
    // The comparison is case-sensitive: asking for "a12" and finding "A12.BPF" is logged.
    if (!file.endsWith(fileName))
        qCDebug(lcPicture).noquote() << "picture" << shown << "read from" << file;
    return handle(image.loadPictureFile(file), shown, failure);
}

} // namespace dorvela
