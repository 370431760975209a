/*
 * Turns the rows of a ticket table into tasks and gathers what is wrong with them as lines of
 * translated text; an empty list means nothing was found. tasksOfTable makes the list of tasks
 * that checkTicket and textFitProblems take. checkTicket runs checkTask on each of the first ten
 * tasks, and checkTask sends every picture the task names through checkPicture, tier by tier. One
 * table of picture sizes is handed down through these calls. Problems and notes stay in separate
 * lists, so a caller can tell a fault from a remark.
 */
#include "tickets/TicketCheck.h"

#include "tickets/TicketsText.h"

#include "quiz/TicketPictureSizes.h"
#include "quiz/TicketPreview.h"
#include "quiz/TicketText.h"
#include "toolkit/ElidedName.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace dorvela {

namespace {

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Which of a tier's expected sizes a picture must have.
using ExpectedSize = QSize TicketPictureSizes::*;

// The size of each picture read so far, by its file's path or its tier and
// name in the ticket file; none when it does not load. Tasks share pictures
// (one strip of variants for many tasks): each is decoded once.
using LoadedPictures = QHash<QString, std::optional<QSize>>;

// The size of the picture known by key, read by read() the first time.
template <typename Read>
std::optional<QSize> pictureSize(LoadedPictures& loaded, const QString& key, Read read)
{
    // A stored nullopt is a hit too: a picture that failed once is not decoded again, yet each
    // task that names it still reports it.
    if (const auto known = loaded.constFind(key); known != loaded.cend())
        return *known;
    const std::optional<QSize> size = read();
    loaded.insert(key, size);
    return size;
}

// The size comes from a full decode, so it is given only for a picture that decodePng accepts. The
// decoder's error text is dropped, as the caller reports only where the picture failed.
std::optional<QSize> decodedSize(const QByteArray& png)
{
    RgbaImage image;
    std::string error;
    if (!decodePng(std::span(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())), image, error))
        return std::nullopt;
    return QSize(image.width, image.height);
}

std::optional<QSize> fileSize(const QString& path)
{
    Picture picture;
    if (!loadScrambledPicture(picture, path, PictureFormat::PictureKey))
        return std::nullopt;
    return QSize(picture.image.width, picture.image.height);
}

// Problems of the picture a task names, in the picture folder of every
// design resolution tier the quiz may choose: missing, not loading, or not
// of the size the ticket screen is laid out for in that tier. A file whose
// name differs only in case is read as the quiz reads it, with a note.
void checkPicture(const QString& what, const QString& storedName, const QString& root, ExpectedSize expected,
                  QStringList& problems, QStringList& notes, const std::array<TicketPictures, LayoutTierCount>* carried,
                  LoadedPictures& loaded)
{
    const QString name = trimBlanks(storedName);
    if (pictureNameTooLong(name)) {
        // The length is counted in UTF-8 bytes, not letters, and the 4 is for ".BPF": a name of
        // 130 two-byte letters is reported as 264 bytes.
        problems << TicketsText::tr("%1 \"%2\" is too long: %3 bytes with \".BPF\", a file name has at most %4")
                        .arg(what, elidedName(name))
                        .arg(name.toUtf8().size() + 4)
                        .arg(MaxFileNameBytes);
        return;
    }
    // Tested before the name is joined to a folder: no path is built from a name that fails here.
    if (!isBarePictureName(name)) {
        problems << TicketsText::tr("%1 \"%2\" is not a bare file name").arg(what, elidedName(storedName));
        return;
    }
    const QString file = name + QStringLiteral(".BPF");
    // Tiers are gathered by kind of fault, so a picture missing in three tiers gives one line
    // naming three folders, not three lines.
    QStringList missing;
    QStringList failing;
    QStringList wrongSize;
    QStringList otherCase;
    const auto tiers = layoutTiers();
    // The index t also picks the entry of carried, so that array must be in the same order as
    // layoutTiers().
    for (size_t t = 0; t < tiers.size(); ++t) {
        const LayoutTier& tier = tiers[t];
        const QString folder = QString::fromLatin1(tier.pictureFolder);
        // expected is a pointer to a member: it picks the question, overlay or variants size out
        // of this tier's sizes.
        const QSize want = ticketPictureSizes(tier).*expected;
        // A picture the file carries comes first.
        const QByteArray png = carried ? carried->at(t).png(name) : QByteArray();
        // Null, not empty, means the file carries no such picture. An empty array that is not null
        // goes on to the decoder.
        if (!png.isNull()) {
            const QString where = TicketsText::tr("the ticket file's tier %1").arg(ticketPictureTier(int(t)));
            // The tier is part of the key because the same name in another tier is another picture
            // with its own size. The lambda may hold png by reference, as pictureSize calls it at
            // once or not at all.
            const std::optional<QSize> size =
                pictureSize(loaded, where + QLatin1Char('/') + name, [&png] { return decodedSize(png); });
            if (!size)
                failing << where;
            else if (*size != want)
                wrongSize << TicketsText::tr("%1 in %2 (it should be %3)").arg(sizeText(*size), where, sizeText(want));
            // A carried picture settles the tier even when it fails: the folder is not searched
            // for a replacement.
            continue;
        }
        // The quiz finds a picture whose name differs only in case.
        const QString path = fileInFolderIgnoringCase(root + folder, file);
        const QString found = QFileInfo(path).fileName();
        // Both tests are needed: without isFile() a picture that is not there could be noted as
        // found under another name.
        if (found != file && QFileInfo(path).isFile())
            otherCase << TicketsText::tr("%1 in %2").arg(found, folder);
        // A tier goes into at most one of missing, failing and wrongSize. A name in other case is
        // noted besides, so one file can give both a note and a problem.
        if (!QFileInfo(path).isFile()) {
            missing << folder;
        } else if (const std::optional<QSize> size = pictureSize(loaded, path, [&path] { return fileSize(path); });
                   !size) {
            failing << folder;
        } else if (*size != want) {
            wrongSize << TicketsText::tr("%1 in %2 (it should be %3)").arg(sizeText(*size), folder, sizeText(want));
        }
    }
    if (!otherCase.isEmpty())
        notes << TicketsText::tr("%1 %2 is found as %3: the quiz reads it, the names differ in case")
                     .arg(what, file, otherCase.join(QStringLiteral(", ")));
    if (!wrongSize.isEmpty())
        problems << TicketsText::tr("%1 %2 is %3").arg(what, file, wrongSize.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        problems << TicketsText::tr("%1 %2 is missing in %3").arg(what, file, missing.join(QStringLiteral(", ")));
    if (!failing.isEmpty())
        problems << TicketsText::tr("%1 %2 does not load as a picture file in %3").arg(what, file, failing.join(QStringLiteral(", ")));
}

// A text longer than the quiz keeps (MaxTicketTextLength).
void checkTextLength(const QString& what, const QString& text, QStringList& problems)
{
    // The length reported is that of the trimmed text in UTF-16 units, so a character outside the
    // basic plane counts as two.
    if (ticketTextTooLong(text))
        problems << TicketsText::tr("%1 has %2 characters; the quiz shows at most %3")
                        .arg(what)
                        .arg(trimBlanks(text).size())
                        .arg(MaxTicketTextLength);
}

// The pictures AnswerGraph names: one a variant at most, each a picture
// drawn over the question's picture.
void checkAnswerPictures(const Task& t, const QString& root, QStringList& problems, QStringList& notes,
                         const std::array<TicketPictures, LayoutTierCount>* carried, LoadedPictures& loaded)
{
    const QStringList names = t.answerPictureNames();
    // With a picture of the variants there are five to choose from, whatever the text fields hold;
    // otherwise the filled texts are counted. Three filled texts and four names make a problem.
    int count = 5;
    if (trimBlanks(t.variantPicture).isEmpty()) {
        count = 0;
        for (const QString& text : t.variants)
            count += trimBlanks(text).isEmpty() ? 0 : 1;
    }
    if (names.size() > count)
        problems << TicketsText::tr("AnswerGraph names %1 pictures, but the task has only %2 variants")
                        .arg(names.size())
                        .arg(count);
    for (qsizetype n = 0; n < names.size(); ++n) {
        // An empty name is passed over but keeps its place, so n + 1 remains the variant's number.
        if (!names.at(n).isEmpty())
            checkPicture(TicketsText::tr("picture after the answer of variant %1").arg(n + 1), names.at(n), root,
                         &TicketPictureSizes::overlay, problems, notes, carried, loaded);
    }
}

QStringList checkTask(const Task& t, const QString& root, QStringList& notes,
                      const std::array<TicketPictures, LayoutTierCount>* carried, LoadedPictures& loaded)
{
    QStringList problems;
    checkTextLength(TicketsText::tr("the question text"), t.question, problems);
    checkTextLength(TicketsText::tr("the explanation"), t.explanation, problems);
    if (trimBlanks(t.question).isEmpty())
        problems << TicketsText::tr("the question text is empty");
    // An empty name is reported here alone and never reaches checkPicture, which would look for a
    // file called just ".BPF".
    if (trimBlanks(t.picture).isEmpty())
        problems << TicketsText::tr("no question picture (Graph is empty)");
    else
        checkPicture(TicketsText::tr("question picture"), t.picture, root, &TicketPictureSizes::question, problems, notes,
                     carried, loaded);
    // The quiz shows the task without it; a child who cannot see the
    // picture then hears nothing of it.
    if (!trimBlanks(t.picture).isEmpty() && trimBlanks(t.pictureDescription).isEmpty())
        notes << TicketsText::tr("warning: the question picture has no words for a child who cannot see it "
                                 "(GraphDescr is empty)");

    checkAnswerPictures(t, root, problems, notes, carried, loaded);
    if (!trimBlanks(t.variantPicture).isEmpty()) {
        checkPicture(TicketsText::tr("picture of the variants"), t.variantPicture, root, &TicketPictureSizes::variants,
                     problems, notes, carried, loaded);
        // In a task with a picture of the variants, the variant fields hold picture names, not
        // texts. Empty ones are allowed here, and gaps between them are no problem.
        for (int n = 1; n <= 5; ++n) {
            if (!trimBlanks(t.variants[size_t(n - 1)]).isEmpty())
                checkPicture(TicketsText::tr("picture of variant %1").arg(n), t.variants[size_t(n - 1)], root,
                             &TicketPictureSizes::overlay, problems, notes, carried, loaded);
        }
        if (const QString p = rightAnswerProblem(t); !p.isEmpty())
            problems << p;
        // Returning here keeps the rules for text variants below, on length, gaps and the least
        // number, off picture names.
        return problems;
    }

    int count = 0;
    int firstGap = 0;
    for (int n = 1; n <= 5; ++n)
        checkTextLength(columnName(variantField(n)), t.variants[size_t(n - 1)], problems);
    // firstGap holds the first empty variant since the last report, and a gap counts only once a
    // filled variant follows it. With texts in 1, 3 and 5, n = 3 reports 2 and 3, and n = 5
    // reports 4 and 5. With texts in 1 and 2 only, firstGap stays 3 and nothing is reported.
    for (int n = 1; n <= 5; ++n) {
        if (trimBlanks(t.variants[size_t(n - 1)]).isEmpty()) {
            if (!firstGap)
                firstGap = n;
        } else {
            ++count;
            if (firstGap) {
                problems << TicketsText::tr("VarText_%1 is empty but VarText_%2 is not: variants must follow "
                                            "each other from VarText_1")
                                .arg(firstGap)
                                .arg(n);
                // Without the reset, every later filled variant would report the same gap again.
                firstGap = 0;
            }
        }
    }
    if (count < 2)
        problems << TicketsText::tr("only %1 text variant(s); a task needs at least two").arg(count);
    if (const QString p = rightAnswerProblem(t); !p.isEmpty())
        problems << p;
    return problems;
}

} // namespace

bool tasksOfTable(const TicketTable& table, QList<Task>& tasks, QString& error)
{
    // All columns are checked before any row is converted, so on false tasks is unchanged. The
    // error names the first column missing.
    for (const TaskColumn& column : taskColumns()) {
        if (table.columnIndex(column.columnName()) < 0 && !column.optional) {
            error = TicketsText::tr("the ticket table has no column %1").arg(column.columnName());
            return false;
        }
    }
    // Rows are appended: tasks already in the list stay in front.
    for (const QList<TicketTable::Cell>& row : table.rows)
        tasks << storedTask(table, row);
    return true;
}

QStringList checkTicket(const QList<Task>& tasks, const QString& pictureRoot, QStringList* notes,
                        const std::array<TicketPictures, LayoutTierCount>* carried)
{
    // Filled for every task whether or not the caller wants notes; with notes null they are
    // dropped.
    QStringList taskNotes;
    QStringList problems;
    // The slash at the end is needed because checkPicture joins root and folder directly.
    const QString root = QDir(pictureRoot).absolutePath() + QLatin1Char('/');
    if (tasks.size() < 10)
        problems << TicketsText::tr("only %1 task(s); a ticket needs at least ten").arg(tasks.size());
    // Lives for one call, so a picture file changed between two checks is read afresh.
    LoadedPictures loaded;
    // A short ticket still has the tasks it does have checked; tasks after the tenth are passed
    // over without a message.
    for (qsizetype i = 0; i < tasks.size() && i < 10; ++i) {
        const QString task = TicketsText::tr("task %1 (No %2): ").arg(i + 1).arg(tasks.at(i).no);
        taskNotes.clear();
        for (const QString& p : checkTask(tasks.at(i), root, taskNotes, carried, loaded))
            problems << task + p;
        if (notes) {
            for (const QString& n : std::as_const(taskNotes))
                *notes << task + n;
        }
    }
    return problems;
}

QString rightAnswerProblem(const Task& task)
{
    const int64_t right = task.rightAnswer;
    if (!trimBlanks(task.variantPicture).isEmpty()) {
        // Any number from 1 to 5 will do here, even if that variant's own field is empty, since
        // the variants are in the shared picture.
        if (right < 1 || right > 5)
            return TicketsText::tr("RightAnswer %1 is not one of the five graphic variants").arg(right);
        return {};
    }
    int count = 0;
    for (const QString& text : task.variants)
        count += trimBlanks(text).isEmpty() ? 0 : 1;
    // The range is tested first, as right - 1 is an index: a 0 would otherwise become a huge
    // size_t. With texts in 1 to 3, an answer of 4 is in range but its text is empty, so it is
    // reported as not one of 3 variants.
    if (right < 1 || right > 5 || trimBlanks(task.variants[size_t(right - 1)]).isEmpty())
        return TicketsText::tr("RightAnswer %1 is not one of the task's %2 variants").arg(right).arg(count);
    return {};
}

QStringList textFitProblems(const QList<Task>& tasks, TicketPreview& preview)
{
    Ticket ticket;
    // Tasks are copied in order with none left out, so cut.task, which counts from 1, leads back
    // to tasks.at(cut.task - 1) below.
    for (qsizetype i = 0; i < tasks.size() && i < Ticket::TaskCount; ++i)
        ticket.tasks << shownTask(tasks.at(i));
    QStringList problems;
    for (const CutText& cut : textsCutShort(preview, ticket)) {
        // Only the question and the explanation get words of their own; another column is shown by
        // its name, as checkTask does for the variants.
        const QString what = cut.column == columnName(TaskField::Question)      ? TicketsText::tr("the question text")
                             : cut.column == columnName(TaskField::Explanation) ? TicketsText::tr("the explanation")
                                                                                : cut.column;
        // cut.shown goes in last, so a "%1" within the quiz's text is not taken for a place to
        // fill.
        problems << TicketsText::tr("task %1 (No %2): %3 is cut short at %4x%5: the quiz shows \"%6\"")
                        .arg(cut.task)
                        .arg(tasks.at(cut.task - 1).no)
                        .arg(what)
                        .arg(cut.monitor.width())
                        .arg(cut.monitor.height())
                        .arg(cut.shown);
    }
    return problems;
}

} // namespace dorvela
