#pragma once

#include "quiz/Task.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dorvela {

class TicketPictures;

// Whether the quiz can play a ticket whole: each of its ten tasks has a
// question, variants the screen can show (two or more text variants that
// follow each other from the first, or a picture of the five), a right
// answer among them and every picture it names. The quiz refuses a ticket
// that is not playable; the teacher's program keeps one only as a draft.
class TicketReadiness {
    Q_DECLARE_TR_FUNCTIONS(TicketReadiness)
public:
    enum class Gap {
        NoTask,             // the ticket has no task of this number
        NoQuestion,         // the question text is empty
        TooFewVariants,     // fewer than two text variants
        VariantsApart,      // an empty text variant before a filled one: the keys never reach it
        RightAnswerOutside, // the right answer is none of the variants
        PictureMissing,     // a picture it names is neither carried nor a picture file
    };
    struct Shortfall {
        int task = 0;      // 1 to 10
        Gap gap = Gap::NoTask;
        QString picture{}; // the picture's name, for PictureMissing

        bool operator==(const Shortfall&) const = default;
    };

    // Whether a picture of this bare name can be shown.
    using PictureFinder = std::function<bool(const QString& name)>;

    // Judges the first ten tasks, taken as the quiz reads them (shownTask).
    // Without a finder the pictures are not judged.
    static TicketReadiness of(const QList<Task>& tasks, const PictureFinder& findPicture = {});

    bool playable() const { return shortfalls_.isEmpty(); }
    const QList<Shortfall>& shortfalls() const { return shortfalls_; }
    // What keeps the ticket from being played, in the teacher's words, the
    // tasks of each gap together: "в заданиях 4–10 нет вопроса; в задании 4
    // нет картинки «q4»"; empty when it is playable.
    QString summary() const;

private:
    QList<Shortfall> shortfalls_;
};

// The names of the pictures a task shows, as the quiz reads them: the
// question's picture, and for a task with a picture of variants that
// picture and each variant's own; each once, empty names left out.
QStringList shownPictureNames(const Task& task);

// A finder of the pictures the quiz shows at a layout tier (0 to 6): one
// the ticket file carries for that tier (carried, may be null), else a
// picture file of that tier's folder under appFolder (with its trailing
// separator), its name in any case.
TicketReadiness::PictureFinder ticketPictureFinder(const QString& appFolder, int tier,
                                                   const TicketPictures* carried);

// "4", "4–10", "1, 3, 5–7": task numbers in ascending order, runs joined.
QString taskNumbersText(QList<int> numbers);

} // namespace dorvela
