// The tickets tab of the teacher's program on the offscreen platform: the
// list, copying a shipped ticket, editing through the named fields with
// undo, the checks beside the fields, pictures and saving.
#include "ModalAnswer.h"

#include "teacher/TeacherHelp.h"
#include "teacher/TicketEditor.h"

#include "quiz/TicketFile.h"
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
#include <QTextBrowser>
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
    ASSERT_TRUE(editor.newTicket("Новый_билет"));
    EXPECT_EQ(editor.openFile(), "Новый_билет.dbs");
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
    ASSERT_TRUE(file.open(ticketFolder() + "Новый_билет.dbs", "kzrtpl"));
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
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Новый_билет.dbs"));
    EXPECT_TRUE(named<QListWidget>(editor, "Билеты")->findItems("Новый_билет.dbs", Qt::MatchExactly).isEmpty());
}

// What each picture variant shows has its field in the form once the
// variants are a picture: typed there, undone and redone on its task, it is
// in the saved file as the quiz reads it.
TEST_F(TicketEditorTest, WhatAPictureVariantShowsIsTypedInTheFormAndSaved)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.show();
    ASSERT_TRUE(editor.newTicket("Новый_билет"));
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
    ASSERT_TRUE(file.open(ticketFolder() + "Новый_билет.dbs", "kzrtpl"));
    const std::optional<TicketTable> table = file.query(ticketQueryLines());
    ASSERT_TRUE(table);
    const QList<Task> tasks = tasksOfTicketTable(*table);
    ASSERT_EQ(tasks.size(), 10);
    EXPECT_EQ(tasks[0].variantPicture, "направления");
    EXPECT_EQ(tasks[0].variantDescriptions[1], "только прямо");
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
        auto* editor = new TicketEditor(builtAppFolder(), ticketFolder(), "kzrtpl");
        window.setCentralWidget(editor);
        window.show();
        const QString name = QString("Закрытие %1").arg(int(c.answer));
        ASSERT_TRUE(editor->newTicket(name));
        editor->edit(Field::Question, "Вопрос?");
        int asked = 0;
        QStringList buttons;
        answerNext<QMessageBox>(
            [&](QMessageBox* box) {
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text().remove('&');
                box->button(c.answer)->click();
            },
            &asked);
        EXPECT_EQ(window.close(), c.closes) << c.answer;
        EXPECT_EQ(asked, 1);
        buttons.sort();
        EXPECT_EQ(buttons.join(", ").toStdString(), "Не сохранять, Отмена, Сохранить");
        TicketDocument saved;
        QString error;
        ASSERT_TRUE(saved.load(ticketFolder() + name + ".dbs", "kzrtpl", error));
        EXPECT_EQ(saved.tasks.at(0).question == "Вопрос?", c.saved) << c.answer;
        if (!c.closes) {
            ASSERT_TRUE(editor->save());
            EXPECT_TRUE(window.close());
            EXPECT_EQ(asked, 1);
        }
    }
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
    QTextBrowser* text = window.findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->accessibleName(), "Руководство учителя");
    EXPECT_TRUE(text->toPlainText().startsWith("Дорвела: руководство учителя")) << text->toPlainText().left(80).toStdString();
    EXPECT_TRUE(text->toPlainText().contains("PRAGMA key"));
}

} // namespace
