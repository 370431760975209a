#include "toolkit/PicturePrefetch.h"

#include "toolkit/PictureView.h"
#include "toolkit/PictureFormat.h"

#include <memory>

namespace dorvela {

PicturePrefetch::PicturePrefetch()
{
    pool_.setObjectName(QStringLiteral("PicturePrefetch"));
}

PicturePrefetch::~PicturePrefetch()
{
    clear();
}

void PicturePrefetch::start(const QString& path, PrefetchUse use)
{
    if (pending_.count(path))
        return;
    auto task = std::make_shared<std::packaged_task<PrefetchedPicture()>>([path, use] {
        PrefetchedPicture ahead;
        ahead.read = readPictureFileAt(path, PictureFormat::PictureKey);
        // Only the decoded picture waits to be taken, not the file's body.
        ahead.read.content.body = {};
        // The control keeps only the image, made of the decoded pixels
        // themselves.
        if (use == PrefetchUse::ImageControl && ahead.read.content.status == PictureFileContent::Status::Decoded)
            ahead.image = toQImage(std::move(ahead.read.content.image));
        return ahead;
    });
    pending_.emplace(path, task->get_future());
    pool_.start([task] { (*task)(); });
}

std::optional<PrefetchedPicture> PicturePrefetch::take(const QString& path)
{
    const auto it = pending_.find(path);
    if (it == pending_.end())
        return std::nullopt;
    std::future<PrefetchedPicture> result = std::move(it->second);
    pending_.erase(it);
    return result.get();
}

void PicturePrefetch::clear()
{
    // Files not begun are dropped unread; the futures of their tasks are
    // never waited for.
    pool_.clear();
    pool_.waitForDone();
    pending_.clear();
}

} // namespace dorvela
