#include "toolkit/ScreenPictures.h"

#include "toolkit/AppFolder.h"
#include "toolkit/ElidedName.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/Image.h"
#include "toolkit/Logging.h"
#include "toolkit/PicClip.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PictureName.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"

QString TScreenPictures::Path(const QString& fileName)
{
    return AppFolder + ScreenLayout.PictureFolder + fileName;
}

bool TScreenPictures::Handle(bool loaded, const QString& fileName, TPictureFailure failure) const
{
    if (loaded || failure == TPictureFailure::Silent)
        return loaded;
    host_.ShowError(QStringLiteral("Ошибка чтения файла: ") + fileName, failure == TPictureFailure::ReportAndClose);
    return false;
}

bool TScreenPictures::Load(TImage& image, const QString& fileName, TPictureFailure failure) const
{
    const QString path = Path(fileName);
    if (std::optional<TPrefetchedPicture> ahead = PicturePrefetch().Take(path))
        return Handle(image.TakePicture(std::move(*ahead), path), fileName, failure);
    return Handle(image.LoadPictureFile(path), fileName, failure);
}

bool TScreenPictures::Load(TPicture& picture, const QString& fileName, TPictureFailure failure) const
{
    const QString path = Path(fileName);
    if (std::optional<TPrefetchedPicture> ahead = PicturePrefetch().Take(path))
        return Handle(TakePictureRead(picture, std::move(ahead->Read), path), fileName, failure);
    return Handle(LoadScrambledPicture(picture, path, PictureFormat::PictureKey), fileName, failure);
}

void TScreenPictures::Prefetch(const QList<TPrefetchFile>& files)
{
    Prefetch(AppFolder + ScreenLayout.PictureFolder, files);
}

void TScreenPictures::Prefetch(const QString& pictureFolder, const QList<TPrefetchFile>& files)
{
    for (const TPrefetchFile& file : files)
        PicturePrefetch().Start(pictureFolder + file.FileName, file.Use);
}

bool TScreenPictures::LoadStrip(TPicClip& strip, int32_t cols, int32_t rows, const QString& fileName,
                                TPictureFailure failure) const
{
    strip.Cols = cols;
    strip.Rows = rows;
    return Load(strip.Picture, fileName, failure);
}

bool TScreenPictures::LoadNamed(TImage& image, const QString& name, TPictureFailure failure) const
{
    // The name comes from the ticket file and may be of any length: a
    // message or a log line shows at most its beginning.
    const QString shown = ElidedName(name) + QStringLiteral(".BPF");
    if (!IsBarePictureName(name)) {
        qCWarning(lcPicture).noquote() << "refused picture name" << shown
                                       << (PictureNameTooLong(name) ? "- too long for a file name" : "- not a bare file name");
        return Handle(false, shown, failure);
    }
    // Ticket files name their pictures without regard to case.
    const QString fileName = name + QStringLiteral(".BPF");
    const QString path = FileInFolderIgnoringCase(Path(QString()), fileName);
    if (!path.endsWith(fileName))
        qCDebug(lcPicture).noquote() << "picture" << shown << "read from" << path;
    return Handle(image.LoadPictureFile(path), shown, failure);
}
