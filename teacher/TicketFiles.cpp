/*
 * Does the file work behind the tickets tab: it lists the shipped tickets and the teacher's own,
 * and names, writes, moves, removes and imports them. A ticket in the teacher's folder can be two
 * files, the ticket and a draft beside it, so the methods turn one name into the other before they
 * touch the disk. Whether the ticket is playable decides which of the two a save writes. The
 * caller keeps track of the open file and passes its name in; what is remembered here between
 * calls is the text shown for a draft.
 */
#include "teacher/TicketFiles.h"

#include "teacher/TeacherLogging.h"
#include "teacher/TicketFileCheck.h"
#include "teacher/TicketName.h"

#include "tickets/TicketCheck.h"

#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketStore.h"
#include "settings/Settings.h"
#include "toolkit/ScreenLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QInputDialog>
#include <QListWidget>
#include <QTemporaryFile>

#include <cmath>

namespace dorvela {

namespace {

// Relative luminance as WCAG defines it: the sRGB channels are made linear, then weighted. The
// weights add up to 1, so black gives 0 and white 1.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The text colour moved towards the list's ground as far as a contrast of
// 4.5:1 with that ground allows.
QColor softerText(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    const double ground = luminance(base);
    QColor chosen = text;
    // Moves in steps of 5% and keeps the last mix that still passes. For black text on white, 45%
    // gives a contrast of about 4.8 and is kept, while 50% gives about 4.0 and ends the loop. If
    // the first step already fails, the text colour is returned unchanged.
    for (int step = 1; step <= 10; ++step) {
        const double t = step / 20.0; // at most half way
        const QColor mixed = QColor::fromRgbF(text.redF() + (base.redF() - text.redF()) * t,
                                              text.greenF() + (base.greenF() - text.greenF()) * t,
                                              text.blueF() + (base.blueF() - text.blueF()) * t);
        const double l = luminance(mixed);
        // The lighter of the two goes on top, so the ratio works for dark lists as well as light
        // ones.
        if ((std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05) < 4.5)
            break;
        chosen = mixed;
    }
    return chosen;
}

} // namespace

TicketFiles::TicketFiles(const QString& appFolder, const QString& ticketFolder, const QString& password)
    : appFolder_(appFolder)
    , ticketFolder_(ticketFolder)
    , password_(password)
{
}

// A shipped name leads to the application folder as long as the file is there; otherwise the name
// is taken to be in the ticket folder, whether or not such a file exists. Folder and name are
// simply joined, so both folder strings must end with a separator.
QString TicketFiles::pathOf(const QString& fileName) const
{
    return shippedTicketFiles().contains(fileName) && QFileInfo(appFolder_ + fileName).isFile()
               ? appFolder_ + fileName
               : ticketFolder_ + fileName;
}

// The prefix shows which folder pathOf() chose. The name is tested too, because with a ticket
// folder inside the application folder the prefix would fit the teacher's files as well.
bool TicketFiles::isShipped(const QString& fileName) const
{
    return pathOf(fileName).startsWith(appFolder_) && shippedTicketFiles().contains(fileName);
}

// mkpath() creates missing parent folders and also succeeds when the folder already exists, so
// this can be called before any write.
bool TicketFiles::makeFolder(QString& error) const
{
    if (QDir().mkpath(ticketFolder_))
        return true;
    error = tr("Папку билетов %1 нельзя создать.").arg(ticketFolder_);
    return false;
}

void TicketFiles::fillList(QListWidget* list, const QString& current)
{
    // Clearing the list and choosing a row would otherwise signal a change of selection with each
    // refresh. A caller that wants the chosen ticket opened must do that itself.
    const QSignalBlocker block(list);
    list->clear();
    // Each line keeps its file's name: a teacher's file name may have blanks.
    auto add = [list](const QString& name, bool shipped) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, name);
        if (shipped) {
            // Shown in italics and softer than the teacher's own, still
            // readable (4.5:1 against the list); what that means is in its
            // tooltip.
            const QString why = tr("Готовый билет программы: его можно только читать. "
                                   "Чтобы изменить его, нажмите «Сделать копию».");
            item->setToolTip(why);
            item->setData(Qt::AccessibleDescriptionRole, why);
            QFont font = list->font();
            font.setItalic(true);
            item->setFont(font);
            item->setForeground(softerText(list->palette()));
        }
    };
    for (const QString& name : shippedTicketFiles()) {
        if (QFileInfo(appFolder_ + name).isFile())
            add(name, true);
    }
    TicketStore store;
    store.setTicketFolder(ticketFolder_);
    // A file here with a shipped name is left out: while the shipped one exists, pathOf() would
    // lead that line to the application folder instead.
    for (const QString& name : store.ticketFolderFiles()) {
        if (!shippedTicketFiles().contains(name))
            add(name, false);
    }
    // A draft says on its line that it is one and what it lacks; the quiz
    // does not see it.
    const QStringList drafts = QDir(ticketFolder_).entryList({QStringLiteral("*.dbs.draft")}, QDir::Files, QDir::Name);
    for (const QString& name : drafts) {
        // The pattern just narrows the listing; isDraftTicketFile() decides whether the name
        // counts as a draft.
        if (!isDraftTicketFile(name))
            continue;
        const QString shortfall = draftShortfall(name);
        auto* item = new QListWidgetItem(tr("%1 — черновик").arg(ticketFileOfDraft(name)) + QLatin1Char('\n') + shortfall,
                                         list);
        item->setData(Qt::UserRole, name);
        const QString why = shortfall + QLatin1Char(' ') + tr("Ученики его не видят, пока билет не готов.");
        item->setToolTip(why);
        item->setData(Qt::AccessibleDescriptionRole, why);
    }
    // Compared by the stored file name, since a draft's visible text also holds a label and its
    // shortfall. When current is no longer listed, no row is chosen here.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toString() == current)
            list->setCurrentRow(i);
    }
}

std::optional<QString> TicketFiles::chosenName(QWidget* parent, const QString& typed, const QString& title,
                                               const QString& suggestion, const QString& current,
                                               QString& problem) const
{
    // A name given by the caller gets one try and no dialog: nullopt then comes with the reason in
    // problem. In the dialog below a refusal is shown to the teacher instead, so nullopt there
    // means cancelled and problem is left alone.
    if (!typed.isEmpty()) {
        const QString name = TicketName::fileNameOf(typed, ticketFolder_, problem, current);
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    }
    // Asked until it is a name (TicketName) or the teacher cancels.
    QString label = tr("Имя билета:");
    QString asked = suggestion;
    for (;;) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setTextValue(asked);
        dialog.setOkButtonText(tr("ОК"));
        dialog.setCancelButtonText(tr("Отмена"));
        dialog.setAccessibleName(title);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // What was typed is kept for the next round, so the teacher corrects the name instead of
        // typing it again; the reason for the refusal goes above the prompt.
        asked = dialog.textValue();
        QString refused;
        const QString name = TicketName::fileNameOf(asked, ticketFolder_, refused, current);
        if (!name.isEmpty())
            return name;
        label = refused + QLatin1Char('\n') + tr("Имя билета:");
    }
}

// Takes the name of the ticket file, not of the draft, and returns those of the pair that exist,
// the ticket file first. A link whose target is gone counts too, though exists() says no for it,
// so that it is moved or removed with the rest.
QStringList TicketFiles::filesOf(const QString& ticketFile) const
{
    QStringList files;
    for (const QString& name : {ticketFile, draftTicketFile(ticketFile)}) {
        const QFileInfo info(ticketFolder_ + name);
        if (info.exists() || info.isSymLink())
            files << name;
    }
    return files;
}

// Names the file of the pair that a save will leave standing, or nothing. With the ticket file
// open and playable that is an older draft; with an unfinished ticket it is the ticket file; with
// a draft open that has become playable there is none.
QString TicketFiles::keptCompanion(const QString& openFile, bool playable) const
{
    const QString ticketFile = ticketFileOfDraft(openFile);
    // A playable ticket is written over its ticket file, and a draft that
    // is open goes then; an unfinished one is written over its draft.
    const QString other =
        playable ? (isDraftTicketFile(openFile) ? QString() : draftTicketFile(ticketFile)) : ticketFile;
    return !other.isEmpty() && QFileInfo(ticketFolder_ + other).isFile() ? other : QString();
}

bool TicketFiles::isTaken(const QString& name, const QString& openFile) const
{
    // Both names of the pair are looked at, so a new ticket cannot settle beside someone else's
    // draft. The open ticket's own pair is not a clash, and a dangling link counts as taken.
    const QFileInfo there(ticketFolder_ + name);
    const QFileInfo draftThere(ticketFolder_ + draftTicketFile(name));
    return ticketFileOfDraft(name) != ticketFileOfDraft(openFile)
           && (there.exists() || there.isSymLink() || draftThere.exists() || draftThere.isSymLink());
}

// An unfinished ticket goes to the draft name, so the ticket file the quiz opens is not
// overwritten with it. written is set on success alone and tells the caller which name is now the
// open file. The other file of the pair is not touched here.
bool TicketFiles::write(const TicketDocument& document, const QString& ticketFile, const TicketReadiness& readiness,
                        QString& written, QString& error) const
{
    const QString file = readiness.playable() ? ticketFile : draftTicketFile(ticketFile);
    if (!document.save(ticketFolder_ + file, password_, error))
        return false;
    written = file;
    return true;
}

// A failure is logged and not returned; the draft then stays in the folder and fillList() will
// show it again.
void TicketFiles::removeFinishedDraft(const QString& openFile) const
{
    if (!QFile::remove(ticketFolder_ + openFile))
        qCWarning(lcTeacher).noquote() << "the draft" << openFile << "is not removed";
}

QString TicketFiles::draftStatus(const QString& openFile, const TicketReadiness& readiness) const
{
    const QString ticketFile = ticketFileOfDraft(openFile);
    QString text = tr("Билет ещё не готов: %1.").arg(readiness.summary()) + QLatin1Char(' ')
                   + tr("Он сохранён как черновик: ученики его не видят.");
    // An earlier ticket file is still what the pupils get, so the teacher is told that the changes
    // have not reached them.
    if (QFileInfo(ticketFolder_ + ticketFile).isFile())
        text += QLatin1Char(' ') + tr("Ученики получают прежний билет %1.").arg(ticketFile);
    return text;
}

QString TicketFiles::draftShortfall(const QString& draftFile)
{
    const QFileInfo info(ticketFolder_ + draftFile);
    // operator[] makes an empty entry for a draft not seen before. The text is reused while both
    // time and size of the file are unchanged, so refreshing the list does not open and check each
    // encrypted draft again. A failed load is remembered in the same way.
    DraftRead& read = draftReads_[draftFile];
    if (read.modified == info.lastModified() && read.size == info.size())
        return read.shortfall;
    read.modified = info.lastModified();
    read.size = info.size();
    TicketDocument draft;
    QString error;
    if (!draft.load(info.filePath(), password_, error))
        read.shortfall = tr("Черновик не открывается: %1").arg(error);
    else if (const TicketReadiness readiness = draft.readiness(appFolder_); !readiness.playable())
        read.shortfall = tr("Билет ещё не готов: %1.").arg(readiness.summary());
    else
        read.shortfall = tr("Билет готов: сохраните его, и ученики его увидят.");
    return read.shortfall;
}

// Renames the files of a pair together or reports failure. files should come from filesOf(before);
// an empty list counts as failure, since nothing was moved.
bool TicketFiles::move(const QString& before, const QString& name, const QStringList& files) const
{
    // For a change of letter case alone, such as a.dbs to A.dbs, a file system that ignores case
    // would find the ticket itself under the new name, so the check for an existing file is
    // skipped.
    const bool sameFile = name.compare(before, Qt::CaseInsensitive) == 0;
    QStringList moved;
    QString failed;
    for (const QString& from : files) {
        const QString to = isDraftTicketFile(from) ? draftTicketFile(name) : name;
        // A file that came meanwhile under the new name (or a link there)
        // is never written over.
        const QFileInfo there(ticketFolder_ + to);
        if ((!sameFile && (there.exists() || there.isSymLink()))
            || !QFile::rename(ticketFolder_ + from, ticketFolder_ + to)) {
            failed = from;
            break;
        }
        moved << from;
    }
    if (!failed.isEmpty() || files.isEmpty()) {
        // The files already renamed go back to their old names, so that a ticket and its draft do
        // not end up under different ones.
        for (const QString& from : std::as_const(moved))
            QFile::rename(ticketFolder_ + (isDraftTicketFile(from) ? draftTicketFile(name) : name), ticketFolder_ + from);
        return false;
    }
    return true;
}

// Without settings, or with no ticket set, the answer is no. Blanks around the stored name are
// ignored.
bool TicketFiles::isQuizTicket(const QString& ticketFile) const
{
    const std::optional<QString> chosen = settings_ ? settings_->ticketDatabase() : std::nullopt;
    return chosen && chosen->trimmed() == ticketFile;
}

QString TicketFiles::followRename(const QString& before, const QString& name) const
{
    // The quiz on this computer opens the ticket file by its name: the
    // setting follows it.
    if (!isQuizTicket(before))
        return {};
    // settings_ needs no check of its own here: isQuizTicket() is true only when it is set. Either
    // sentence is for the teacher to read, while the empty string above means there is nothing to
    // tell.
    return settings_->setTicketDatabase(name)
               ? tr("Викторина на этом компьютере открывает его под новым именем (TicketDatabase=%1); "
                    "на других компьютерах класса поменяйте TicketDatabase сами.")
                     .arg(name)
               : tr("Настройку TicketDatabase, которая называет старое имя, программа поменять не может: "
                    "поменяйте её сами.");
}

// Goes on after a failure and returns the files that are still there, so an empty list means
// success. The remembered draft text goes with its file, so a later draft of that name starts
// afresh.
QStringList TicketFiles::remove(const QStringList& files)
{
    QStringList kept;
    for (const QString& file : files) {
        if (!QFile::remove(ticketFolder_ + file))
            kept << file;
        else
            draftReads_.remove(file);
    }
    return kept;
}

// Everything is read from the temporary copy, so a change to the source meanwhile has no effect on
// what was checked. A refusal gives nullopt with why; faults in a ticket that does load go into
// problems and do not stop it.
std::optional<TicketDocument> TicketFiles::read(const QString& source, QStringList& problems, QString& why) const
{
    const std::unique_ptr<QTemporaryFile> copy = TicketFileCheck::copyOf(source, why);
    if (!copy)
        return std::nullopt;
    TicketDocument imported;
    if (!TicketFileCheck::load(copy->fileName(), password_, imported, why))
        return std::nullopt;
    // A ticket of fewer tasks gets the rest empty, for the teacher to fill.
    while (imported.tasks.size() < Ticket::TaskCount) {
        Task empty;
        // Numbering goes on from the last task: a ticket ending with number 7 gets 8, 9 and 10. An
        // empty ticket starts at 1.
        empty.no = imported.tasks.isEmpty() ? 1 : imported.tasks.constLast().no + 1;
        empty.rightAnswer = 1;
        imported.tasks << empty;
    }
    // A picture holds one PNG per tier, while the check wants one set of named pictures per tier,
    // so the data is turned round here. The check can then find the pictures the ticket brings
    // with it, not just those of the application folder.
    std::array<TicketPictures, LayoutTierCount> carried;
    for (int tier = 0; tier < LayoutTierCount; ++tier) {
        for (const CarriedPicture& picture : std::as_const(imported.pictures))
            carried[size_t(tier)].insert(picture.name, picture.png[size_t(tier)]);
    }
    problems = checkTicket(imported.tasks, appFolder_, nullptr, &carried);
    return imported;
}

} // namespace dorvela
