/*
 * Keeps for each task the texts the ticket screen would cut short, and makes them again on
 * update(). invalidate() marks tasks stale; update() lays the ticket out on a preview for each
 * tier, refreshes the stale tasks and the one asked for, and remembers that one for lastOf(). The
 * flags start out clear, so a new ticket needs invalidate() before its first update(), or just the
 * task asked for is checked.
 */
#include "teacher/TicketScreenChecks.h"

#include "teacher/TaskChecks.h"
#include "teacher/TicketDocument.h"

#include "quiz/TicketPreview.h"

#include <algorithm>
#include <functional>

namespace dorvela {

TicketScreenChecks::TicketScreenChecks(const QString& appFolder)
    : appFolder_(appFolder)
{
}

TicketScreenChecks::~TicketScreenChecks() = default;

void TicketScreenChecks::invalidate()
{
    stale_.fill(true);
    // 0 is no task's number, so lastOf() gives nothing for tasks 1 to 10 until the next update().
    lastTask_ = 0;
}

void TicketScreenChecks::invalidate(int n)
{
    if (n >= 1 && n <= Ticket::TaskCount)
        stale_[size_t(n - 1)] = true;
}

void TicketScreenChecks::update(const TicketDocument& document, int n)
{
    // The quiz's own screen at every tier, each laid out once.
    QList<TicketPreview*> laidOut;
    const auto tiers = layoutTiers();
    for (size_t i = 0; i < tierPreviews_.size(); ++i) {
        // Made on first use and kept for later updates.
        if (!tierPreviews_[i]) {
            tierPreviews_[i] = std::make_unique<TicketPreview>(appFolder_);
            tierPreviews_[i]->layOut(QSize(tiers[i].width, tiers[i].height));
        }
        laidOut << tierPreviews_[i].get();
    }
    Ticket ticket;
    for (const Task& task : std::as_const(document.tasks))
        ticket.tasks << shownTask(task);
    // This task, and the others whose checks are stale, for the chooser's marks.
    stale_[size_t(n - 1)] = true;
    // With every task stale, one pass over the whole ticket replaces ten.
    const bool all = std::all_of(stale_.begin(), stale_.end(), std::identity());
    QList<CutText> cut;
    if (all) {
        cut = textsCutShortOn(laidOut, ticket);
    } else {
        for (int t = 1; t <= Ticket::TaskCount; ++t) {
            if (stale_[size_t(t - 1)])
                cut << textsCutShortOn(laidOut, ticket, t);
        }
    }
    for (int t = 1; t <= Ticket::TaskCount; ++t) {
        if (!stale_[size_t(t - 1)])
            continue;
        QList<CutText> ofTask;
        std::copy_if(cut.cbegin(), cut.cend(), std::back_inserter(ofTask),
                     [t](const CutText& c) { return c.task == t; });
        // A task without cut texts gets its entry too, so marks since put right disappear.
        of_[size_t(t - 1)] = TaskChecks::ofScreen(ofTask);
        stale_[size_t(t - 1)] = false;
    }
    last_ = of_[size_t(n - 1)];
    lastTask_ = n;
}

QHash<TaskField, QStringList> TicketScreenChecks::lastOf(int n) const
{
    return lastTask_ == n ? last_ : QHash<TaskField, QStringList>();
}

} // namespace dorvela
