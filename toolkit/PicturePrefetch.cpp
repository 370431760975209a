#include "toolkit/PicturePrefetch.h"

#include "toolkit/Image.h"
#include "toolkit/PictureFormat.h"

#include <memory>

TPicturePrefetch::TPicturePrefetch()
{
    pool_.setObjectName(QStringLiteral("PicturePrefetch"));
}

TPicturePrefetch::~TPicturePrefetch()
{
    Clear();
}

void TPicturePrefetch::Start(const QString& path, TPrefetchUse use)
{
    if (pending_.count(path))
        return;
    auto task = std::make_shared<std::packaged_task<TPrefetchedPicture()>>([path, use] {
        TPrefetchedPicture ahead;
        ahead.Read = ReadPictureFileAt(path, PictureFormat::PictureKey);
        // Only the decoded picture waits to be taken, not the file's body.
        ahead.Read.Content.Body = {};
        // The control keeps only the image, made of the decoded pixels
        // themselves.
        if (use == TPrefetchUse::ImageControl && ahead.Read.Content.Status == TPictureFileContent::TStatus::Decoded)
            ahead.Image = ToQImage(std::move(ahead.Read.Content.Image));
        return ahead;
    });
    pending_.emplace(path, task->get_future());
    pool_.start([task] { (*task)(); });
}

std::optional<TPrefetchedPicture> TPicturePrefetch::Take(const QString& path)
{
    const auto it = pending_.find(path);
    if (it == pending_.end())
        return std::nullopt;
    std::future<TPrefetchedPicture> result = std::move(it->second);
    pending_.erase(it);
    return result.get();
}

void TPicturePrefetch::Clear()
{
    // Files not begun are dropped unread; the futures of their tasks are
    // never waited for.
    pool_.clear();
    pool_.waitForDone();
    pending_.clear();
}

TPicturePrefetch& PicturePrefetch()
{
    static TPicturePrefetch prefetch;
    return prefetch;
}
