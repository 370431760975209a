// The tickets tab of the teacher's program on the offscreen platform: the
// list, copying a shipped ticket, editing through the named fields with
// undo, the checks beside the fields, pictures and saving.
#include "teacher/TeacherHelp.h"
#include "teacher/TicketEditor.h"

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
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace dorvela;
using Field = TaskField;

namespace {

QString builtAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}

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
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class TicketEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(installReadingFont(builtAppFolder()));
    }
    QString ticketFolder() const { return folder_.path() + "/tickets/"; }

    QTemporaryDir folder_;
};

TEST_F(TicketEditorTest, AShippedTicketIsCopiedEditedWithUndoAndSaved)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    auto* list = named<QListWidget>(editor, "Билеты");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Tickets.dbs");
    EXPECT_TRUE(list->item(0)->font().italic());
    EXPECT_TRUE(list->item(0)->toolTip().contains("можно только читать"));

    ASSERT_TRUE(editor.openTicket("Tickets.dbs"));
    EXPECT_TRUE(editor.isReadOnly());
    auto* question = named<QPlainTextEdit>(editor, "Вопрос");
    EXPECT_TRUE(question->isReadOnly());
    EXPECT_FALSE(named<QPushButton>(editor, "Сохранить")->isEnabled());
    const QString shippedQuestion = editor.document().tasks.at(0).question;
    EXPECT_EQ(question->toPlainText(), shippedQuestion);

    named<QPushButton>(editor, "Сделать копию")->click();
    EXPECT_EQ(editor.openFile(), "Tickets_копия.dbs");
    EXPECT_FALSE(editor.isReadOnly());
    EXPECT_TRUE(QFile::exists(ticketFolder() + "Tickets_копия.dbs"));
    EXPECT_EQ(list->currentItem()->text(), "Tickets_копия.dbs");

    // Typing in the named field changes the task; undo and redo follow.
    question->setPlainText("Новый вопрос?");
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
    EXPECT_NE(editor.document().tasks.at(2).variants[0], "x");
    editor.edit(Field::Explanation, "Так.");
    editor.showTask(1);
    editor.undoStack()->undo();
    EXPECT_EQ(named<QSpinBox>(editor, "Правильный ответ")->value(), int(editor.document().tasks.at(2).rightAnswer));
    EXPECT_EQ(named<QPlainTextEdit>(editor, "Пояснение")->toPlainText(), editor.document().tasks.at(2).explanation);

    ASSERT_TRUE(editor.save());
    EXPECT_FALSE(editor.isModified());
    TicketDocument saved;
    QString error;
    ASSERT_TRUE(saved.load(ticketFolder() + "Tickets_копия.dbs", "kzrtpl", error)) << error.toStdString();
    EXPECT_EQ(saved.tasks.at(0).question, "Новый вопрос?");
    EXPECT_EQ(saved.tasks.size(), editor.document().tasks.size());
    TicketFile other;
    EXPECT_FALSE(other.open(ticketFolder() + "Tickets_копия.dbs", "другой"));
}

// A teacher's file may have blanks in its name: choosing its line opens it.
TEST_F(TicketEditorTest, ALineOfTheListOpensItsFileWhateverItsName)
{
    ASSERT_TRUE(QDir().mkpath(ticketFolder()));
    ASSERT_TRUE(QFile::copy(builtAppFolder() + "Tickets2.dbs", ticketFolder() + "Класс 5 А.dbs"));
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    auto* list = named<QListWidget>(editor, "Билеты");
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems("Класс 5 А.dbs", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    EXPECT_FALSE(editor.isReadOnly());
    bool said = false;
    for (const QLabel* label : editor.findChildren<QLabel*>())
        said = said || label->text() == "Билет Класс 5 А.dbs открыт.";
    EXPECT_TRUE(said);
}

TEST_F(TicketEditorTest, ChecksShowBesideTheirFieldsAndPicturesAreCarried)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.newTicket());
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs.draft"); // ten empty tasks: a draft
    editor.checkNow();
    EXPECT_EQ(editor.checkOf(Field::Question), "Вопрос не заполнен.");
    EXPECT_EQ(editor.checkOf(Field::Picture), "Нет картинки вопроса.");
    EXPECT_EQ(editor.checkOf(Field::RightAnswer), "Правильный ответ — не один из вариантов.");

    editor.edit(Field::Question, "Что показывает регулировщик?");
    editor.edit(Field::Variant1, "Стоять");
    editor.edit(Field::Variant2, "Ехать прямо");
    editor.edit(Field::Variant3, QString("очень длинный вариант ").repeated(8).trimmed());
    editor.edit(Field::RightAnswer, "2");
    editor.edit(Field::Explanation,
                QString("Регулировщик стоит к тебе грудью, и поэтому переходить нельзя. ").repeated(5).left(290));
    editor.checkNow();
    EXPECT_TRUE(editor.checkOf(Field::Question).isEmpty()) << editor.checkOf(Field::Question).toStdString();
    EXPECT_TRUE(editor.checkOf(Field::RightAnswer).isEmpty());
    EXPECT_TRUE(editor.checkOf(Field::Explanation).startsWith("Не помещается на экране 800 × 600: видно «"))
        << editor.checkOf(Field::Explanation).toStdString();
    EXPECT_TRUE(editor.checkOf(Field::Variant3).startsWith("Не помещается на экране 800 × 600"));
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
    ASSERT_TRUE(editor.importQuestionPicture(folder_.path() + "/перекрёсток.png"));
    EXPECT_EQ(editor.document().tasks.at(0).picture, "перекрёсток");
    EXPECT_FALSE(editor.importQuestionPicture(folder_.path() + "/нет.png"));
    EXPECT_TRUE(editor.status().contains("Картинка не подходит")) << editor.status().toStdString();
    editor.checkNow();
    EXPECT_TRUE(editor.checkOf(Field::Picture).isEmpty());
    const QImage shown = editor.previewImage();
    EXPECT_EQ(shown.size(), QSize(1280, 1024));
    named<QCheckBox>(editor, "После ответа")->setChecked(true);
    editor.checkNow();
    EXPECT_NE(editor.previewImage(), shown); // the feedback and the plate

    ASSERT_TRUE(editor.save());
    TicketFile file;
    ASSERT_TRUE(file.open(ticketFolder() + "Новый_билет.dbs.draft", "kzrtpl"));
    for (int tier = 0; tier < LayoutTierCount; ++tier) {
        const auto pictures = file.pictures(ticketPictureTier(tier));
        ASSERT_TRUE(pictures);
        EXPECT_FALSE(pictures->png("перекрёсток").isNull()) << tier;
    }
    file.close();

    // Undoing the picture names the old one again; a deleted ticket leaves the list.
    editor.undoStack()->undo();
    EXPECT_TRUE(editor.document().tasks.at(0).picture.isEmpty());
    EXPECT_TRUE(editor.deleteTicket(false));
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Новый_билет.dbs.draft"));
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
    ASSERT_TRUE(editor.newTicket());
    const auto fill = [&editor](int from, int to) {
        for (int n = from; n <= to; ++n) {
            editor.showTask(n);
            editor.edit(Field::Question, QStringLiteral("Вопрос %1?").arg(n));
            editor.edit(Field::Variant1, "Стоять");
            editor.edit(Field::Variant2, "Идти");
            editor.edit(Field::RightAnswer, "2");
        }
    };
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
    const QString lacks = "Билет ещё не готов: в заданиях 5–10 нет вопроса; в заданиях 5–10 меньше двух вариантов ответа.";
    EXPECT_TRUE(editor.status().startsWith(lacks + " Он сохранён как черновик")) << editor.status().toStdString();
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "Новый_билет.dbs — черновик\n" + lacks);
    EXPECT_TRUE(list->currentItem()->toolTip().contains("Ученики его не видят")) << list->currentItem()->toolTip().toStdString();

    // Opened again, the draft says the same; so does an unfinished ticket
    // file made before drafts were.
    ASSERT_TRUE(QFile::copy(ticketFolder() + "Новый_билет.dbs.draft", ticketFolder() + "Старый.dbs"));
    editor.refreshList();
    ASSERT_TRUE(editor.openTicket("Старый.dbs"));
    EXPECT_EQ(editor.status(), "Билет Старый.dbs открыт.\n" + lacks + " Викторина его не откроет.");
    ASSERT_TRUE(editor.deleteTicket(false));
    ASSERT_TRUE(editor.openTicket("Новый_билет.dbs.draft"));
    EXPECT_TRUE(editor.status().contains(lacks)) << editor.status().toStdString();

    fill(5, 10);
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs");
    EXPECT_EQ(editor.status(), "Билет Новый_билет.dbs сохранён.");
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Новый_билет.dbs.draft"));
    EXPECT_EQ(list->currentItem()->text(), "Новый_билет.dbs");
    EXPECT_EQ(list->findItems("черновик", Qt::MatchContains).size(), 0);
    ASSERT_TRUE(quizTakes("Новый_билет.dbs"));
    QFile conf(folder_.path() + "/Dorvela.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nTicketDatabase=Новый_билет.dbs\n");
    conf.close();
    Settings settings(conf.fileName(), {});
    TicketStore store;
    store.setTicketFolder(ticketFolder());
    store.setPictureTier(0);
    store.open(builtAppFolder(), settings);
    EXPECT_EQ(store.problem(), TicketStore::Problem::None) << store.problemMessage().toStdString();
    EXPECT_EQ(store.ticket().task(10).question, "Вопрос 10?");

    // Unfinished again: a draft beside the ticket, which stays as it was.
    editor.showTask(7);
    editor.edit(Field::Question, "");
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs.draft");
    EXPECT_TRUE(editor.status().endsWith("Ученики получают прежний билет Новый_билет.dbs.")) << editor.status().toStdString();
    EXPECT_EQ(list->findItems("Новый_билет.dbs", Qt::MatchStartsWith).size(), 2);
    store.open(builtAppFolder(), settings);
    EXPECT_EQ(store.ticket().task(7).question, "Вопрос 7?");
}

// What each picture variant shows has its field in the form once the
// variants are a picture: typed there, undone and redone on its task, it is
// in the saved file as the quiz reads it.
TEST_F(TicketEditorTest, WhatAPictureVariantShowsIsTypedInTheFormAndSaved)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.show();
    ASSERT_TRUE(editor.newTicket());
    auto* about = named<QLineEdit>(editor, "Что на картинке 2");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible()); // text variants say themselves what they are

    QImage strip(500, 160, QImage::Format_RGB32);
    strip.fill(QColor(30, 160, 90));
    ASSERT_TRUE(strip.save(folder_.path() + "/направления.png"));
    ASSERT_TRUE(editor.importVariantPictures({folder_.path() + "/направления.png"}));
    EXPECT_TRUE(named<QCheckBox>(editor, "Варианты картинкой")->isChecked());
    EXPECT_TRUE(about->isVisible());
    type(about, "только прямо");
    EXPECT_EQ(editor.document().tasks.at(0).variantDescriptions[1], "только прямо");
    EXPECT_TRUE(editor.isModified());

    editor.showTask(2);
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
    const std::optional<TicketTable> table = file.query(ticketQueryLines());
    ASSERT_TRUE(table);
    const QList<Task> tasks = tasksOfTicketTable(*table);
    ASSERT_EQ(tasks.size(), 10);
    EXPECT_EQ(tasks[0].variantPicture, "направления");
    EXPECT_EQ(tasks[0].variantDescriptions[1], "только прямо");
    EXPECT_TRUE(tasks[0].variantDescriptions[0].isEmpty());
    EXPECT_TRUE(tasks[1].variantDescriptions[1].isEmpty());
}

// Closing the window with unsaved edits asks; "No" keeps it open.
TEST_F(TicketEditorTest, ClosingWithUnsavedEditsAsks)
{
    QMainWindow window;
    auto* editor = new TicketEditor(builtAppFolder(), ticketFolder(), "kzrtpl");
    window.setCentralWidget(editor);
    window.show();
    ASSERT_TRUE(editor->newTicket());
    editor->edit(Field::Question, "Вопрос?");
    int asked = 0;
    auto answer = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&asked, button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ++asked;
                    box->button(button)->click();
                }
        });
    };
    answer(QMessageBox::No);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 1);
}

// Every control a teacher reaches with the keyboard has a name.
TEST_F(TicketEditorTest, EveryControlHasAnAccessibleName)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    for (QWidget* w : editor.findChildren<QWidget*>()) {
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
    QAction* guide = window.menuBar()->actions().front()->menu()->actions().front();
    EXPECT_EQ(guide->shortcut(), QKeySequence(QKeySequence::HelpContents));
    guide->trigger();
    QTextEdit* text = window.findChild<QTextEdit*>("teachersGuide");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->accessibleName(), "Руководство учителя");
    EXPECT_TRUE(text->toPlainText().startsWith("Дорвела: руководство учителя")) << text->toPlainText().left(80).toStdString();
    EXPECT_TRUE(text->toPlainText().contains("PRAGMA key"));
}

} // namespace
