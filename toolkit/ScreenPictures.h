#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dorvela {

class PictureView;
class PictureStrip;
struct Picture;
class ScreenHost;
struct PrefetchFile;
struct PrefetchedPicture;
class PicturePrefetch;

// What a screen does when one of its pictures cannot be read.
enum class PictureFailure {
    Report,         // "Ошибка чтения файла: <name>" in the error window; the program goes on
    ReportAndClose, // the same, and the program ends once the window is closed
    Silent,         // nothing shown (the loader's log line is the only trace)
};

// The one way a screen reads its pictures: the file of that name in the
// picture folder of the screen layout, loaded with the loader's result rules
// (the control or picture keeps whatever the loader left in it) and a
// failure handled as the screen needs.
class ScreenPictures {
    Q_DECLARE_TR_FUNCTIONS(ScreenPictures)

public:
    explicit ScreenPictures(ScreenHost& host) : host_(host) {}

    // The path of a picture file of the current tier.
    QString path(const QString& fileName) const;
    // Starts reading these files of the picture folder pictureFolder
    // (application folder and the tier's subfolder) ahead; a later load of
    // one through a host with that prefetch takes what was read.
    static void prefetch(PicturePrefetch& ahead, const QString& pictureFolder, const QList<PrefetchFile>& files);

    // fileName is a bare file name with its extension. True when it loaded.
    bool load(PictureView& image, const QString& fileName, PictureFailure failure) const;
    bool load(Picture& picture, const QString& fileName, PictureFailure failure) const;
    // A strip of cols x rows cells.
    bool loadStrip(PictureStrip& strip, int32_t cols, int32_t rows, const QString& fileName,
                   PictureFailure failure) const;
    // A picture the ticket file names, without ".BPF": only a bare name
    // becomes a path, and its file is found without regard to case
    // (fileInFolderIgnoringCase); anything else fails as a missing file does.
    bool loadNamed(PictureView& image, const QString& name, PictureFailure failure) const;

private:
    // What was read ahead of file, if the host's prefetch has it.
    std::optional<PrefetchedPicture> takeAhead(const QString& file) const;
    bool handle(bool loaded, const QString& fileName, PictureFailure failure) const;

    ScreenHost& host_;
};

} // namespace dorvela
