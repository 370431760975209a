/*
 * Holds a ticket in memory between its file and what is made of it: the quiz's view, the printed
 * worksheet and the readiness check. load fills tasks and pictures, and save writes them back with
 * only the pictures still named. Whatever adds to pictures keys it by the case-folded name, and
 * the lookups by task fold the same way, so names that differ only in case mean one picture.
 * quizTicket is the common step: worksheet and readiness both start from the ticket it builds.
 */
#include "teacher/TicketDocument.h"

#include "tickets/TicketCheck.h"
#include "tickets/TicketWriter.h"

#include "quiz/TicketFile.h"
#include "toolkit/PictureName.h"
#include "toolkit/ScreenLayout.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace dorvela {

TicketDocument TicketDocument::blank()
{
    TicketDocument document;
    for (int no = 1; no <= Ticket::TaskCount; ++no) {
        Task task;
        task.no = no;
        task.rightAnswer = 1;
        document.tasks << task;
    }
    return document;
}

// Reads everything into locals first, so a failure at any step, even at the last tier's pictures,
// leaves the tasks and pictures held before untouched.
bool TicketDocument::load(const QString& path, const QString& password, QString& error)
{
    TicketFile file;
    if (!file.open(path, password, &error))
        return false;
    const std::optional<TicketTable> table = file.query(ticketQueryLines(), &error);
    QList<Task> read;
    if (!table || !tasksOfTable(*table, read, error))
        return false;
    QMap<QString, CarriedPicture> carried;
    for (int tier = 0; tier < LayoutTierCount; ++tier) {
        const std::optional<TicketPictures> ofTier = file.pictures(ticketPictureTier(tier), &error);
        if (!ofTier)
            return false;
        for (const QString& name : ofTier->names()) {
            // The tiers' pictures of one name meet in one entry, each in its own png slot. If the
            // tiers spell the name in different case, the spelling of the last one read is kept.
            CarriedPicture& picture = carried[name.toCaseFolded()];
            picture.name = name;
            picture.png[size_t(tier)] = ofTier->png(name);
        }
    }
    tasks = read;
    pictures = carried;
    return true;
}

namespace {

// Whether task names the picture of this folded name.
bool namesPicture(const Task& t, const QString& folded)
{
    if (t.picture.trimmed().toCaseFolded() == folded || t.variantPicture.trimmed().toCaseFolded() == folded)
        return true;
    // Variants are compared whatever they hold, so a text variant that equals a picture's name
    // also keeps that picture.
    return std::any_of(t.variants.begin(), t.variants.end(),
                       [&](const QString& v) { return v.trimmed().toCaseFolded() == folded; });
}

} // namespace

// Unnamed pictures are left out of the file but stay in the document, so a task that gets such a
// name again still finds its picture.
bool TicketDocument::save(const QString& path, const QString& password, QString& error) const
{
    // Only the pictures some task still names go into the file.
    QList<CarriedPicture> used;
    for (const CarriedPicture& picture : pictures) {
        const QString folded = picture.name.toCaseFolded();
        const bool named =
            std::any_of(tasks.begin(), tasks.end(), [&](const Task& t) { return namesPicture(t, folded); });
        if (named)
            used << picture;
    }
    return writeTicketFile(path, password, tasks, error, used);
}

// Unlike save, it hands over every carried picture, named or not. tier indexes the png slots, so
// it must lie between 0 and LayoutTierCount - 1.
Ticket TicketDocument::quizTicket(int tier) const
{
    Ticket ticket;
    for (qsizetype i = 0; i < tasks.size() && i < Ticket::TaskCount; ++i)
        ticket.tasks << shownTask(tasks.at(i));
    auto carried = std::make_shared<TicketPictures>();
    for (const CarriedPicture& picture : pictures)
        carried->insert(picture.name, picture.png[size_t(tier)]);
    ticket.pictures = carried;
    return ticket;
}

TicketWorksheet TicketDocument::worksheet(const QString& title, const QString& appFolder) const
{
    Ticket ticket = quizTicket(TicketWorksheet::PictureTier);
    // The worksheet gets the tasks as stored, in place of the shownTask forms quizTicket has put
    // in.
    ticket.tasks = tasks;
    return TicketWorksheet(title, std::move(ticket), {appFolder});
}

TicketReadiness TicketDocument::readiness(const QString& appFolder) const
{
    QList<Task> shown;
    for (const Task& task : tasks)
        shown << shownTask(task);
    // A picture is there when the quiz finds it at every tier.
    std::array<Ticket, LayoutTierCount> tiers;
    // The finders get plain pointers to pictures that the tickets in tiers own, so tiers must
    // outlive them; declared earlier, it is destroyed later.
    std::array<TicketReadiness::PictureFinder, LayoutTierCount> finders;
    for (int t = 0; t < LayoutTierCount; ++t) {
        tiers[size_t(t)] = quizTicket(t);
        finders[size_t(t)] = ticketPictureFinder(appFolder, t, tiers[size_t(t)].pictures.get());
    }
    return TicketReadiness::of(shown, [&finders](const QString& name) {
        return std::all_of(finders.begin(), finders.end(), [&name](const auto& find) { return find(name); });
    });
}

QString TicketDocument::addImages(const QString& wanted, const TierImages& images)
{
    // A picture the ticket already carries (the same file chosen for another
    // task, or a copy of it) is named again, not stored twice.
    CarriedPicture made = carriedPicture(QString(), images);
    for (const CarriedPicture& picture : std::as_const(pictures)) {
        // The images of all tiers must match; the name asked for plays no part.
        if (picture.png == made.png)
            return picture.name;
    }
    QString base = wanted;
    // Unicode properties let letters such as Cyrillic ones stay; a space or a dot becomes an
    // underscore, so "my map.v2" gives "my_map_v2".
    base.replace(QRegularExpression(QStringLiteral("[^\\w-]"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("_"));
    if (base.isEmpty() || !isBarePictureName(base))
        base = QStringLiteral("picture");
    QString name = base;
    // The test is on the folded name: with "Photo" and "photo_2" taken, "photo" becomes "photo_3".
    for (int n = 2; pictures.contains(name.toCaseFolded()); ++n)
        name = QStringLiteral("%1_%2").arg(base).arg(n);
    made.name = name;
    pictures.insert(name.toCaseFolded(), std::move(made));
    return name;
}

QList<CarriedPicture> TicketDocument::picturesOf(const Task& task) const
{
    QList<CarriedPicture> named;
    for (const CarriedPicture& picture : pictures) {
        if (namesPicture(task, picture.name.toCaseFolded()))
            named << picture;
    }
    return named;
}

Task TicketDocument::adoptPictures(Task task, const QList<CarriedPicture>& carried)
{
    // The new name of each picture whose name is taken here, by its old one
    // folded; the task's values are renamed once all are chosen.
    QHash<QString, QString> renamed;
    for (const CarriedPicture& picture : carried) {
        const QString folded = picture.name.toCaseFolded();
        const auto here = pictures.constFind(folded);
        if (here != pictures.cend() && here->png == picture.png)
            continue; // the same picture under the same name
        QString name = picture.name;
        for (int n = 2; pictures.contains(name.toCaseFolded()); ++n)
            name = QStringLiteral("%1_%2").arg(picture.name).arg(n);
        pictures.insert(name.toCaseFolded(), CarriedPicture{name, picture.png});
        if (name != picture.name)
            renamed.insert(folded, name);
    }
    // Each value is looked up once, by its old name. If "a" became "a_2" and a carried "a_2"
    // became "a_2_2", a value "a" ends as "a_2" and goes no further. Values not in the table stay
    // as they are.
    auto rename = [&](QString& value) { value = renamed.value(value.trimmed().toCaseFolded(), value); };
    rename(task.picture);
    rename(task.variantPicture);
    for (QString& v : task.variants)
        rename(v);
    return task;
}

QString TicketDocument::addPicture(const QString& file, PictureRole role, PictureFit fit, QString& error)
{
    const std::optional<TierImages> images = makeTierPictures(file, role, fit, error);
    // completeBaseName drops only the last suffix: "map.v2.png" asks for "map.v2", which addImages
    // turns into "map_v2".
    return images ? addImages(QFileInfo(file).completeBaseName(), *images) : QString();
}

QString TicketDocument::addVariantStrip(const QStringList& files, PictureFit fit, QString& error)
{
    const std::optional<TierImages> images = makeVariantStrip(files, fit, error);
    // The strip is named after the first file: "fox.png" and four more give "fox_strip".
    return images ? addImages(QFileInfo(files.value(0)).completeBaseName() + QStringLiteral("_strip"), *images)
                  : QString();
}

} // namespace dorvela
