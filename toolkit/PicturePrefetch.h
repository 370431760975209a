#pragma once

#include "toolkit/ScrambledPicture.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <future>
#include <map>
#include <optional>

namespace dorvela {

// A picture file read and decoded ahead of its use.
struct PrefetchedPicture {
    PictureRead read;
    // What a picture control shows of it (ToQImage), when asked for and the
    // file decoded; null otherwise. Read then keeps the picture's kind but
    // no longer its pixels. The file's body is not kept.
    QImage image;
};

// What a prefetched file is read for: a picture control also wants the
// image it shows made ahead, a bare picture (a strip, a tile) does not.
enum class PrefetchUse { Picture, ImageControl };

struct PrefetchFile {
    QString fileName; // bare file name in the picture folder of the layout
    PrefetchUse use = PrefetchUse::ImageControl;
};

// Picture files read and decoded on worker threads before a screen loads
// them, so that loading one on the screen's thread only takes the result.
// Reading is pure (readPictureFileAt), so nothing a user can see happens
// on the workers: the result rules, the log line and any report of a
// failure all come when the file is taken, in the order it is taken. Each
// started file is taken once; a later load of the same file reads it
// afresh. Used from one thread.
class PicturePrefetch {
public:
    PicturePrefetch();
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Starts reading the file at path, in the order of the calls; a path
    // already waiting to be taken is not read twice.
    void start(const QString& path, PrefetchUse use);
    // The file at path once read (waiting for its worker when it is still
    // busy); none when it was not started or has been taken already.
    std::optional<PrefetchedPicture> take(const QString& path);
    // Drops the files not begun, waits for the workers and drops whatever
    // was not taken.
    void clear();

private:
    std::map<QString, std::future<PrefetchedPicture>> pending_;
    QThreadPool pool_; // last: destroyed first, after its workers have ended
};

} // namespace dorvela
