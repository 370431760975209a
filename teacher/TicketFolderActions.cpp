/*
 * Carries out the file operations on the ticket held in the editor's form, keeping that form, the
 * editor's open file name and the ticket folder in step. The state is the editor's own: fileName_
 * (empty when nothing is open), readOnly_, shipped_ and damaged_. New, imported and
 * renamed-by-saving tickets pass through saveUnder, which points the editor at the new name and
 * then calls save; save may change the name again, between a ticket file and its draft. An
 * operation that replaces the form settles unsaved edits first, and the status text is set last,
 * after the refreshes.
 */
#include "teacher/TicketFolderActions.h"

#include "teacher/TeacherLogging.h"
#include "teacher/TicketEditor.h"
#include "teacher/TicketFileCheck.h"
#include "teacher/TicketFiles.h"
#include "teacher/TicketModel.h"
#include "teacher/TicketName.h"
#include "teacher/TicketScreenChecks.h"

#include "quiz/TicketDatabaseChoice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUndoStack>

namespace dorvela {

// Only the reference is kept, so the editor must outlive this object.
TicketFolderActions::TicketFolderActions(TicketEditor& editor)
    : editor_(editor)
{
}

// Answers true at once when there are no edits, no open file, or the editor isn't visible, so no
// box comes up over a hidden tab. Discard only gives leave to go on: the edits stay in the form
// until the caller replaces its document. After Save the open file may have another name, since
// save can turn a draft into its ticket file or the reverse.
bool TicketFolderActions::confirmDiscard()
{
    if (!editor_.isModified() || !editor_.isVisible() || editor_.fileName_.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Question, tr("Дорвела — учителю"),
                    tr("Изменения билета %1 не сохранены. Сохранить их?").arg(editor_.fileName_),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &editor_);
    // File names go into the text, and plain text keeps one that looks like markup from being
    // rendered as such.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Save)->setText(tr("&Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("&Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    // Closing the box without choosing counts as Cancel, so the caller stops and the edits stay.
    default:
        return false;
    }
}

// Loads into a local document first, so the form changes only once the outcome is known. The
// editor's fields are set before the refreshes that follow them.
bool TicketFolderActions::openTicket(const QString& fileName)
{
    // The teacher stays with the ticket already open, so the list is filled again to match it.
    if (!confirmDiscard()) {
        editor_.refreshList();
        return false;
    }
    TicketDocument document;
    QString why;
    const bool shipped = editor_.files_->isShipped(fileName);
    if (!TicketFileCheck::load(editor_.files_->pathOf(fileName), editor_.password_, document, why)) {
        // A shipped file can't be deleted from here, so its failure is only reported and the
        // ticket opened before stays in the form. A teacher's own file goes to showDamaged, which
        // makes it the open one so that it can be removed.
        if (shipped) {
            editor_.setStatus(tr("Билет %1 не открывается: %2").arg(fileName, why));
            return false;
        }
        showDamaged(fileName, why);
        return false;
    }
    editor_.model_->setDocument(document);
    editor_.fileName_ = fileName;
    editor_.shipped_ = shipped;
    editor_.damaged_ = false;
    editor_.readOnly_ = shipped;
    editor_.screenChecks_->invalidate();
    editor_.setEditable(!editor_.readOnly_);
    editor_.refreshList();
    editor_.showTask(1);
    editor_.updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets opened" << fileName << (editor_.readOnly_ ? "read-only" : "editable");
    // The draft case comes first because a draft is expected to be unready and has its own
    // wording. The read-only case comes before the readiness test, so a shipped ticket gets the
    // hint about copying whatever its readiness.
    if (isDraftTicketFile(fileName)) {
        editor_.setStatus(tr("Черновик билета %1 открыт.").arg(ticketFileOfDraft(fileName)) + QLatin1Char('\n')
                          + editor_.files_->draftStatus(editor_.fileName_, document.readiness(editor_.appFolder_)));
    } else if (editor_.readOnly_) {
        editor_.setStatus(tr("Готовый билет открыт только для чтения: «Сделать копию» даёт свой."));
    } else if (const TicketReadiness readiness = document.readiness(editor_.appFolder_); !readiness.playable()) {
        // A file made before drafts were, or by hand.
        editor_.setStatus(tr("Билет %1 открыт.").arg(fileName) + QLatin1Char('\n')
                          + tr("Билет ещё не готов: %1. Викторина его не откроет.").arg(readiness.summary()));
    } else {
        editor_.setStatus(tr("Билет %1 открыт.").arg(fileName));
    }
    return true;
}

// A damaged teacher's ticket: the form is empty, the reason is said, and
// the file can be deleted.
void TicketFolderActions::showDamaged(const QString& fileName, const QString& why)
{
    // The flags work together: readOnly_ makes save and renameTicket refuse, damaged_ makes saveAs
    // refuse, and shipped_ left false lets deleteTicket through.
    editor_.model_->setDocument({});
    editor_.fileName_ = fileName;
    editor_.shipped_ = false;
    editor_.damaged_ = true;
    editor_.readOnly_ = true;
    editor_.setEditable(false);
    editor_.refreshList();
    editor_.showTask(1);
    editor_.updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets damaged" << fileName;
    editor_.setStatus(tr("Билет %1 не открывается: %2 Его можно удалить.").arg(fileName, why));
}

// The ticket file name typed (checked, the problem said in the status line)
// or, with nothing typed, asked for; nothing when it is refused or the
// teacher cancels.
std::optional<QString> TicketFolderActions::chosenName(const QString& typed, const QString& title,
                                                       const QString& suggestion, const QString& current)
{
    QString problem;
    const std::optional<QString> name =
        editor_.files_->chosenName(&editor_, typed, title, suggestion, current, problem);
    // A cancelled dialog leaves no problem text, and the status line then keeps what it said.
    if (!problem.isEmpty())
        editor_.setStatus(problem);
    return name;
}

// The ticket in the form saved as the teacher's ticket file name, which it
// is from then on; false, with nothing changed, when it cannot be.
bool TicketFolderActions::saveUnder(const QString& name)
{
    // The folder has to exist before the name is checked and the file written.
    if (QString error; !editor_.files_->makeFolder(error)) {
        editor_.setStatus(error);
        return false;
    }
    // A file that came meanwhile under that name or its draft's (or a link
    // there) is never written over.
    if (editor_.files_->isTaken(name, editor_.fileName_)) {
        editor_.setStatus(tr("Билет %1 уже есть в папке билетов: выберите другое имя.").arg(name));
        return false;
    }
    // isTaken above needed the old name; from here the fields describe the new file. They must
    // change before save runs, because save takes its target from fileName_ and refuses when
    // readOnly_ is set. The old values are kept for a failure.
    const QString before = editor_.fileName_;
    const bool wasReadOnly = editor_.readOnly_;
    const bool wasShipped = editor_.shipped_;
    editor_.fileName_ = name;
    editor_.readOnly_ = false;
    editor_.shipped_ = false;
    // fileName_ now holds a ticket file name, not the old draft's, so save doesn't remove the
    // draft the ticket came from. On success fileName_ may end as the draft of name: "B.dbs"
    // becomes "B.dbs.draft" for an unready ticket.
    if (!save()) {
        // The reason save gave is read before the fields go back and set again afterwards, so that
        // it is what the teacher reads.
        const QString why = editor_.status();
        editor_.fileName_ = before;
        editor_.readOnly_ = wasReadOnly;
        editor_.shipped_ = wasShipped;
        editor_.setStatus(why);
        return false;
    }
    // The form may have been locked for a shipped or damaged ticket. damaged_ isn't touched here:
    // newTicket and importTicket clear it themselves.
    editor_.setEditable(true);
    editor_.refreshList();
    return true;
}

// Unsaved edits are settled before the name is asked for, so cancelling there costs no typing.
bool TicketFolderActions::newTicket(const QString& typed)
{
    if (!confirmDiscard())
        return false;
    const std::optional<QString> picked = chosenName(typed, tr("Новый билет"), tr("Новый билет"));
    if (!picked)
        return false;
    const QString name = *picked;
    // save writes what the form holds, so the blank ticket must be in the form before saveUnder.
    // The former document is kept to be put back if saving fails.
    const TicketDocument kept = editor_.document();
    editor_.model_->setDocument(TicketDocument::blank());
    if (!saveUnder(name)) {
        const QString why = editor_.status();
        editor_.model_->setDocument(kept);
        editor_.setStatus(why);
        return false;
    }
    editor_.damaged_ = false;
    editor_.screenChecks_->invalidate();
    editor_.showTask(1);
    editor_.updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets new" << editor_.fileName_;
    editor_.setStatus(tr("Билет %1 создан. Пока в нём не заполнены все задания, он черновик: ученики его не видят.")
                          .arg(name));
    return true;
}

// Doesn't call confirmDiscard: the edits in the form go into the new file, and the old one keeps
// what was last saved. A damaged ticket is refused because its form is empty and would be saved as
// an empty ticket.
bool TicketFolderActions::saveAs(const QString& typed)
{
    if (editor_.fileName_.isEmpty() || editor_.damaged_)
        return false;
    // The suggestion is built from the ticket file's name even when a draft is open: "A.dbs.draft"
    // gives "A.dbs", then "A", then "A (копия)" before cleaning.
    const QString before = ticketFileOfDraft(editor_.fileName_);
    const std::optional<QString> picked = chosenName(
        typed, tr("Сохранить как"), TicketName::cleaned(QFileInfo(before).completeBaseName() + tr(" (копия)")));
    if (!picked)
        return false;
    const QString name = *picked;
    // The copy is the ticket as a save would leave it: the one in the form,
    // and beside it the file of the pair a save keeps (the ticket pupils
    // get beside a draft, or the draft beside a ticket).
    const TicketReadiness readiness = editor_.document().readiness(editor_.appFolder_);
    // Has to be worked out before saveUnder, which changes both fileName_ and shipped_. A shipped
    // ticket has no companion to take along.
    const QString companion =
        editor_.fileName_.isEmpty() || editor_.shipped_ ? QString() : editor_.files_->keptCompanion(editor_.fileName_, readiness.playable());
    const QString kept = editor_.fileName_;
    if (!saveUnder(name))
        return false;
    const QString written = editor_.fileName_;
    QString said = tr("Билет сохранён как %1; %2 остался прежним.").arg(written, kept);
    if (!companion.isEmpty()) {
        // The companion keeps its kind under the new name. With an unready "A.dbs.draft" open and
        // "B.dbs" chosen, the form is written to "B.dbs.draft" and a companion "A.dbs" is copied
        // to "B.dbs".
        const QString copied = isDraftTicketFile(companion) ? draftTicketFile(name) : name;
        // QFile::copy fails rather than overwrite an existing file. The paths are joined without a
        // separator, so folder() has to end with one.
        if (QFile::copy(editor_.files_->folder() + companion, editor_.files_->folder() + copied)) {
            editor_.refreshList();
            said += QLatin1Char(' ')
                    + (isDraftTicketFile(copied) ? tr("Его черновик скопирован как %1.").arg(copied)
                                                 : tr("Билет %1, который получают ученики, скопирован как %2.")
                                                       .arg(companion, copied));
        } else {
            // The form's ticket is already saved by now, so a failed companion copy is told but
            // doesn't make the whole operation fail.
            said += QLatin1Char(' ') + tr("Файл %1 не скопирован как %2.").arg(companion, copied);
        }
    }
    if (isDraftTicketFile(written))
        said += QLatin1Char('\n') + tr("Билет ещё не готов: %1.").arg(readiness.summary()) + QLatin1Char(' ')
                + tr("Он сохранён как черновик: ученики его не видят.");
    editor_.setStatus(said);
    return true;
}

// readOnly_ rules out both shipped and damaged tickets. The ticket file and its draft are renamed
// as a pair, whichever of them is open.
bool TicketFolderActions::renameTicket(const QString& typed)
{
    if (editor_.fileName_.isEmpty() || editor_.readOnly_)
        return false;
    // The ticket's name is its ticket file's, a draft's too.
    const QString before = ticketFileOfDraft(editor_.fileName_);
    const std::optional<QString> picked =
        chosenName(typed, tr("Переименовать билет"), QFileInfo(before).completeBaseName(), before);
    if (!picked)
        return false;
    const QString name = *picked;
    // An unchanged name counts as success and leaves any edits unsaved in the form.
    if (name == before)
        return true;
    // Edits are saved under the old name first; then the ticket file and
    // its draft move to the new name as they are, or neither does.
    if (editor_.isModified() && !save())
        return false;
    // Listed after the save above, which may have created a draft or replaced one by its ticket
    // file; an earlier list could miss a file or name one that is gone.
    const QStringList files = editor_.files_->filesOf(before);
    if (!editor_.files_->move(before, name, files)) {
        editor_.setStatus(tr("Билет %1 не переименован.").arg(before));
        return false;
    }
    // The open file stays the same kind: "A.dbs.draft" becomes "B.dbs.draft", and "A.dbs" becomes
    // "B.dbs". fileName_ is read again here because the save may have switched it.
    editor_.fileName_ = isDraftTicketFile(editor_.fileName_) ? draftTicketFile(name) : name;
    editor_.refreshList();
    qCDebug(lcTeacher).noquote() << "tickets renamed" << before << name;
    QString said = tr("Билет %1 теперь называется %2.").arg(before, name);
    // The TicketDatabase setting follows a ticket file moved (a draft
    // alone the quiz never opens).
    if (const QString followed = files.contains(before) ? editor_.files_->followRename(before, name) : QString();
        !followed.isEmpty())
        said += QLatin1Char(' ') + followed;
    editor_.setStatus(said);
    return true;
}

// Writes the form, unsaved edits included, under a free name without asking for one, then opens
// the result. Shipped tickets are accepted, which is how a teacher gets an editable version of
// one.
bool TicketFolderActions::makeCopy()
{
    if (editor_.fileName_.isEmpty())
        return false;
    if (QString error; !editor_.files_->makeFolder(error)) {
        editor_.setStatus(error);
        return false;
    }
    const QString name = TicketName::freeFileName(
        editor_.files_->folder(), QFileInfo(ticketFileOfDraft(editor_.fileName_)).completeBaseName() + tr("_копия"));
    QString error;
    QString written;
    if (!editor_.files_->write(editor_.document(), name, editor_.document().readiness(editor_.appFolder_), written, error)) {
        editor_.setStatus(tr("Копия %1 не записана: %2").arg(name, error));
        return false;
    }
    // The edits are in the copy now. Clearing the undo stack, which also leaves it clean, comes
    // before openTicket so that its confirmDiscard doesn't offer to save them to the original too.
    editor_.model_->undoStack()->clear();
    // The name actually written is opened, which is the draft's when the copy isn't ready.
    return openTicket(written);
}

// A ticket becomes one the quiz lists only once it is playable; until then
// it is saved as its draft, and a ticket file saved before stays as it was.
bool TicketFolderActions::save()
{
    if (editor_.fileName_.isEmpty() || editor_.readOnly_)
        return false;
    // Either kind of name may be open, so ticketFileOfDraft must hand a ticket file's name back
    // unchanged.
    const QString ticketFile = ticketFileOfDraft(editor_.fileName_);
    const TicketReadiness readiness = editor_.document().readiness(editor_.appFolder_);
    QString error;
    QString written;
    // Nothing in the editor changes until the write has succeeded. The finished draft is likewise
    // removed only afterwards, so a failed write leaves it in place.
    if (!editor_.files_->write(editor_.document(), ticketFile, readiness, written, error)) {
        editor_.setStatus(tr("Билет %1 не сохранён: %2").arg(ticketFile, error));
        return false;
    }
    // The draft finished is the ticket now.
    if (written != editor_.fileName_ && isDraftTicketFile(editor_.fileName_))
        editor_.files_->removeFinishedDraft(editor_.fileName_);
    // The open file follows what was written. A playable "A.dbs.draft" becomes "A.dbs"; an "A.dbs"
    // edited until it is unready becomes "A.dbs.draft", with the old "A.dbs" still on disk.
    editor_.fileName_ = written;
    editor_.model_->undoStack()->setClean();
    editor_.refreshList();
    qCDebug(lcTeacher).noquote() << "tickets saved" << editor_.fileName_;
    editor_.setStatus(readiness.playable() ? tr("Билет %1 сохранён.").arg(editor_.fileName_) : editor_.files_->draftStatus(editor_.fileName_, readiness));
    return true;
}

// Tests shipped_ rather than readOnly_, since a damaged ticket is read-only and must still be
// deletable. With ask false the files go without a question.
bool TicketFolderActions::deleteTicket(bool ask)
{
    if (editor_.fileName_.isEmpty() || editor_.shipped_)
        return false;
    // The ticket goes with its draft; a draft chosen alone goes alone, the
    // ticket pupils get staying.
    const QString ticketFile = ticketFileOfDraft(editor_.fileName_);
    const bool draftOnly = isDraftTicketFile(editor_.fileName_);
    QStringList files = draftOnly ? QStringList{editor_.fileName_} : editor_.files_->filesOf(ticketFile);
    if (files.isEmpty())
        files << editor_.fileName_; // gone meanwhile: said as not deleted
    const bool withDraft = !draftOnly && files.contains(draftTicketFile(ticketFile));
    // Left out for a draft chosen alone, because the quiz's setting names a ticket file and that
    // one stays.
    const QString opened = !draftOnly && editor_.files_->isQuizTicket(ticketFile)
                               ? QStringLiteral("\n\n") + tr("Его открывает викторина на этом компьютере "
                                                              "(настройка TicketDatabase).")
                               : QString();
    QString question;
    if (draftOnly) {
        question = tr("Удалить черновик билета %1 из папки билетов?").arg(ticketFile);
        if (QFileInfo(editor_.files_->folder() + ticketFile).isFile())
            question += QLatin1Char(' ') + tr("Билет %1, который получают ученики, останется.").arg(ticketFile);
    } else {
        question = withDraft ? tr("Удалить билет %1 и его черновик из папки билетов?").arg(ticketFile)
                             : tr("Удалить билет %1 из папки билетов?").arg(ticketFile);
    }
    if (ask) {
        QMessageBox box(QMessageBox::Question, tr("Дорвела — учителю"), question + opened,
                        QMessageBox::Yes | QMessageBox::No, &editor_);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() != QMessageBox::Yes)
            return false;
    }
    // remove returns the files that stayed. If that is as many as were asked for, nothing went and
    // the form is left alone. With a ticket and its draft, one left of two still counts as
    // deleted: the form is emptied and the remaining file is named in the status line.
    const QStringList kept = editor_.files_->remove(files);
    if (kept.size() == files.size()) {
        editor_.setStatus(tr("Билет %1 не удалён.").arg(editor_.fileName_));
        return false;
    }
    // Kept for the message, since the name is cleared next. From then on the empty fileName_ makes
    // the operations that need an open ticket refuse.
    const QString removed = editor_.fileName_;
    editor_.fileName_.clear();
    editor_.damaged_ = false;
    editor_.shipped_ = false;
    editor_.model_->setDocument({});
    editor_.setEditable(false);
    editor_.updateReadiness();
    editor_.refreshList();
    editor_.showTask(1);
    qCDebug(lcTeacher).noquote() << "tickets deleted" << files.join(QStringLiteral(", "));
    if (!kept.isEmpty())
        editor_.setStatus(tr("Билет %1 удалён, но файл %2 остался.").arg(ticketFile, kept.join(QStringLiteral(", "))));
    else if (draftOnly)
        editor_.setStatus(tr("Черновик билета %1 удалён.").arg(ticketFile));
    else
        editor_.setStatus(withDraft ? tr("Билет %1 и его черновик удалены.").arg(ticketFile)
                                    : tr("Билет %1 удалён.").arg(removed));
    return true;
}

// Prints the document in the form, so unsaved edits appear on paper without being saved.
void TicketFolderActions::printTicket()
{
    if (editor_.fileName_.isEmpty()) {
        editor_.setStatus(tr("Откройте билет, чтобы его напечатать."));
        return;
    }
    const QString title = QFileInfo(editor_.fileName_).completeBaseName();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The margins are left, top, right and bottom. They and the page size are set before the
    // dialog, which works on this same printer and lets the teacher change its settings.
    printer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, &editor_);
    dialog.setWindowTitle(tr("Печать билета %1").arg(title));
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_.setStatus(editor_.model_->document().worksheet(title, editor_.appFolder_).paint(printer)
                          ? tr("Билет %1 напечатан.").arg(editor_.fileName_)
                          : tr("Билет %1 не напечатан: принтер не отвечает.").arg(editor_.fileName_));
}

// Takes a copy into the ticket folder under a free name and leaves the source file as it is. An
// empty chosen means the file is asked for.
bool TicketFolderActions::importTicket(const QString& chosen)
{
    QString source = chosen;
    if (source.isEmpty()) {
        source = QFileDialog::getOpenFileName(&editor_, tr("Добавить билет из файла"), QString(),
                                              tr("Билеты (*.dbs);;Все файлы (*)"));
        if (source.isEmpty())
            return false;
    }
    // Comes after the file is chosen, so cancelling the file dialog neither saves nor drops any
    // edits.
    if (!confirmDiscard())
        return false;
    const QString shown = QFileInfo(source).fileName();
    auto refuse = [&](const QString& why) {
        qCDebug(lcTeacher).noquote() << "tickets import refused" << shown;
        editor_.setStatus(tr("Билет %1 не добавлен: %2").arg(shown, why));
        return false;
    };
    QString why;
    QStringList problems;
    // The file is read before the form or the folder is touched, so an unreadable one changes
    // nothing in either.
    const std::optional<TicketDocument> imported = editor_.files_->read(source, problems, why);
    if (!imported)
        return refuse(why);
    if (!editor_.files_->makeFolder(why)) {
        editor_.setStatus(why);
        return false;
    }
    // A free name is picked instead of asking, so importing the same file twice gives two tickets.
    const QString name =
        TicketName::freeFileName(editor_.files_->folder(), TicketName::cleaned(QFileInfo(source).completeBaseName()));
    // As in newTicket, the form must hold the ticket before saveUnder writes it, and gets its
    // former document back if that fails.
    const TicketDocument kept = editor_.document();
    editor_.model_->setDocument(*imported);
    if (!saveUnder(name)) {
        const QString said = editor_.status();
        editor_.model_->setDocument(kept);
        editor_.setStatus(said);
        return false;
    }
    editor_.damaged_ = false;
    editor_.screenChecks_->invalidate();
    editor_.showTask(1);
    editor_.updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets imported" << shown << "as" << editor_.fileName_;
    // One the quiz cannot play whole is added as a draft, and says why.
    QString said = isDraftTicketFile(editor_.fileName_)
                       ? tr("Билет %1 добавлен в папку билетов черновиком %2: ученики его не видят.")
                                 .arg(shown, editor_.fileName_)
                             + QLatin1Char(' ')
                             + tr("Билет ещё не готов: %1.").arg(editor_.document().readiness(editor_.appFolder_).summary())
                       : tr("Билет %1 добавлен в папку билетов как %2.").arg(shown, name);
    // Only the first problem is quoted, with the count of them: three give "(3)", the first text
    // and an ellipsis, while a single one has no ellipsis. The problem's text is put in by the
    // last arg call, so a "%1" inside it isn't replaced.
    if (!problems.isEmpty())
        said += QLatin1Char(' ') + tr("Что поправить (%1): %2").arg(problems.size()).arg(problems.constFirst())
                + (problems.size() > 1 ? QStringLiteral(" …") : QString());
    editor_.setStatus(said);
    return true;
}

} // namespace dorvela
