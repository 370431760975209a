/*
 * Turns the rows of a ticket table into task values and lists, as sentences, what is wrong with a
 * ticket. TasksOfTable fills the task list that CheckTicket takes; CheckTicket hands one task at a
 * time to CheckTask, which calls the checks of texts and pictures. Problems and notes collect in
 * lists that the helpers append to or return without a task number, and CheckTicket puts the
 * number in front. A problem in one task does not stop the others from being checked, so one run
 * reports on all the tasks it looks at.
 */
#include "TicketCheck.h"

#include "quiz/TicketPictureSizes.h"
#include "quiz/TicketText.h"
#include "toolkit/ElidedName.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString SizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Which of a tier's expected sizes a picture must have.
using TExpectedSize = QSize TTicketPictureSizes::*;

// Problems of the picture a task names, in the picture folder of every
// design resolution tier the quiz may choose: missing, not loading, or not
// of the size the ticket screen is laid out for in that tier. A file whose
// name differs only in case is read as the quiz reads it, with a note.
void CheckPicture(const QString& what, const QString& storedName, const QString& root, TExpectedSize expected,
                  QStringList& problems, QStringList& notes)
{
    const QString name = TrimBlanks(storedName);
    // Both tests of the name return at once, so no path is built from a name that is too long or
    // not bare. The length counts UTF-8 bytes, not characters, with 4 more for ".BPF": 130
    // Cyrillic letters make 260 + 4 = 264 bytes.
    if (PictureNameTooLong(name)) {
        problems << QStringLiteral("%1 \"%2\" is too long: %3 bytes with \".BPF\", a file name has at most %4")
                        .arg(what, ElidedName(name))
                        .arg(name.toUtf8().size() + 4)
                        .arg(MaxFileNameBytes);
        return;
    }
    if (!IsBarePictureName(name)) {
        problems << QStringLiteral("%1 \"%2\" is not a bare file name").arg(what, ElidedName(storedName));
        return;
    }
    const QString file = name + QStringLiteral(".BPF");
    // Each kind of fault gathers its folders over all tiers, so a picture missing in three of them
    // gives one problem that names three folders, not three problems.
    QStringList missing;
    QStringList failing;
    QStringList wrongSize;
    QStringList otherCase;
    for (const TLayoutTier& tier : LayoutTiers()) {
        const QString folder = QString::fromLatin1(tier.PictureFolder);
        // The quiz finds a picture whose name differs only in case.
        const QString path = FileInFolderIgnoringCase(root + folder, file);
        // The name as it stands on disk, compared with the one asked for. The isFile test below
        // keeps a path that leads to no file out of the notes.
        const QString found = QFileInfo(path).fileName();
        TPicture picture;
        if (found != file && QFileInfo(path).isFile())
            otherCase << QStringLiteral("%1 in %2").arg(found, folder);
        // The outcomes exclude each other: loading is tried only on a file that exists, and the
        // size is read only from a picture that loaded.
        if (!QFileInfo(path).isFile())
            missing << folder;
        else if (!LoadScrambledPicture(picture, path, PictureFormat::PictureKey))
            failing << folder;
        else {
            const QSize size(picture.Image.Width, picture.Image.Height);
            // The member pointer picks one of the tier's sizes, so the same loop serves question
            // pictures, pictures of the variants and overlays.
            const QSize want = TicketPictureSizes(tier).*expected;
            if (size != want)
                wrongSize << QStringLiteral("%1 in %2 (it should be %3)").arg(SizeText(size), folder, SizeText(want));
        }
    }
    if (!otherCase.isEmpty())
        notes << QStringLiteral("%1 %2 is found as %3: the quiz reads it, the names differ in case")
                     .arg(what, file, otherCase.join(QStringLiteral(", ")));
    if (!wrongSize.isEmpty())
        problems << QStringLiteral("%1 %2 is %3").arg(what, file, wrongSize.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        problems << QStringLiteral("%1 %2 is missing in %3").arg(what, file, missing.join(QStringLiteral(", ")));
    if (!failing.isEmpty())
        problems << QStringLiteral("%1 %2 does not load as a picture file in %3").arg(what, file, failing.join(QStringLiteral(", ")));
}

// A text longer than the quiz keeps (MaxTicketTextLength).
void CheckTextLength(const QString& what, const QString& text, QStringList& problems)
{
    // The number reported is the length without the blanks at the ends, so it can be smaller than
    // that of the stored text.
    if (TicketTextTooLong(text))
        problems << QStringLiteral("%1 has %2 characters; the quiz shows at most %3")
                        .arg(what)
                        .arg(TrimBlanks(text).size())
                        .arg(MaxTicketTextLength);
}

// A task has one of two shapes, told apart by VarGraph: when it is filled, the VarText fields name
// pictures; when it is blank, they are the answer texts themselves. The problems come back without
// the task's number.
QStringList CheckTask(const TTicketTask& t, const QString& root, QStringList& notes)
{
    QStringList problems;
    CheckTextLength(QStringLiteral("the question text"), t.QText, problems);
    CheckTextLength(QStringLiteral("the explanation"), t.Explanation, problems);
    if (TrimBlanks(t.QText).isEmpty())
        problems << QStringLiteral("the question text is empty");
    if (TrimBlanks(t.Graph).isEmpty())
        problems << QStringLiteral("no question picture (Graph is empty)");
    else
        CheckPicture(QStringLiteral("question picture"), t.Graph, root, &TTicketPictureSizes::Question, problems, notes);

    const int64_t right = t.RightAnswer;
    if (!TrimBlanks(t.VarGraph).isEmpty()) {
        CheckPicture(QStringLiteral("picture of the variants"), t.VarGraph, root, &TTicketPictureSizes::Variants,
                     problems, notes);
        // An empty VarText is allowed here and skipped. RightAnswer may be any of 1 to 5, however
        // many overlays are named.
        for (int n = 1; n <= 5; ++n) {
            if (!TrimBlanks(t.VarText[n - 1]).isEmpty())
                CheckPicture(QStringLiteral("picture of variant %1").arg(n), t.VarText[n - 1], root,
                             &TTicketPictureSizes::Overlay, problems, notes);
        }
        if (right < 1 || right > 5)
            problems << QStringLiteral("RightAnswer %1 is not one of the five graphic variants").arg(right);
        // Must return here: the rules below would measure and count the picture names as answer
        // texts.
        return problems;
    }

    // count is the number of filled variants; firstGap is the first empty variant not yet
    // reported, or 0 for none.
    int count = 0;
    int firstGap = 0;
    for (int n = 1; n <= 5; ++n)
        CheckTextLength(QStringLiteral("VarText_%1").arg(n), t.VarText[n - 1], problems);
    for (int n = 1; n <= 5; ++n) {
        if (TrimBlanks(t.VarText[n - 1]).isEmpty()) {
            if (!firstGap)
                firstGap = n;
        } else {
            ++count;
            // With only VarText_1 and VarText_4 filled, n = 2 sets firstGap to 2 and n = 4 reports
            // 2 against 4. The reset lets a later gap be reported too. Empty variants after the
            // last filled one report nothing.
            if (firstGap) {
                problems << QStringLiteral("VarText_%1 is empty but VarText_%2 is not: variants must follow "
                                           "each other from VarText_1")
                                .arg(firstGap)
                                .arg(n);
                firstGap = 0;
            }
        }
    }
    if (count < 2)
        problems << QStringLiteral("only %1 text variant(s); a task needs at least two").arg(count);
    // The limit is the number of filled variants, not the highest one filled: with VarText_1 and
    // VarText_3 filled, count is 2 and a RightAnswer of 3 is reported besides the gap.
    if (right < 1 || right > count)
        problems << QStringLiteral("RightAnswer %1 is not one of the task's %2 variants").arg(right).arg(count);
    return problems;
}

} // namespace

// Appends to tasks, one for each row, and sets error only when it returns false. The columns are
// checked before any row is read, so on failure tasks is left as it was.
bool TasksOfTable(const TTicketTable& table, QList<TTicketTask>& tasks, QString& error)
{
    for (const QString& column : TicketColumns()) {
        // cell below uses the column's index unchecked, so a required column that is absent (index
        // below 0) has to be caught here. Only the optional column passes, and it is looked up
        // again before it is read.
        if (table.ColumnIndex(column) < 0 && column != OptionalTicketColumn()) {
            error = QStringLiteral("the ticket table has no column %1").arg(column);
            return false;
        }
    }
    auto cell = [&](const QList<TTicketTable::TCell>& row, const QString& column) {
        return row.at(table.ColumnIndex(column));
    };
    for (const QList<TTicketTable::TCell>& row : table.Rows) {
        TTicketTask t;
        t.No = cell(row, QStringLiteral("No")).Integer;
        t.QText = cell(row, QStringLiteral("QText")).Text;
        t.Graph = cell(row, QStringLiteral("Graph")).Text;
        t.VarGraph = cell(row, QStringLiteral("VarGraph")).Text;
        for (int n = 1; n <= 5; ++n)
            t.VarText[n - 1] = cell(row, QStringLiteral("VarText_%1").arg(n)).Text;
        t.RightAnswer = cell(row, QStringLiteral("RightAnswer")).Integer;
        if (table.ColumnIndex(OptionalTicketColumn()) >= 0)
            t.Explanation = cell(row, OptionalTicketColumn()).Text;
        tasks << t;
    }
    return true;
}

QStringList CheckTicket(const QList<TTicketTask>& tasks, const QString& pictureRoot, QStringList* notes)
{
    QStringList taskNotes;
    QStringList problems;
    // CheckPicture joins root and folder as plain text, so the root must end with a slash.
    const QString root = QDir(pictureRoot).absolutePath() + QLatin1Char('/');
    // Too few tasks is one problem among others: those that are there are still checked below.
    if (tasks.size() < 10)
        problems << QStringLiteral("only %1 task(s); a ticket needs at least ten").arg(tasks.size());
    for (qsizetype i = 0; i < tasks.size() && i < 10; ++i) {
        const QString task = QStringLiteral("task %1 (No %2): ").arg(i + 1).arg(tasks.at(i).No);
        // CheckTask appends to this list, so without clearing it the notes of one task would be
        // repeated under the next.
        taskNotes.clear();
        for (const QString& p : CheckTask(tasks.at(i), root, taskNotes))
            problems << task + p;
        if (notes) {
            for (const QString& n : std::as_const(taskNotes))
                *notes << task + n;
        }
    }
    return problems;
}
