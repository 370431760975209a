#pragma once

#include "quiz/Task.h"

#include "toolkit/ScreenLayout.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace dorvela {

class TicketPreview;
struct TicketDocument;

// The checks of what the quiz's own ticket screen would show of each task
// of a ticket, at every tier (a text cut short), for the fields' checks and
// the task chooser's marks. They are made again only for the tasks marked
// stale, each screen laid out once.
class TicketScreenChecks {
public:
    explicit TicketScreenChecks(const QString& appFolder);
    ~TicketScreenChecks();

    // Every task's checks stale (another ticket, or whole tasks changed),
    // and none the last made.
    void invalidate();
    // Task n's (1 to 10) stale: a value of it changed.
    void invalidate(int n);
    // Makes the checks of task n and of every stale task of document.
    void update(const TicketDocument& document, int n);
    // The checks last made, when they were made for task n; empty else.
    QHash<TaskField, QStringList> lastOf(int n) const;
    // Task n's checks, as last made, for its readiness.
    const QHash<TaskField, QStringList>& of(int n) const { return of_[size_t(n - 1)]; }

private:
    QString appFolder_;
    std::array<std::unique_ptr<TicketPreview>, LayoutTierCount> tierPreviews_;
    // The checks last made for task lastTask_: they stay while the teacher
    // types, until they are made again.
    QHash<TaskField, QStringList> last_;
    int lastTask_ = 0;
    // Every task's; made for a task whose entry is stale when the checks run.
    std::array<QHash<TaskField, QStringList>, 10> of_;
    std::array<bool, 10> stale_{};
};

} // namespace dorvela
