#pragma once

#include "tickets/TicketSource.h"
#include "tickets/TicketWorksheet.h"
#include "tickets/TierPictures.h"

#include "quiz/Ticket.h"
#include "quiz/TicketReadiness.h"

#include <QList>
#include <QMap>
#include <QString>

namespace dorvela {

// A ticket as the teacher's program edits it: the tasks with the values of
// the ticket table as stored and the pictures the file carries, by name.
struct TicketDocument {
    QList<Task> tasks;
    QMap<QString, CarriedPicture> pictures; // by name folded to one case

    // Ten empty tasks with text variants, numbered 1 to 10.
    static TicketDocument blank();

    // Reads a ticket file with password; false with error on failure.
    bool load(const QString& path, const QString& password, QString& error);
    // Writes it (replacing path only once complete) with the pictures the
    // tasks name; false with error on failure.
    bool save(const QString& path, const QString& password, QString& error) const;

    // The ticket as the quiz would read it from the saved file, with the
    // pictures of layout tier tier.
    Ticket quizTicket(int tier) const;
    // Whether the quiz plays it whole on a screen of every tier, its
    // pictures carried or in the FORM.* folders of appFolder (with its
    // trailing separator).
    TicketReadiness readiness(const QString& appFolder) const;

    // The ticket as a worksheet to print, named title: the pictures it
    // carries, the others from the FORM.* folders of appFolder.
    TicketWorksheet worksheet(const QString& title, const QString& appFolder) const;

    // Adds a picture made from an image file for role and returns its bare
    // name, unique in the ticket; empty with error when it cannot be made.
    // A picture the ticket carries already (the same file for the same role
    // and fit) is not added again: its name is returned.
    QString addPicture(const QString& file, PictureRole role, PictureFit fit, QString& error);
    QString addVariantStrip(const QStringList& files, PictureFit fit, QString& error);

    // The carried pictures task names (its question's, its variants' and
    // those of its picture variants).
    QList<CarriedPicture> picturesOf(const Task& task) const;
    // Task, copied from this ticket or another with the pictures it names
    // there, as it stands in this one: each picture carried here, under
    // its own name, or one of its own when the name is taken by another
    // picture (the task renamed to follow). The same picture is kept once.
    Task adoptPictures(Task task, const QList<CarriedPicture>& pictures);

private:
    QString addImages(const QString& wanted, const TierImages& images);
};

} // namespace dorvela
