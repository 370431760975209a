// The tickets tab of the teacher's program on the offscreen platform: the
// list, copying a shipped ticket, editing through the named fields with
// undo, the checks beside the fields, pictures and saving.
#include "ModalAnswer.h"

#include "teacher/TeacherHelp.h"
#include "teacher/TeacherWindow.h"
#include "teacher/TicketEditor.h"

#include "results/TaskCatalog.h"

#include "quiz/TicketFile.h"
#include "quiz/TicketStore.h"
#include "settings/Settings.h"
#include "toolkit/Fonts.h"
#include "toolkit/ScreenLayout.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaProperty>
#include <QTabWidget>
#include <QMessageBox>
#include <QTimer>
#include <QMenuBar>
#include <QTextEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <gtest/gtest.h>

using namespace dorvela;
using Field = TaskField;

namespace {

// The path ends in a slash, so callers append a file name directly, as in builtAppFolder() +
// "Tickets2.dbs". With DORVELA_APP_DIR unset the result is just "/", so the tests on shipped
// tickets need the variable.
QString builtAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}

// Looks a widget up by the name a screen reader says, among the descendants of root but not root
// itself. The first match of type T is taken. ADD_FAILURE records the failure without ending the
// test, so null goes back to the caller.
template <class T>
T* named(QWidget& root, const QString& name)
{
    for (T* w : root.findChildren<T*>())
        if (w->accessibleName() == name)
            return w;
    ADD_FAILURE() << "no widget named " << name.toStdString();
    return nullptr;
}

// Types text into widget key by key, as a keyboard with any layout does.
void type(QWidget* widget, const QString& text)
{
    // The character travels as the event's text with Key_unknown, so Cyrillic needs no key code.
    // sendEvent delivers at once and takes no ownership: the widget has handled one character
    // before the next is built, and the events may live on the stack.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Matches the beginning of the text, so an action may be found though more text follows. The
// mnemonic's '&' is cut from a copy of the text; the action keeps its own.
QAction* actionOf(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text().remove('&').startsWith(text))
            return a;
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

// The texts of the task chooser's ten lines.
QStringList choices(QWidget& editor)
{
    QStringList texts;
    auto* chooser = named<QComboBox>(editor, "Задание");
    // With no chooser found the condition stops the loop before the first step, and an empty list
    // is returned.
    for (int i = 0; chooser && i < chooser->count(); ++i)
        texts << chooser->itemText(i);
    return texts;
}

// A picture file for a task, of one colour.
QString pictureFile(const QString& folder, const QString& name, QColor colour)
{
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = folder + "/" + name + ".png";
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // QString may not do. A second call with the same folder and name writes over the first file,
    // which the copying test uses.
    EXPECT_TRUE(image.save(file));
    return file;
}

// Googletest builds a new fixture for each test, so each gets its own temporary folder, removed
// with the fixture. Nothing here creates the tickets folder inside it: a test that puts a file
// there before the editor does must make the folder itself.
class TicketEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // A fatal failure in SetUp keeps the test's body from running, so no editor is measured
        // without the reading font.
        ASSERT_TRUE(installReadingFont(builtAppFolder()));
    }
    QString ticketFolder() const { return folder_.path() + "/tickets/"; }

    QTemporaryDir folder_;
};

// Follows one ticket through its whole life: opened read-only, copied into the teacher's folder,
// edited, undone and redone, saved, and read back from the disk by a separate document.
TEST_F(TicketEditorTest, AShippedTicketIsCopiedEditedWithUndoAndSaved)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    auto* list = named<QListWidget>(editor, "Билеты");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 1);
    // The teacher's folder holds nothing yet, so the first line is a shipped ticket, told from the
    // teacher's own by its italics and softer colour.
    EXPECT_EQ(list->item(0)->text(), "Tickets.dbs");
    EXPECT_TRUE(list->item(0)->font().italic());
    {
        // Softer than the teacher's own tickets, yet readable against the list.
        const auto luminance = [](const QColor& c) {
            // Turns an sRGB channel into linear light: a straight line up to 0.04045, a power
            // curve above it. The three weights add up to 1, so white gives 1 and black 0.
            const auto ch = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        };
        const double text = luminance(list->item(0)->foreground().color());
        const double ground = luminance(list->palette().color(QPalette::Base));
        // The contrast ratio of WCAG, lighter over darker, whichever of the two the text is. Black
        // on white gives 1.05 / 0.05 = 21; 4.5 is the least for ordinary text.
        EXPECT_GE((std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05), 4.5);
        // Without this line an ordinary text colour would pass too, its contrast being high
        // enough.
        EXPECT_NE(list->item(0)->foreground().color(), list->palette().color(QPalette::Text));
    }
    EXPECT_TRUE(list->item(0)->toolTip().contains("можно только читать"));

    ASSERT_TRUE(editor.openTicket("Tickets.dbs"));
    EXPECT_TRUE(editor.isReadOnly());
    // The form has one set of fields which it refills, so this pointer serves for the shipped
    // ticket, for its copy and for whichever task is shown.
    auto* question = named<QPlainTextEdit>(editor, "Вопрос");
    EXPECT_TRUE(question->isReadOnly());
    EXPECT_FALSE(named<QPushButton>(editor, "Сохранить")->isEnabled());
    const QString shippedQuestion = editor.document().tasks.at(0).question;
    EXPECT_EQ(question->toPlainText(), shippedQuestion);

    named<QPushButton>(editor, "Сделать копию")->click();
    // The copy is opened in place of the original: the suffix goes before the extension, and the
    // same form becomes editable.
    EXPECT_EQ(editor.openFile(), "Tickets_копия.dbs");
    EXPECT_FALSE(editor.isReadOnly());
    EXPECT_TRUE(QFile::exists(ticketFolder() + "Tickets_копия.dbs"));
    EXPECT_EQ(list->currentItem()->text(), "Tickets_копия.dbs");

    // Typing in the named field changes the task; undo and redo follow.
    question->setPlainText("Новый вопрос?");
    // QPlainTextEdit emits textChanged for setPlainText as for typing, so the new text reaches the
    // document without key events. A QLineEdit tells the two apart: setText emits no textEdited,
    // which the step on "Вариант 1" below relies on.
    EXPECT_EQ(editor.document().tasks.at(0).question, "Новый вопрос?");
    EXPECT_TRUE(editor.isModified());
    editor.undoStack()->undo();
    EXPECT_EQ(editor.document().tasks.at(0).question, shippedQuestion);
    EXPECT_EQ(question->toPlainText(), shippedQuestion);
    editor.undoStack()->redo();
    EXPECT_EQ(question->toPlainText(), "Новый вопрос?");

    // An edit of another task is undone on that task.
    editor.showTask(3);
    named<QLineEdit>(editor, "Вариант 1")->setText("x"); // setText is no typing: nothing changes
    // showTask() counts from 1 and the list from 0: task 3 is tasks.at(2).
    EXPECT_NE(editor.document().tasks.at(2).variants[0], "x");
    editor.edit(Field::Explanation, "Так.");
    editor.showTask(1);
    editor.undoStack()->undo();
    // The form stood on task 1 when the step was undone. These two lines hold only if undo brought
    // the form back to task 3, or if both tasks happened to have the same values.
    EXPECT_EQ(named<QSpinBox>(editor, "Правильный ответ")->value(), int(editor.document().tasks.at(2).rightAnswer));
    EXPECT_EQ(named<QPlainTextEdit>(editor, "Пояснение")->toPlainText(), editor.document().tasks.at(2).explanation);

    ASSERT_TRUE(editor.save());
    EXPECT_FALSE(editor.isModified());
    TicketDocument saved;
    QString error;
    // Loaded into a new document, so the comparison is with what is on the disk and not with what
    // the editor still holds in memory.
    ASSERT_TRUE(saved.load(ticketFolder() + "Tickets_копия.dbs", "kzrtpl", error)) << error.toStdString();
    EXPECT_EQ(saved.tasks.at(0).question, "Новый вопрос?");
    EXPECT_EQ(saved.tasks.size(), editor.document().tasks.size());
    TicketFile other;
    // The copy must be written under the key given to the editor: opening it with another one has
    // to fail.
    EXPECT_FALSE(other.open(ticketFolder() + "Tickets_копия.dbs", "другой"));
}

// A teacher's file may have blanks in its name: choosing its line opens it.
TEST_F(TicketEditorTest, ALineOfTheListOpensItsFileWhateverItsName)
{
    // QFile::copy makes no folders, so the path comes first. Both steps precede the editor, which
    // then lists the file without a call to refreshList().
    ASSERT_TRUE(QDir().mkpath(ticketFolder()));
    ASSERT_TRUE(QFile::copy(builtAppFolder() + "Tickets2.dbs", ticketFolder() + "Класс 5 А.dbs"));
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    auto* list = named<QListWidget>(editor, "Билеты");
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems("Класс 5 А.dbs", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Making the line current is what the arrow keys do in the list; no openTicket() is called, so
    // the opening comes from the change of line.
    list->setCurrentItem(found.first());
    EXPECT_FALSE(editor.isReadOnly());
    bool said = false;
    // The whole sentence is compared, so a name cut off at a blank, "Класс", would not pass.
    for (const QLabel* label : editor.findChildren<QLabel*>())
        said = said || label->text() == "Билет Класс 5 А.dbs открыт.";
    EXPECT_TRUE(said);
}

TEST_F(TicketEditorTest, ChecksShowBesideTheirFieldsAndPicturesAreCarried)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.newTicket("Новый_билет"));
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs.draft"); // ten empty tasks: a draft
    // checkOf() is read after checkNow() throughout this test, so that the answers belong to the
    // edits just made.
    editor.checkNow();
    EXPECT_EQ(editor.checkOf(Field::Question), "Вопрос не заполнен.");
    EXPECT_EQ(editor.checkOf(Field::Picture), "Нет картинки вопроса.");
    // A new task has 1 as its right answer, and its first variant is still empty, so the number
    // points at nothing.
    EXPECT_EQ(editor.checkOf(Field::RightAnswer), "Правильный ответ — не один из вариантов.");

    // Edits go to the task shown, here the first, and their values are text whatever the field:
    // the right answer is given as "2".
    editor.edit(Field::Question, "Что показывает регулировщик?");
    editor.edit(Field::Variant1, "Стоять");
    editor.edit(Field::Variant2, "Ехать прямо");
    // 22 characters taken eight times, less the trailing blank, make 175: too much for the room of
    // one variant on the smallest screen.
    editor.edit(Field::Variant3, QString("очень длинный вариант ").repeated(8).trimmed());
    editor.edit(Field::RightAnswer, "2");
    // The sentence has 63 characters with its blank; five of them make 315, cut to 290. The check
    // is about the room on the screen, and its message goes on to quote what can be seen there.
    editor.edit(Field::Explanation,
                QString("Регулировщик стоит к тебе грудью, и поэтому переходить нельзя. ").repeated(5).left(290));
    editor.checkNow();
    EXPECT_TRUE(editor.checkOf(Field::Question).isEmpty()) << editor.checkOf(Field::Question).toStdString();
    EXPECT_TRUE(editor.checkOf(Field::RightAnswer).isEmpty());
    EXPECT_TRUE(editor.checkOf(Field::Explanation).startsWith("Не помещается на экране 800 × 600: видно «"))
        << editor.checkOf(Field::Explanation).toStdString();
    EXPECT_TRUE(editor.checkOf(Field::Variant3).startsWith("Не помещается на экране 800 × 600"));
    // One picture after the answer for each of the three variants at most.
    editor.edit(Field::AnswerPictures, "R_1; R_2; ; R_4");
    editor.checkNow();
    // The places between the semicolons count, not the names: "R_1; R_2; ; R_4" has three names
    // but four places for three variants. "R_1; ; R_3" below has three places, the middle one
    // empty, and passes.
    EXPECT_EQ(editor.checkOf(Field::AnswerPictures), "Картинок после ответа больше, чем вариантов.");
    editor.edit(Field::AnswerPictures, "R_1; ; R_3");
    editor.checkNow();
    EXPECT_TRUE(editor.checkOf(Field::AnswerPictures).isEmpty());
    // The check is also the field's accessible description, so a screen reader can say it with the
    // field.
    EXPECT_EQ(named<QPlainTextEdit>(editor, "Пояснение")->accessibleDescription(), editor.checkOf(Field::Explanation));
    editor.edit(Field::Explanation, "Жезл поднят: всем стоять.");
    editor.edit(Field::Variant3, "Повернуть");
    editor.checkNow();
    EXPECT_TRUE(editor.checkOf(Field::Explanation).isEmpty());
    EXPECT_TRUE(editor.checkOf(Field::Variant3).isEmpty());

    // A question picture from a PNG: carried at every tier, shown in the preview.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    ASSERT_TRUE(image.save(folder_.path() + "/перекрёсток.png"));
    // The file's base name becomes the name of the picture in the ticket. At 300 by 200 it is not
    // 2:1, so the import must fit it and may not refuse it for its shape.
    ASSERT_TRUE(editor.importQuestionPicture(folder_.path() + "/перекрёсток.png"));
    EXPECT_EQ(editor.document().tasks.at(0).picture, "перекрёсток");
    // A failed import returns false and gives its reason in the status. The picture check is still
    // empty afterwards, so the picture imported before has stayed in place.
    EXPECT_FALSE(editor.importQuestionPicture(folder_.path() + "/нет.png"));
    EXPECT_TRUE(editor.status().contains("Картинка не подходит")) << editor.status().toStdString();
    editor.checkNow();
    EXPECT_TRUE(editor.checkOf(Field::Picture).isEmpty());
    const QImage shown = editor.previewImage();
    EXPECT_EQ(shown.size(), QSize(1280, 1024));
    // QImage compares pixels, so the second preview differs if anything drawn after the answer was
    // added to the first.
    named<QCheckBox>(editor, "После ответа")->setChecked(true);
    editor.checkNow();
    EXPECT_NE(editor.previewImage(), shown); // the feedback and the plate

    ASSERT_TRUE(editor.save());
    TicketFile file;
    // Nine of the ten tasks are still empty, so the save keeps the draft's name. The pictures are
    // then read through TicketFile, apart from the editor.
    ASSERT_TRUE(file.open(ticketFolder() + "Новый_билет.dbs.draft", "kzrtpl"));
    for (int tier = 0; tier < LayoutTierCount; ++tier) {
        const auto pictures = file.pictures(ticketPictureTier(tier));
        ASSERT_TRUE(pictures);
        EXPECT_FALSE(pictures->png("перекрёсток").isNull()) << tier;
    }
    // Closed here because the editor deletes this very file a few lines below.
    file.close();

    // Undoing the picture names the old one again; a deleted ticket leaves the list.
    editor.undoStack()->undo();
    // One undo reaches the picture, though the preview's box was ticked and the ticket saved
    // since: neither of them adds a step, and saving does not empty the stack.
    EXPECT_TRUE(editor.document().tasks.at(0).picture.isEmpty());
    EXPECT_TRUE(editor.deleteTicket(false));
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Новый_билет.dbs.draft"));
    // A draft's line starts with the ticket's name and goes on with more text, so the match by
    // beginning would find it as well as a finished ticket.
    EXPECT_TRUE(named<QListWidget>(editor, "Билеты")->findItems("Новый_билет.dbs", Qt::MatchStartsWith).isEmpty());
}

// A ticket the quiz cannot play whole is kept as a draft: saved, it is a
// draft the quiz does not take, and the status line and the list say what
// it lacks; complete, it is saved as the ticket file and the draft goes; an
// edit that leaves it unfinished again is a draft beside the ticket, which
// the pupils keep getting as it was.
TEST_F(TicketEditorTest, AnUnfinishedTicketIsADraftUntilTheQuizCanPlayIt)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    auto* list = named<QListWidget>(editor, "Билеты");
    ASSERT_TRUE(editor.newTicket("Новый_билет"));
    // edit() works on the task shown, so showTask() has to come first. No picture is given: a
    // ticket without pictures still counts as complete enough to be saved as a ticket file.
    const auto fill = [&editor](int from, int to) {
        for (int n = from; n <= to; ++n) {
            editor.showTask(n);
            editor.edit(Field::Question, QStringLiteral("Вопрос %1?").arg(n));
            editor.edit(Field::Variant1, "Стоять");
            editor.edit(Field::Variant2, "Идти");
            editor.edit(Field::RightAnswer, "2");
        }
    };
    // A new store for each question reads the folder as it is now, with nothing kept from an
    // earlier call. The folder must be set before its files are asked for.
    const auto quizTakes = [this](const QString& file) {
        TicketStore store;
        store.setTicketFolder(ticketFolder());
        return store.ticketFolderFiles().contains(file);
    };
    fill(1, 4);
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs.draft");
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Новый_билет.dbs"));
    EXPECT_FALSE(quizTakes("Новый_билет.dbs.draft"));
    // Neighbouring tasks are named as a range: 1 to 4 are filled, so 5 to 10 are listed as "5–10",
    // once for each thing they lack.
    const QString lacks = "Билет ещё не готов: в заданиях 5–10 нет вопроса; в заданиях 5–10 меньше двух вариантов ответа.";
    EXPECT_TRUE(editor.status().startsWith(lacks + " Он сохранён как черновик")) << editor.status().toStdString();
    ASSERT_NE(list->currentItem(), nullptr);
    // The line in the list has two rows of text: the ticket's name without ".draft", then the same
    // sentence as in the status.
    EXPECT_EQ(list->currentItem()->text(), "Новый_билет.dbs — черновик\n" + lacks);
    EXPECT_TRUE(list->currentItem()->toolTip().contains("Ученики его не видят")) << list->currentItem()->toolTip().toStdString();

    // Opened again, the draft says the same; so does an unfinished ticket
    // file made before drafts were.
    ASSERT_TRUE(QFile::copy(ticketFolder() + "Новый_билет.dbs.draft", ticketFolder() + "Старый.dbs"));
    // The file was copied behind the editor's back, so the list has to be read again.
    editor.refreshList();
    ASSERT_TRUE(editor.openTicket("Старый.dbs"));
    // The content is that of the draft, but the name is a ticket's, so the ending differs: it says
    // that the quiz will not open the file, not that it was kept as a draft.
    EXPECT_EQ(editor.status(), "Билет Старый.dbs открыт.\n" + lacks + " Викторина его не откроет.");
    // The extra ticket goes before the counts of lines below, and the draft is opened again so
    // that fill() goes on with it.
    ASSERT_TRUE(editor.deleteTicket(false));
    ASSERT_TRUE(editor.openTicket("Новый_билет.dbs.draft"));
    EXPECT_TRUE(editor.status().contains(lacks)) << editor.status().toStdString();

    fill(5, 10);
    ASSERT_TRUE(editor.save());
    // The save itself changes the name of the open file from draft to ticket, and the draft is
    // removed, so one line is left in the list.
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs");
    EXPECT_EQ(editor.status(), "Билет Новый_билет.dbs сохранён.");
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Новый_билет.dbs.draft"));
    EXPECT_EQ(list->currentItem()->text(), "Новый_билет.dbs");
    EXPECT_EQ(list->findItems("черновик", Qt::MatchContains).size(), 0);
    ASSERT_TRUE(quizTakes("Новый_билет.dbs"));
    QFile conf(folder_.path() + "/Dorvela.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nTicketDatabase=Новый_билет.dbs\n");
    // Closing writes out what QFile still buffers; Settings reads the file by its name right
    // after.
    conf.close();
    Settings settings(conf.fileName(), {});
    TicketStore store;
    store.setTicketFolder(ticketFolder());
    store.setPictureTier(0);
    // The folder and the picture tier are set before open(), which finds the ticket named in the
    // settings there.
    store.open(builtAppFolder(), settings);
    EXPECT_EQ(store.problem(), TicketStore::Problem::None) << store.problemMessage().toStdString();
    // The store's ticket counts its tasks from 1, unlike the document's list, so task(10) is the
    // last one.
    EXPECT_EQ(store.ticket().task(10).question, "Вопрос 10?");

    // Unfinished again: a draft beside the ticket, which stays as it was.
    editor.showTask(7);
    editor.edit(Field::Question, "");
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs.draft");
    EXPECT_TRUE(editor.status().endsWith("Ученики получают прежний билет Новый_билет.dbs.")) << editor.status().toStdString();
    // Both lines begin with the ticket's name: the finished ticket and the draft beside it.
    EXPECT_EQ(list->findItems("Новый_билет.dbs", Qt::MatchStartsWith).size(), 2);
    // Opened anew, the store reads the file again. Had the save written over the ticket, task 7
    // would have an empty question now.
    store.open(builtAppFolder(), settings);
    EXPECT_EQ(store.ticket().task(7).question, "Вопрос 7?");
}

// What each picture variant shows has its field in the form once the
// variants are a picture: typed there, undone and redone on its task, it is
// in the saved file as the quiz reads it.
TEST_F(TicketEditorTest, WhatAPictureVariantShowsIsTypedInTheFormAndSaved)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    // isVisible() is false for every widget of a window that is not shown, so without this the
    // check for the hidden field would prove nothing.
    editor.show();
    ASSERT_TRUE(editor.newTicket("Новый_билет"));
    auto* about = named<QLineEdit>(editor, "Что на картинке 2");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible()); // text variants say themselves what they are

    QImage strip(500, 160, QImage::Format_RGB32);
    strip.fill(QColor(30, 160, 90));
    ASSERT_TRUE(strip.save(folder_.path() + "/направления.png"));
    ASSERT_TRUE(editor.importVariantPictures({folder_.path() + "/направления.png"}));
    // The import ticks the box by itself, and with it the description fields appear.
    EXPECT_TRUE(named<QCheckBox>(editor, "Варианты картинкой")->isChecked());
    EXPECT_TRUE(about->isVisible());
    // Typed key by key because setText on a line edit does not count as an edit. The twelve
    // characters are merged into one step, which the single undo below shows.
    type(about, "только прямо");
    EXPECT_EQ(editor.document().tasks.at(0).variantDescriptions[1], "только прямо");
    EXPECT_TRUE(editor.isModified());

    editor.showTask(2);
    // The same field now serves task 2, which has no description; text left over from task 1 would
    // be seen here.
    EXPECT_TRUE(about->text().isEmpty());
    editor.undoStack()->undo(); // the typing is one step, undone on task 1
    EXPECT_TRUE(editor.document().tasks.at(0).variantDescriptions[1].isEmpty());
    EXPECT_EQ(named<QComboBox>(editor, "Задание")->currentIndex(), 0);
    EXPECT_TRUE(about->text().isEmpty());
    editor.undoStack()->redo();
    EXPECT_EQ(about->text(), "только прямо");

    ASSERT_TRUE(editor.save());
    TicketFile file;
    ASSERT_TRUE(file.open(ticketFolder() + "Новый_билет.dbs.draft", "kzrtpl"));
    // Read with the query and the conversion for tickets instead of TicketDocument, so the test
    // covers the columns themselves.
    const std::optional<TicketTable> table = file.query(ticketQueryLines());
    ASSERT_TRUE(table);
    const QList<Task> tasks = tasksOfTicketTable(*table);
    ASSERT_EQ(tasks.size(), 10);
    EXPECT_EQ(tasks[0].variantPicture, "направления");
    EXPECT_EQ(tasks[0].variantDescriptions[1], "только прямо");
    // The neighbours are checked too: the text has to be in the second place of the first task and
    // not spill into another variant or task.
    EXPECT_TRUE(tasks[0].variantDescriptions[0].isEmpty());
    EXPECT_TRUE(tasks[1].variantDescriptions[1].isEmpty());
}

// Closing the window with unsaved edits asks whether to save them, in
// Russian: "Отмена" keeps the window open, "Не сохранять" closes it and
// leaves the file as it was, "Сохранить" saves and closes.
TEST_F(TicketEditorTest, ClosingWithUnsavedEditsOffersToSave)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool closes;
        bool saved;
    };
    for (const Case& c : {Case{QMessageBox::Cancel, false, false}, Case{QMessageBox::Discard, true, false},
                          Case{QMessageBox::Save, true, true}}) {
        QMainWindow window;
        // setCentralWidget gives the editor to the window, which deletes it at the end of each
        // round.
        auto* editor = new TicketEditor(builtAppFolder(), ticketFolder(), "kzrtpl");
        window.setCentralWidget(editor);
        window.show();
        // The rounds share one folder, so the button's number in the name gives each its own file.
        const QString name = QString("Закрытие %1").arg(int(c.answer));
        ASSERT_TRUE(editor->newTicket(name));
        editor->edit(Field::Question, "Вопрос?");
        int asked = 0;
        QStringList buttons;
        // Set up before close(), which does not return until the box is answered. The names are
        // gathered before the click, since the click ends the box.
        answerNext<QMessageBox>(
            [&](QMessageBox* box) {
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text().remove('&');
                box->button(c.answer)->click();
            },
            &asked);
        EXPECT_EQ(window.close(), c.closes) << c.answer;
        EXPECT_EQ(asked, 1);
        // The order of a message box's buttons depends on the platform's style; sorted, they
        // compare the same everywhere.
        buttons.sort();
        EXPECT_EQ(buttons.join(", ").toStdString(), "Не сохранять, Отмена, Сохранить");
        TicketDocument saved;
        QString error;
        // newTicket() has already written the draft, so there is a file to load even when the
        // edits were thrown away; its question is then still empty.
        ASSERT_TRUE(saved.load(ticketFolder() + name + ".dbs.draft", "kzrtpl", error)); // unfinished: a draft
        EXPECT_EQ(saved.tasks.at(0).question == "Вопрос?", c.saved) << c.answer;
        if (!c.closes) {
            // After "Отмена" the edits are still there. Once saved, the second close() finds
            // nothing to ask about, and the count stays at 1.
            ASSERT_TRUE(editor->save());
            EXPECT_TRUE(window.close());
            EXPECT_EQ(asked, 1);
        }
    }
}

// A task copied (with its picture) into another task and into another
// ticket, moved up and down, cleared: each one step of the undo stack, the
// form following the task.
TEST_F(TicketEditorTest, TasksAreCopiedMovedAndClearedEachOneStepToUndo)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.newTicket("Первый билет"));
    editor.edit(Field::Question, "Кто регулирует?");
    ASSERT_TRUE(editor.importQuestionPicture(pictureFile(folder_.path(), "перекрёсток", Qt::red)));
    QMenu* edit = editor.editMenu();
    // Nothing has been copied yet, so pasting is disabled; the copy enables it at once.
    EXPECT_FALSE(actionOf(edit, "Вставить задание")->isEnabled());
    actionOf(edit, "Копировать задание")->trigger();
    EXPECT_TRUE(actionOf(edit, "Вставить задание")->isEnabled());
    editor.showTask(3);
    actionOf(edit, "Вставить задание")->trigger();
    EXPECT_EQ(editor.document().tasks.at(2).question, "Кто регулирует?");
    EXPECT_EQ(editor.document().tasks.at(2).picture, "перекрёсток");
    // The number belongs to the place and not to the task: what is copied from task 1 becomes
    // number 3 here.
    EXPECT_EQ(editor.document().tasks.at(2).no, 3);
    EXPECT_EQ(editor.document().pictures.size(), 1); // the same picture, once
    EXPECT_EQ(named<QPlainTextEdit>(editor, "Вопрос")->toPlainText(), "Кто регулирует?");
    editor.undoStack()->undo();
    EXPECT_TRUE(editor.document().tasks.at(2).question.isEmpty());
    // Saved so that the first ticket has no edits pending when the next one is made. The copied
    // task outlives the change of ticket.
    ASSERT_TRUE(editor.save());

    // Into another ticket, whose picture of that name is another one.
    ASSERT_TRUE(editor.newTicket("Второй билет"));
    ASSERT_TRUE(editor.importQuestionPicture(pictureFile(folder_.path(), "перекрёсток", Qt::blue)));
    editor.showTask(2);
    // The blue picture has by now overwritten the red one's file on the disk. The paste must bring
    // the red one as it was carried by the first ticket, and give it a free name, "перекрёсток_2",
    // because the second ticket has its own "перекрёсток".
    ASSERT_TRUE(editor.pasteTask());
    EXPECT_EQ(editor.document().tasks.at(1).question, "Кто регулирует?");
    EXPECT_EQ(editor.document().tasks.at(1).picture, "перекрёсток_2");
    EXPECT_EQ(editor.document().tasks.at(0).picture, "перекрёсток");
    ASSERT_TRUE(editor.save());
    TicketFile file;
    ASSERT_TRUE(file.open(ticketFolder() + "Второй билет.dbs.draft", "kzrtpl"));
    const auto carried = file.pictures(ticketPictureTier(0));
    ASSERT_TRUE(carried);
    EXPECT_FALSE(carried->png("перекрёсток_2").isNull());
    // Two names for the same bytes would pass the check above; this one shows that the red and the
    // blue picture are both there.
    EXPECT_NE(carried->png("перекрёсток_2"), carried->png("перекрёсток"));
    file.close();

    // Up and down: the task moves, the form goes with it, the places keep their numbers.
    auto* chooser = named<QComboBox>(editor, "Задание");
    actionOf(edit, "Задание выше")->trigger();
    EXPECT_EQ(editor.document().tasks.at(0).question, "Кто регулирует?");
    // The two tasks changed places, and each took its picture's name along: the one with the blue
    // picture is now second.
    EXPECT_EQ(editor.document().tasks.at(1).picture, "перекрёсток");
    EXPECT_EQ(editor.document().tasks.at(0).no, 1);
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_FALSE(actionOf(edit, "Задание выше")->isEnabled());
    // The first task has nowhere to go: the call refuses by itself, as the disabled action does in
    // the menu.
    EXPECT_FALSE(editor.moveTask(-1));
    actionOf(edit, "Задание ниже")->trigger();
    EXPECT_EQ(editor.document().tasks.at(1).question, "Кто регулирует?");
    EXPECT_EQ(chooser->currentIndex(), 1);
    editor.undoStack()->undo();
    EXPECT_EQ(editor.document().tasks.at(0).question, "Кто регулирует?");
    EXPECT_EQ(chooser->currentIndex(), 0); // shown where it was before the step
    editor.showTask(10);
    EXPECT_FALSE(actionOf(edit, "Задание ниже")->isEnabled());

    editor.showTask(1);
    actionOf(edit, "Очистить задание")->trigger();
    EXPECT_TRUE(editor.document().tasks.at(0).question.isEmpty());
    EXPECT_TRUE(editor.document().tasks.at(0).picture.isEmpty());
    EXPECT_EQ(editor.document().tasks.at(0).no, 1);
    EXPECT_TRUE(named<QPlainTextEdit>(editor, "Вопрос")->toPlainText().isEmpty());
    // The undo action is the first in the menu and its text names the step, here with the number
    // of the task cleared.
    EXPECT_EQ(edit->actions().front()->text().remove('&'), "Отменить: Очистка задания 1");
    editor.undoStack()->undo();
    EXPECT_EQ(editor.document().tasks.at(0).question, "Кто регулирует?");

    // A shipped ticket's task may be copied, but nothing is pasted into it.
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(editor.openTicket("Tickets.dbs"));
    EXPECT_TRUE(actionOf(edit, "Копировать задание")->isEnabled());
    EXPECT_FALSE(actionOf(edit, "Вставить задание")->isEnabled());
    EXPECT_FALSE(actionOf(edit, "Очистить задание")->isEnabled());
    // The copied task is still held, so it is the read-only ticket that forbids pasting, in the
    // menu and in the call alike.
    EXPECT_FALSE(editor.pasteTask());
}

// The chooser marks each task ready, not ready or faulty, as the checks
// below the fields find it.
TEST_F(TicketEditorTest, TheTaskChooserMarksEachTask)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    EXPECT_EQ(choices(editor).front(), "Задание 1"); // no ticket: no marks
    ASSERT_TRUE(editor.newTicket("Отметки"));
    EXPECT_EQ(choices(editor).front(), "Задание 1 — не готово");
    // The picture goes to task 1, which is why its case below lists none; the others refer to the
    // carried picture by its name.
    ASSERT_TRUE(editor.importQuestionPicture(pictureFile(folder_.path(), "вопрос", Qt::red)));
    struct Case {
        int task;
        QList<std::pair<Field, QString>> values;
        QString mark;
    };
    // What is still lacking gives "не готово": no picture in 2, one variant in 3, an answer
    // pointing at an empty variant in 6. What is filled in wrongly gives "есть ошибки": a gap
    // between variants in 4, a question of 310 characters in 5, a variant too long for the screen
    // in 7.
    const QList<Case> cases{
        {1, {{Field::Question, "Стоять?"}, {Field::Variant1, "Да"}, {Field::Variant2, "Нет"}}, "готово"},
        {2, {{Field::Question, "Стоять?"}, {Field::Variant1, "Да"}, {Field::Variant2, "Нет"}}, "не готово"},
        {3, {{Field::Question, "Стоять?"}, {Field::Picture, "вопрос"}, {Field::Variant1, "Да"}}, "не готово"},
        {4,
         {{Field::Question, "Стоять?"}, {Field::Picture, "вопрос"}, {Field::Variant1, "Да"}, {Field::Variant3, "Нет"}},
         "есть ошибки"},
        {5,
         {{Field::Question, QString(310, QChar(u'в'))}, {Field::Picture, "вопрос"}, {Field::Variant1, "Да"},
          {Field::Variant2, "Нет"}},
         "есть ошибки"},
        {6,
         {{Field::Question, "Стоять?"}, {Field::Picture, "вопрос"}, {Field::Variant1, "Да"}, {Field::Variant2, "Нет"},
          {Field::RightAnswer, "3"}},
         "не готово"},
        {7,
         {{Field::Question, "Стоять?"}, {Field::Picture, "вопрос"},
          {Field::Variant1, QString("очень длинный вариант ").repeated(8).trimmed()}, {Field::Variant2, "Нет"}},
         "есть ошибки"},
    };
    for (const Case& c : cases) {
        editor.showTask(c.task);
        for (const auto& [field, value] : c.values)
            editor.edit(field, value);
    }
    editor.checkNow(); // the screen's checks too
    const QStringList marks = choices(editor);
    for (const Case& c : cases)
        EXPECT_EQ(marks.at(c.task - 1), QString("Задание %1 — %2").arg(c.task).arg(c.mark)) << c.task;
    // The mark is in the accessible text as well, so it is heard and not just seen.
    EXPECT_EQ(named<QComboBox>(editor, "Задание")->itemData(0, Qt::AccessibleTextRole).toString(),
              "Задание 1 — готово");
    // An edit marks its task at once.
    editor.showTask(1);
    editor.edit(Field::Question, "");
    EXPECT_EQ(choices(editor).front(), "Задание 1 — не готово");
}

// Ctrl+Z and Ctrl+Shift+Z in a field undo and redo the ticket's steps, not
// the field's own typing; the Правка menu names the step.
TEST_F(TicketEditorTest, UndoInAFieldIsTheTickets)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.resize(1100, 800);
    editor.show();
    // A widget gets the keyboard focus only in an active window, and setFocus() below depends on
    // it.
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(editor.newTicket("Отмена"));
    editor.edit(Field::Variant1, "Стоять");
    editor.edit(Field::Variant2, "Идти");
    QMenu* edit = editor.editMenu();
    // before and after are the field's value as text, the form in which taskColumn() gives it, so
    // one comparison does for texts and for the number.
    struct Case {
        QString control;
        std::function<void(QWidget*)> change;
        Field field;
        QString before;
        QString after;
    };
    const QList<Case> cases{
        {"Вопрос", [](QWidget* w) { type(w, "Кто?"); }, Field::Question, "", "Кто?"},
        {"Вариант 1", [](QWidget* w) { type(w, "!"); }, Field::Variant1, "Стоять", "Стоять!"},
        {"Правильный ответ", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); }, Field::RightAnswer, "1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        // Looked up as a plain QWidget because the three controls are of different classes.
        QWidget* control = named<QWidget>(editor, c.control);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        // Puts the caret at the end and drops any selection, so that "!" is added after "Стоять"
        // and does not replace it.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->end(false);
        c.change(control);
        ASSERT_EQ(taskColumn(c.field).value(editor.document().tasks.at(0)), c.after);
        EXPECT_TRUE(edit->actions().front()->text().remove('&').startsWith("Отменить: "));
        // count() includes undone steps, so an undo leaves it alone. If the field undid its own
        // typing, that would reach the ticket as one more edit and the count could grow.
        const int steps = editor.undoStack()->count();
        QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(taskColumn(c.field).value(editor.document().tasks.at(0)), c.before);
        EXPECT_EQ(editor.undoStack()->count(), steps); // undone, no new step
        EXPECT_TRUE(editor.undoStack()->canRedo());
        QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(taskColumn(c.field).value(editor.document().tasks.at(0)), c.after);
    }
    // The last case ended with a redo, so its step is on top again. Triggering the undo from the
    // menu moves the same name to the redo action, second in the menu.
    EXPECT_EQ(edit->actions().front()->text().remove('&'), "Отменить: Правильный ответ, задание 1");
    EXPECT_EQ(edit->actions().front()->shortcut(), QKeySequence(QKeySequence::Undo));
    edit->actions().front()->trigger();
    EXPECT_EQ(edit->actions().at(1)->text().remove('&'), "Повторить: Правильный ответ, задание 1");
}

// The checks below a field keep their room: a check that comes and goes as
// the teacher types moves nothing below it.
TEST_F(TicketEditorTest, TheChecksBelowTheFieldsMoveNothing)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.resize(1100, 800);
    editor.show();
    ASSERT_TRUE(editor.newTicket("Проверки"));
    ASSERT_TRUE(editor.importQuestionPicture(pictureFile(folder_.path(), "вопрос", Qt::red)));
    editor.edit(Field::Question, "Стоять?");
    editor.edit(Field::Variant1, "Да");
    editor.edit(Field::Variant2, "Нет");
    editor.checkNow();
    QWidget* below = named<QWidget>(editor, "Вариант 1");
    // Layouts are redone when events are processed, so the place is read after that; without it an
    // old position could be returned and a shift go unseen. It is measured in the editor's own
    // coordinates.
    auto placeOf = [&] {
        QApplication::processEvents();
        return below->mapTo(&editor, QPoint(0, 0)).y();
    };
    const int place = placeOf();
    ASSERT_TRUE(editor.checkOf(Field::Question).isEmpty());
    // Short questions alternate with a very long one and an empty one, so the check is filled and
    // emptied in turn, and every place is compared with the one measured at the start.
    for (const QString& question : {QString(301, QChar(u'в')), QString("Стоять?"), QString(), QString("Идти?")}) {
        editor.edit(Field::Question, question);
        editor.checkNow();
        EXPECT_EQ(placeOf(), place) << editor.checkOf(Field::Question).toStdString();
    }
}

// Every column the form names has its row, what the pictures show in words
// (VarDescr_1..5 for picture variants, GraphDescr for every task) included.
TEST_F(TicketEditorTest, EveryLabelledColumnHasItsRow)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.resize(1100, 800);
    editor.show();
    ASSERT_TRUE(editor.newTicket("Строки"));
    QImage strip(500, 160, QImage::Format_RGB32);
    strip.fill(Qt::green);
    ASSERT_TRUE(strip.save(folder_.path() + "/полоса.png"));
    // The description fields show once the variants are a picture, and the loop below wants its
    // rows visible.
    ASSERT_TRUE(editor.importVariantPictures({folder_.path() + "/полоса.png"}));
    // Goes through the table of columns itself, so a labelled column added later is tested without
    // a change here. Columns without a label have no row to look for, and those of the picture
    // kind are passed over.
    for (const TaskColumn& column : taskColumns()) {
        if (!column.label || column.kind == TaskColumn::Kind::Picture)
            continue;
        // The accessible name is the translated label without its mnemonic, so the same
        // translation context has to be used here.
        const QString name = QCoreApplication::translate("TaskColumn", column.label).remove('&');
        SCOPED_TRACE(name.toStdString());
        QWidget* control = named<QWidget>(editor, name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        // The text contains the column's own name, so a row wired to another column would show the
        // wrong one. Columns that are not text get a number.
        editor.edit(column.field, column.isText() ? QString("про %1").arg(column.columnName()) : QString("2"));
        // The user property is the one a Qt widget declares as its main value, so a single line
        // reads line edits, text fields and spin boxes.
        EXPECT_EQ(control->metaObject()->userProperty().read(control).toString(),
                  column.isText() ? QString("про %1").arg(column.columnName()) : QString("2"));
    }
    EXPECT_NE(named<QWidget>(editor, "Что на картинке вопроса"), nullptr);
    EXPECT_NE(named<QWidget>(editor, "Что на картинке 5"), nullptr);
}

// The form's rows never lie over each other, nor is one squeezed: at the
// sizes of the smallest screens every field and its label are seen whole,
// from 1024x768 up without scrolling sideways.
TEST_F(TicketEditorTest, TheFormsRowsNeverOverlap)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.openTicket("Tickets2.dbs"));
    auto* scroll = editor.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* form = scroll->widget();
    editor.resize(1100, 800);
    editor.show();
    QApplication::processEvents();
    for (const QSize size : {QSize(1000, 640), QSize(780, 520), QSize(1340, 660)}) {
        editor.resize(size);
        // Laying out one widget may post requests for another, so a single pass need not be enough
        // after a resize.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QList<std::pair<QString, QRect>> placed;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // Widgets named as checks are not counted as controls. Labels are taken in by the next
            // condition whatever their name, and rows hidden for the ticket shown are left out.
            const bool control = !w->accessibleName().isEmpty() && !w->accessibleName().endsWith(": проверка");
            if (w->isVisibleTo(form) && (control || qobject_cast<QLabel*>(w)))
                placed.append({w->accessibleName().isEmpty() ? qobject_cast<QLabel*>(w)->text() : w->accessibleName(),
                               QRect(w->mapTo(form, QPoint(0, 0)), w->size())});
        }
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w->isVisibleTo(form) && !w->accessibleName().isEmpty() && !w->accessibleName().endsWith(": проверка")) {
                // A height below the minimum size hint means that the layout squeezed the field,
                // which the test for overlaps alone would not notice.
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << size.width() << ": " << w->accessibleName().toStdString();
                if (size.width() >= 1000) { // the screens from 1024x768: nothing scrolls sideways
                    // The right edge is compared in the form's coordinates with the visible width.
                    // At 780 this is not asked: there the form may scroll sideways.
                    EXPECT_LE(w->mapTo(form, QPoint(w->width(), 0)).x(), scroll->viewport()->width())
                        << size.width() << ": " << w->accessibleName().toStdString();
                }
            }
        }
        // Starting j after i compares each pair once. Rectangles that merely touch do not
        // intersect: a row of height 20 at y 0 ends at 19, and the next may start at 20.
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                    << size.width() << ": " << placed[i].first.toStdString() << " over "
                    << placed[j].first.toStdString();
    }
}

// The window, its tickets tab included, fits a 1024x768 screen with room
// for a window manager's frame.
TEST_F(TicketEditorTest, TheWindowFitsTheSmallestScreen)
{
    QTemporaryDir results;
    TeacherWindow window(TaskCatalog(builtAppFolder(), "kzrtpl"), results.path());
    auto* editor = new TicketEditor(builtAppFolder(), ticketFolder(), "kzrtpl");
    addHelpMenu(window);
    window.addTickets(editor);
    window.parts()->setCurrentWidget(editor);
    ASSERT_TRUE(editor->openTicket("Tickets.dbs"));
    // The smallest size the layouts allow, so it covers the content of the tabs and not just the
    // size the window opens with. The limits come to 1008 by 720.
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width(), 1024 - 16) << least.width();
    EXPECT_LE(least.height(), 768 - 48) << least.height();
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        if (menu->isVisible())
            menus << menu->text().remove('&');
    // The help menu was added first and still stands last, so the tickets' menus are put in before
    // it.
    EXPECT_EQ(menus.join(", ").toStdString(), "Билет, Правка, Справка");
    window.parts()->setCurrentIndex(0);
    menus.clear();
    for (QAction* menu : window.menuBar()->actions())
        if (menu->isVisible())
            menus << menu->text().remove('&');
    // On another tab the tickets' menus are hidden, not removed, hence the test of isVisible()
    // when the names are gathered.
    EXPECT_EQ(menus.join(", ").toStdString(), "Справка");
}

// Every control a teacher reaches with the keyboard has a name.
TEST_F(TicketEditorTest, EveryControlHasAnAccessibleName)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    for (QWidget* w : editor.findChildren<QWidget*>()) {
        // Takes what Tab can reach, hidden fields included. Scroll areas, bare QWidget containers
        // and Qt's inner helpers, whose object names start with "qt_", are not controls of the
        // form. The class name is compared whole, so classes derived from QWidget still count.
        const bool control = (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QScrollArea*>(w)
                             && w->metaObject()->className() != QByteArray("QWidget") && !w->objectName().startsWith("qt_");
        if (control) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

// F1 opens the teachers' guide, built into the program.
TEST(TeacherHelp, F1ShowsTheGuide)
{
    QMainWindow window;
    addHelpMenu(window);
    // The path assumes that the help menu is the first in this window and the guide the first
    // action in it; the window here has no other menus.
    QAction* guide = window.menuBar()->actions().front()->menu()->actions().front();
    EXPECT_EQ(guide->shortcut(), QKeySequence(QKeySequence::HelpContents));
    guide->trigger();
    // Found by object name below the window, so the guide must be a descendant of the window it
    // was opened from, though it may be a window of its own.
    QTextEdit* text = window.findChild<QTextEdit*>("teachersGuide");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->accessibleName(), "Руководство учителя");
    EXPECT_TRUE(text->toPlainText().startsWith("Дорвела: руководство учителя")) << text->toPlainText().left(80).toStdString();
    // A phrase other than the title, so a guide that loaded nothing but its heading would fail.
    EXPECT_TRUE(text->toPlainText().contains("PRAGMA key"));
}

} // namespace
