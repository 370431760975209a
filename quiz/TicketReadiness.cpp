/*
 * Judges whether a ticket can be played and words the result. TicketReadiness::of passes each task
 * to judgeTask, which appends shortfalls in task order; summary regroups them by gap and picture
 * into one sentence. Pictures are looked up through a finder function, so the judging knows
 * nothing of folders or carried pictures; ticketPictureFinder makes one for a layout tier.
 */
#include "quiz/TicketReadiness.h"

#include "quiz/Ticket.h"
#include "quiz/TicketPictures.h"
#include "toolkit/ElidedName.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/PictureName.h"
#include "toolkit/ScreenLayout.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace dorvela {

namespace {

using Gap = TicketReadiness::Gap;
using Shortfall = TicketReadiness::Shortfall;

// Adds at most one gap about the variants, but may add a missing question and several missing
// pictures beside it.
void judgeTask(int n, const Task& task, const TicketReadiness::PictureFinder& findPicture, QList<Shortfall>& found)
{
    if (task.question.isEmpty())
        found.append({n, Gap::NoQuestion});
    // The ticket scores the low byte of the right answer.
    const int right = int(uint8_t(task.rightAnswer));
    // All five zones of a variant picture can be chosen, so only the range 1 to 5 matters here.
    if (task.hasPictureVariants()) {
        if (right < 1 || right > 5)
            found.append({n, Gap::RightAnswerOutside});
    } else {
        // The keys move among variants 1 to the number filled: a gap leaves
        // a filled variant out of their reach.
        int filled = 0;
        bool apart = false;
        for (int v = 1; v <= 5; ++v) {
            if (task.variant(v).isEmpty())
                continue;
            ++filled;
            // filled equals v as long as no variant was skipped. With 1, 2 and 4 filled, filled is
            // 3 at v = 4, and apart stays true from there on.
            apart = apart || filled != v;
        }
        // The order matters: a single text in variant 3 is reported as too few, not as apart, and
        // right is compared with filled only once the variants are known to run from 1 to filled.
        if (filled < 2)
            found.append({n, Gap::TooFewVariants});
        else if (apart)
            found.append({n, Gap::VariantsApart});
        else if (right < 1 || right > filled)
            found.append({n, Gap::RightAnswerOutside});
    }
    if (!findPicture)
        return;
    for (const QString& name : shownPictureNames(task)) {
        // A name that is not bare counts as missing without the finder being asked.
        if (!isBarePictureName(name) || !findPicture(name))
            found.append({n, Gap::PictureMissing, name});
    }
}

QString gapText(Gap gap, const QString& picture)
{
    // Without a default label the compiler can warn when a new Gap has no text here. NoTask has
    // none because summary words it as a sentence of its own.
    switch (gap) {
    case Gap::NoTask:
        return {};
    case Gap::NoQuestion:
        return TicketReadiness::tr("нет вопроса");
    case Gap::TooFewVariants:
        return TicketReadiness::tr("меньше двух вариантов ответа");
    case Gap::VariantsApart:
        return TicketReadiness::tr("варианты ответа идут не подряд");
    case Gap::RightAnswerOutside:
        return TicketReadiness::tr("верный ответ — не один из вариантов");
    case Gap::PictureMissing:
        return TicketReadiness::tr("нет картинки «%1»").arg(elidedName(picture));
    }
    return {};
}

} // namespace

TicketReadiness TicketReadiness::of(const QList<Task>& tasks, const PictureFinder& findPicture)
{
    TicketReadiness readiness;
    // Runs to the full task count whatever the list holds: with three tasks given, 4 to 10 become
    // NoTask, and tasks past the tenth are ignored.
    for (int n = 1; n <= Ticket::TaskCount; ++n) {
        if (n > tasks.size())
            readiness.shortfalls_.append({n, Gap::NoTask});
        else
            judgeTask(n, tasks.at(n - 1), findPicture, readiness.shortfalls_);
    }
    return readiness;
}

QString TicketReadiness::summary() const
{
    // The gaps in the order of their kind, each with its tasks (and, for a
    // picture, its name) together.
    struct Group {
        Gap gap;
        QString picture;
        QList<int> tasks;
    };
    QList<Group> groups;
    for (const Shortfall& s : shortfalls_) {
        // Only PictureMissing carries a name, so the other gaps merge by kind alone, while each
        // missing picture gets its own group.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.gap == s.gap && g.picture == s.picture; });
        if (it == groups.end())
            groups.append({s.gap, s.picture, {s.task}});
        else if (!it->tasks.contains(s.task))
            it->tasks.append(s.task);
    }
    // The declaration order of Gap sets the order of the sentence; the stable sort keeps missing
    // pictures in the order they were first met.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.gap < b.gap; });
    QStringList parts;
    for (const Group& g : std::as_const(groups)) {
        const QString numbers = taskNumbersText(g.tasks);
        const bool one = g.tasks.size() == 1;
        // Passing both texts to a single arg fills them in one pass, so a "%1" inside a picture
        // name stays as it is.
        if (g.gap == Gap::NoTask)
            parts << (one ? tr("в билете нет задания %1") : tr("в билете нет заданий %1")).arg(numbers);
        else
            parts << (one ? tr("в задании %1 %2") : tr("в заданиях %1 %2")).arg(numbers, gapText(g.gap, g.picture));
    }
    return parts.join(QStringLiteral("; "));
}

QStringList shownPictureNames(const Task& task)
{
    QStringList names;
    auto add = [&names](const QString& name) {
        // The first spelling wins: "Q4" after "q4" is dropped.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    add(task.picture);
    if (task.hasPictureVariants()) {
        add(task.variantPicture);
        for (const QString& v : task.variants)
            add(v);
    }
    return names;
}

TicketReadiness::PictureFinder ticketPictureFinder(const QString& appFolder, int tier, const TicketPictures* carried)
{
    const auto tiers = layoutTiers();
    // A tier out of range falls back to the nearest one, so -1 takes the first folder.
    const QString folder =
        appFolder + QString::fromLatin1(tiers[size_t(std::clamp(tier, 0, int(tiers.size()) - 1))].pictureFolder);
    // The folder is copied into the finder but carried is only pointed to, so the pictures must
    // outlive the finder.
    return [folder, carried](const QString& name) {
        if (carried && !carried->png(name).isNull())
            return true;
        return QFileInfo(fileInFolderIgnoringCase(folder, name + QStringLiteral(".BPF"))).isFile();
    };
}

QString taskNumbersText(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    // unique drops only neighbours, hence the sort before it. A repeated number would also break a
    // run, as it is not one more than the last.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList runs;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        // Leaves j on the last number of the run. For 1, 3, 5, 6, 7 the passes give "1", "3" and
        // "5–7".
        while (j + 1 < numbers.size() && numbers.at(j + 1) == numbers.at(j) + 1)
            ++j;
        // Two in a row are two numbers, three or more a run.
        if (j - i >= 2) {
            runs << QStringLiteral("%1–%2").arg(numbers.at(i)).arg(numbers.at(j));
            i = j + 1;
        } else {
            runs << QString::number(numbers.at(i));
            // Moves on by one number even for a pair, so 4 and 5 come out as "4, 5".
            ++i;
        }
    }
    return runs.join(QStringLiteral(", "));
}

} // namespace dorvela
