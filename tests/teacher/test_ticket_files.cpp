// The teacher's ticket files on the offscreen platform: naming a new ticket,
// saving it under another name, renaming it (with the quiz's TicketDatabase
// setting following), a damaged ticket said in Russian and deleted, and a
// ticket file from elsewhere checked and added without overwriting one.
#include "ModalAnswer.h"
#include "quiz/TicketFixture.h"

#include "teacher/TeacherWindow.h"
#include "teacher/TicketEditor.h"
#include "teacher/TicketFileCheck.h"
#include "teacher/TicketName.h"

#include "settings/Settings.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

QString builtAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList listed(TicketEditor& editor)
{
    QStringList names;
    auto* list = editor.findChild<QListWidget*>();
    for (int i = 0; list && i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A status in the teacher's words: Russian, without the engine's English.
bool isRussian(const QString& text)
{
    static const QRegularExpression english(QStringLiteral("\\b(?!TicketDatabase|Graph)[A-Za-z]{4,}\\b"));
    return !text.contains(english) && text.contains(QRegularExpression(QStringLiteral("[а-я]")));
}

// The names of the files in folder, sorted.
QString filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name).join(", ");
}

class TicketFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installTeacherTranslations(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(installReadingFont(builtAppFolder()));
        ASSERT_TRUE(QDir().mkpath(ticketFolder()));
    }
    QString ticketFolder() const { return folder_.path() + "/tickets/"; }
    QString path(const QString& name) const { return folder_.path() + "/" + name; }
    // A playable ticket of the teacher's: a shipped one under that file name.
    void makeTicket(const QString& fileName, const QString& shipped = "Tickets.dbs") const
    {
        ASSERT_TRUE(QFile::copy(builtAppFolder() + shipped, ticketFolder() + fileName));
        ASSERT_TRUE(QFile::setPermissions(ticketFolder() + fileName, QFile::ReadOwner | QFile::WriteOwner));
    }
    // Beside the ticket file ticketFile, its draft: the ticket with task 7's
    // question question, and none to task 8 (so it is unfinished).
    void makeDraft(const QString& ticketFile, const QString& question) const
    {
        TicketDocument draft;
        QString error;
        ASSERT_TRUE(draft.load(ticketFolder() + ticketFile, "kzrtpl", error)) << error.toStdString();
        draft.tasks[6].question = question;
        draft.tasks[7].question.clear();
        ASSERT_FALSE(draft.readiness(builtAppFolder()).playable());
        ASSERT_TRUE(draft.save(ticketFolder() + ticketFile + ".draft", "kzrtpl", error)) << error.toStdString();
    }
    QString questionIn(const QString& fileName, int task) const
    {
        TicketDocument document;
        QString error;
        EXPECT_TRUE(document.load(ticketFolder() + fileName, "kzrtpl", error)) << fileName.toStdString();
        return document.tasks.value(task - 1).question;
    }

    QTemporaryDir folder_;
};

// What a teacher may call a ticket: a name, or the reason it is none.
TEST_F(TicketFilesTest, ATicketsNameIsAFileNameOfItsOwn)
{
    QFile taken(ticketFolder() + "Класс 5 А.dbs");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    struct Case {
        QString typed;
        QString fileName; // empty: refused
        QString problem;  // a part of the reason
    };
    const QList<Case> cases{
        {"Правила", "Правила.dbs", {}},
        {"  Правила для 3 Б.dbs ", "Правила для 3 Б.dbs", {}},
        {"Правила.DBS", "Правила.dbs", {}},
        {"", {}, "Введите имя"},
        {" .dbs", {}, "Введите имя"},
        {"../Правила", {}, "не может быть знаков"},
        {"a/b", {}, "не может быть знаков"},
        {"Что?", {}, "не может быть знаков"},
        {"Строка\nвторая", {}, "невидимых"},
        {QString("Имя") + QChar(0x202E) + "тоаb", {}, "невидимых"},
        {".скрытый", {}, "начинаться с точки"},
        {QString(101, QChar(u'б')), {}, "длиннее 100"},
        {"Tickets", {}, "готовый билет"},
        {"tickets3.dbs", {}, "готовый билет"},
        {"Класс 5 А", {}, "уже есть"},
        {"класс 5 а", {}, "уже есть"},
    };
    for (const Case& c : cases) {
        QString problem;
        EXPECT_EQ(TicketName::fileNameOf(c.typed, ticketFolder(), problem), c.fileName) << c.typed.toStdString();
        if (!c.problem.isEmpty()) {
            EXPECT_TRUE(problem.contains(c.problem)) << c.typed.toStdString() << ": " << problem.toStdString();
        }
    }
    // Renaming a ticket to its own name in other letters' case is no clash.
    QString problem;
    EXPECT_EQ(TicketName::fileNameOf("класс 5 а", ticketFolder(), problem, "Класс 5 А.dbs"), "класс 5 а.dbs");
    // A name from elsewhere is made one; a free one never overwrites.
    EXPECT_EQ(TicketName::cleaned("../Класс: <5>.dbs"), "Класс 5");
    EXPECT_EQ(TicketName::cleaned("..."), "Билет");
    EXPECT_EQ(TicketName::cleaned("Tickets2"), "Tickets2 (копия)");
    EXPECT_EQ(TicketName::freeFileName(ticketFolder(), "Класс 5 А"), "Класс 5 А (2).dbs");
    EXPECT_EQ(TicketName::freeFileName(ticketFolder(), "класс 5 а"), "класс 5 а (2).dbs");
    EXPECT_EQ(TicketName::freeFileName(ticketFolder(), "Другой"), "Другой.dbs");
}

// "Новый билет" asks the name: a refused one is asked again with the reason,
// cancelling makes nothing.
TEST_F(TicketFilesTest, ANewTicketIsNamedByTheTeacher)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.show();
    QStringList labels;
    answerNext<QInputDialog>([&](QInputDialog* dialog) {
        labels << dialog->labelText();
        dialog->setTextValue("Tickets");
        answerNext<QInputDialog>([&](QInputDialog* again) {
            labels << again->labelText();
            again->setTextValue("Перекрёсток");
            again->accept();
        });
        dialog->accept();
    });
    ASSERT_TRUE(editor.newTicket());
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0], "Имя билета:");
    EXPECT_TRUE(labels[1].startsWith("Так называется готовый билет программы")) << labels[1].toStdString();
    // Ten empty tasks are no ticket the quiz plays yet: a draft of that name.
    EXPECT_EQ(editor.openFile(), "Перекрёсток.dbs.draft");
    EXPECT_TRUE(QFile::exists(ticketFolder() + "Перекрёсток.dbs.draft"));
    const QStringList lines = listed(editor).filter("Перекрёсток");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Перекрёсток.dbs — черновик\nБилет ещё не готов")) << lines[0].toStdString();
    EXPECT_TRUE(editor.status().startsWith("Билет Перекрёсток.dbs создан.")) << editor.status().toStdString();
    EXPECT_TRUE(editor.status().contains("черновик")) << editor.status().toStdString();
    EXPECT_FALSE(editor.isReadOnly());

    answerNext<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(editor.newTicket());
    EXPECT_EQ(editor.openFile(), "Перекрёсток.dbs.draft");
    EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Перекрёсток.dbs.draft");

    // Its draft takes the name as a ticket file would.
    answerNext<QInputDialog>([&](QInputDialog* dialog) {
        dialog->setTextValue("перекрёсток");
        answerNext<QInputDialog>([&](QInputDialog* again) {
            labels << again->labelText();
            again->reject();
        });
        dialog->accept();
    });
    EXPECT_FALSE(editor.newTicket());
    ASSERT_EQ(labels.size(), 3);
    EXPECT_TRUE(labels[2].startsWith("Билет «перекрёсток» уже есть")) << labels[2].toStdString();
    EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Перекрёсток.dbs.draft");
}

// "Сохранить как…" makes a ticket of its own and leaves the first as it was;
// of a shipped ticket, an editable one.
TEST_F(TicketFilesTest, SaveAsMakesATicketOfItsOwn)
{
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.openTicket("Tickets2.dbs"));
    ASSERT_TRUE(editor.isReadOnly());
    ASSERT_TRUE(editor.saveAs("Мой второй"));
    EXPECT_EQ(editor.openFile(), "Мой второй.dbs");
    EXPECT_FALSE(editor.isReadOnly());
    editor.edit(TaskField::Question, "Изменённый вопрос?");
    ASSERT_TRUE(editor.saveAs("Мой третий"));
    EXPECT_FALSE(editor.isModified());
    TicketDocument second, third;
    QString error;
    ASSERT_TRUE(second.load(ticketFolder() + "Мой второй.dbs", "kzrtpl", error));
    ASSERT_TRUE(third.load(ticketFolder() + "Мой третий.dbs", "kzrtpl", error));
    EXPECT_NE(second.tasks.at(0).question, "Изменённый вопрос?");
    EXPECT_EQ(third.tasks.at(0).question, "Изменённый вопрос?");
    EXPECT_FALSE(editor.saveAs("Мой второй"));
    EXPECT_TRUE(editor.status().contains("уже есть")) << editor.status().toStdString();
    EXPECT_EQ(editor.openFile(), "Мой третий.dbs");
}

// "Сохранить как…" of a ticket with a draft copies both: the one open as
// the form has it, the other file of the pair as it is; the name asked is
// the ticket's, not the draft's.
TEST_F(TicketFilesTest, SaveAsCopiesTheTicketAndItsDraft)
{
    makeTicket("Урок.dbs");
    makeDraft("Урок.dbs", "В черновике?");
    const QByteArray ticket = bytesOf(ticketFolder() + "Урок.dbs");
    const QByteArray draft = bytesOf(ticketFolder() + "Урок.dbs.draft");
    struct Case {
        QString open;       // the file opened
        QString question;   // task 7's question typed, or none
        QString name;       // saved as
        QString files;      // the files of the copy after
        QString openAfter;  // the file then open
        QString draftAsked; // task 7's question in the copy's draft; empty: none
    };
    const QList<Case> cases{
        // The draft open: written as the draft, the pupils' ticket copied.
        {"Урок.dbs.draft", "Правлено?", "Копия А", "Копия А.dbs, Копия А.dbs.draft", "Копия А.dbs.draft", "Правлено?"},
        // The ticket open: written as the ticket, its draft copied.
        {"Урок.dbs", {}, "Копия Б", "Копия Б.dbs, Копия Б.dbs.draft", "Копия Б.dbs", "В черновике?"},
        // The ticket open, left unfinished: its draft is the form's, the ticket copied.
        {"Урок.dbs", "", "Копия В", "Копия В.dbs, Копия В.dbs.draft", "Копия В.dbs.draft", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
        editor.show();
        ASSERT_TRUE(editor.openTicket(c.open));
        if (!c.question.isNull()) {
            editor.showTask(7);
            editor.edit(TaskField::Question, c.question);
        }
        QString suggested;
        answerNext<QInputDialog>([&](QInputDialog* dialog) {
            suggested = dialog->textValue();
            dialog->setTextValue(c.name);
            dialog->accept();
        });
        ASSERT_TRUE(editor.saveAs()) << editor.status().toStdString();
        EXPECT_EQ(suggested, "Урок (копия)");
        EXPECT_TRUE(editor.status().startsWith(QString("Билет сохранён как %1; %2 остался прежним. ").arg(c.openAfter, c.open)))
            << editor.status().toStdString();
        EXPECT_EQ(filesIn(ticketFolder()).split(", ").filter(c.name).join(", "), c.files);
        EXPECT_EQ(editor.openFile(), c.openAfter);
        EXPECT_FALSE(editor.isModified());
        EXPECT_EQ(questionIn(c.name + ".dbs", 7), questionIn("Урок.dbs", 7));
        if (!c.draftAsked.isNull()) {
            EXPECT_EQ(questionIn(c.name + ".dbs.draft", 7), c.draftAsked);
        }
        EXPECT_EQ(bytesOf(ticketFolder() + "Урок.dbs"), ticket);
        EXPECT_EQ(bytesOf(ticketFolder() + "Урок.dbs.draft"), draft);
    }
}

// Renaming saves the ticket's edits and gives its file the new name, the
// old name gone; the quiz's TicketDatabase on this computer follows it
// unless a system file locks it, which the teacher is told.
TEST_F(TicketFilesTest, RenamingKeepsTheQuizsSettingTrue)
{
    struct Case {
        QString system; // the system-wide file
        QString stored; // TicketDatabase after
        QString said;
    };
    const QList<Case> cases{
        {"", "Новое имя.dbs", "открывает его под новым именем"},
        {"[General]\nTicketDatabase[$i]=Старое.dbs\n", "Старое.dbs", "поменять не может"},
    };
    for (const Case& c : cases) {
        QDir(ticketFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ticketFolder()));
        QFile::remove(path("user.conf"));
        {
            QFile user(path("user.conf"));
            ASSERT_TRUE(user.open(QIODevice::WriteOnly));
            user.write("[General]\nBeep_On=0\nTicketDatabase=Старое.dbs\n");
            QFile system(path("system.conf"));
            ASSERT_TRUE(system.open(QIODevice::WriteOnly));
            system.write(c.system.toUtf8());
        }
        Settings settings(path("user.conf"), {path("system.conf")});
        TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
        editor.setSettings(&settings);
        makeTicket("Старое.dbs");
        ASSERT_TRUE(editor.openTicket("Старое.dbs"));
        editor.edit(TaskField::Question, "Вопрос до переименования?");
        ASSERT_TRUE(editor.renameTicket("Новое имя"));
        EXPECT_EQ(editor.openFile(), "Новое имя.dbs");
        EXPECT_FALSE(QFile::exists(ticketFolder() + "Старое.dbs"));
        EXPECT_FALSE(editor.isModified());
        EXPECT_EQ(listed(editor).filter(".dbs").filter("Старое").size(), 0);
        EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Новое имя.dbs");
        EXPECT_EQ(questionIn("Новое имя.dbs", 1), "Вопрос до переименования?");
        EXPECT_EQ(Settings(path("user.conf"), {path("system.conf")}).ticketDatabase(), c.stored);
        EXPECT_TRUE(bytesOf(path("user.conf")).contains("Beep_On=0\n"));
        EXPECT_TRUE(editor.status().contains(c.said)) << editor.status().toStdString();
    }
}

// A ticket and its draft are renamed together, whichever is open; the
// setting follows the ticket file only, never a draft the quiz does not open.
TEST_F(TicketFilesTest, RenamingMovesTheTicketAndItsDraft)
{
    struct Case {
        bool ticket;       // a ticket file Старое.dbs
        bool draft;        // its draft
        QString open;      // the file opened
        QString question;  // task 7's question typed, or none
        QString files;     // the ticket folder after
        QString openAfter; // the file then open
        QString stored;    // TicketDatabase after
    };
    const QList<Case> cases{
        {true, true, "Старое.dbs.draft", "Правлено?", "Новое.dbs, Новое.dbs.draft", "Новое.dbs.draft", "Новое.dbs"},
        {true, true, "Старое.dbs", {}, "Новое.dbs, Новое.dbs.draft", "Новое.dbs", "Новое.dbs"},
        // An edit leaving the ticket unfinished is its draft; the ticket moves as it was.
        {true, false, "Старое.dbs", "", "Новое.dbs, Новое.dbs.draft", "Новое.dbs.draft", "Новое.dbs"},
        // A draft alone: the quiz opens no file of the new name, the setting stays.
        {false, true, "Старое.dbs.draft", "Правлено?", "Новое.dbs.draft", "Новое.dbs.draft", "Старое.dbs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.toStdString() + " from " + c.open.toStdString());
        QDir(ticketFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ticketFolder()));
        makeTicket("Старое.dbs");
        if (c.draft) {
            makeDraft("Старое.dbs", "В черновике?");
        }
        if (!c.ticket) {
            ASSERT_TRUE(QFile::remove(ticketFolder() + "Старое.dbs"));
        }
        const QByteArray ticket = bytesOf(ticketFolder() + "Старое.dbs");
        QFile::remove(path("user.conf"));
        {
            QFile user(path("user.conf"));
            ASSERT_TRUE(user.open(QIODevice::WriteOnly));
            user.write("[General]\nTicketDatabase=Старое.dbs\n");
        }
        Settings settings(path("user.conf"), {});
        TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
        editor.setSettings(&settings);
        ASSERT_TRUE(editor.openTicket(c.open));
        if (!c.question.isNull()) {
            editor.showTask(7);
            editor.edit(TaskField::Question, c.question);
        }
        ASSERT_TRUE(editor.renameTicket("Новое")) << editor.status().toStdString();
        EXPECT_EQ(filesIn(ticketFolder()), c.files);
        EXPECT_EQ(editor.openFile(), c.openAfter);
        EXPECT_FALSE(editor.isModified());
        EXPECT_TRUE(editor.status().startsWith("Билет Старое.dbs теперь называется Новое.dbs."))
            << editor.status().toStdString();
        if (c.ticket) {
            EXPECT_EQ(bytesOf(ticketFolder() + "Новое.dbs"), ticket); // the pupils' ticket as it was
        }
        if (!c.question.isNull()) {
            EXPECT_EQ(questionIn("Новое.dbs.draft", 7), c.question);
        } else {
            EXPECT_EQ(questionIn("Новое.dbs.draft", 7), "В черновике?");
        }
        EXPECT_EQ(Settings(path("user.conf"), {}).ticketDatabase(), c.stored);
        EXPECT_EQ(listed(editor).filter("Старое").size(), 0);
    }
}

// A ticket renamed to a name that is taken, by a ticket or by a draft,
// stays as it was.
TEST_F(TicketFilesTest, RenamingToATakenNameChangesNothing)
{
    makeTicket("Третий.dbs");
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.newTicket("Первый"));
    ASSERT_TRUE(editor.newTicket("Второй"));
    const QString before = filesIn(ticketFolder());
    const QByteArray first = bytesOf(ticketFolder() + "Первый.dbs.draft");
    for (const QString taken : {"первый", "ТРЕТИЙ.dbs", "Tickets2"}) {
        EXPECT_FALSE(editor.renameTicket(taken)) << taken.toStdString();
        EXPECT_EQ(editor.openFile(), "Второй.dbs.draft");
        EXPECT_EQ(filesIn(ticketFolder()), before);
    }
    EXPECT_EQ(bytesOf(ticketFolder() + "Первый.dbs.draft"), first);
    // Its own name in other case is a rename of the file.
    ASSERT_TRUE(editor.renameTicket("второй"));
    EXPECT_EQ(editor.openFile(), "второй.dbs.draft");
    EXPECT_TRUE(QFile::exists(ticketFolder() + "второй.dbs.draft"));
}

// The files the quiz cannot read, as a teacher meets them in the ticket
// folder and as files brought from elsewhere.
struct Refused {
    const char* what;
    std::function<void(const QString& path)> make;
    const char* reason; // a part of the Russian reason
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QList<Refused>& damagedFiles()
{
    static const QList<Refused> files{
        {"text", [](const QString& p) { writeBytes(p, QByteArray("не билет\n").repeated(256)); }, "другим паролем"},
        {"half a page", [](const QString& p) { writeBytes(p, QByteArray(1000, 'x')); }, "повреждён"},
        {"a database without a password",
         [](const QString& p) { ASSERT_TRUE(makeTicketFixture(p, "", {ticketTableStatement()})); }, "без пароля"},
        {"another password",
         [](const QString& p) {
             ASSERT_TRUE(makeTicketFixture(p, "другой", {ticketTableStatement(), ticketRowStatement(1)}));
         },
         "другим паролем"},
        {"no ticket table",
         [](const QString& p) { ASSERT_TRUE(makeTicketFixture(p, "kzrtpl", {"create table Other (a text)"})); },
         "нет таблицы заданий"},
        {"a column missing",
         [](const QString& p) {
             ASSERT_TRUE(makeTicketFixture(p, "kzrtpl", {"create table Tab_Tickets (No integer, QText text)"}));
         },
         "нет столбца Graph"},
    };
    return files;
}

// A damaged ticket of the teacher's: the reason in Russian, the form shows
// no other ticket, and it can be deleted.
TEST_F(TicketFilesTest, ADamagedTicketIsSaidInRussianAndCanBeDeleted)
{
    for (const Refused& damaged : damagedFiles()) {
        SCOPED_TRACE(damaged.what);
        damaged.make(ticketFolder() + "Сломанный.dbs");
        TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
        editor.show();
        ASSERT_TRUE(editor.openTicket("Tickets.dbs"));
        EXPECT_FALSE(editor.openTicket("Сломанный.dbs"));
        EXPECT_EQ(editor.openFile(), "Сломанный.dbs");
        EXPECT_TRUE(editor.status().contains(damaged.reason)) << editor.status().toStdString();
        EXPECT_TRUE(editor.status().startsWith("Билет Сломанный.dbs не открывается: "));
        EXPECT_TRUE(isRussian(editor.status())) << editor.status().toStdString();
        auto* question = editor.findChild<QPlainTextEdit*>();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->toPlainText().isEmpty()) << "the ticket opened before is not shown";
        EXPECT_TRUE(question->isReadOnly());
        EXPECT_FALSE(editor.saveAs("Копия сломанного"));

        QStringList buttons;
        answerNext<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove('&');
            box->button(QMessageBox::Yes)->click();
        });
        ASSERT_TRUE(editor.deleteTicket());
        buttons.sort();
        EXPECT_EQ(buttons.join(", ").toStdString(), "Да, Нет");
        EXPECT_FALSE(QFile::exists(ticketFolder() + "Сломанный.dbs"));
        EXPECT_FALSE(listed(editor).contains("Сломанный.dbs"));
    }
}

// A ticket from elsewhere is added under its own name, then "Имя (2)", never
// over a file there, re-encrypted with this computer's password, and opened.
TEST_F(TicketFilesTest, ATicketFileIsAddedUnderANameOfItsOwn)
{
    ASSERT_TRUE(QDir().mkpath(path("флешка")));
    ASSERT_TRUE(QFile::copy(builtAppFolder() + "Tickets3.dbs", path("флешка/Правила.dbs")));
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.newTicket("Правила")); // a draft, which takes the name
    editor.edit(TaskField::Question, "Мой вопрос?");
    ASSERT_TRUE(editor.save());
    const QByteArray mine = bytesOf(ticketFolder() + "Правила.dbs.draft");
    ASSERT_FALSE(mine.isEmpty());

    ASSERT_TRUE(editor.importTicket(path("флешка/Правила.dbs"))) << editor.status().toStdString();
    EXPECT_EQ(editor.openFile(), "Правила (2).dbs");
    EXPECT_TRUE(editor.status().startsWith("Билет Правила.dbs добавлен в папку билетов как Правила (2).dbs."))
        << editor.status().toStdString();
    EXPECT_FALSE(editor.isReadOnly());
    ASSERT_TRUE(editor.importTicket(path("флешка/Правила.dbs")));
    EXPECT_EQ(editor.openFile(), "Правила (3).dbs");
    EXPECT_EQ(bytesOf(ticketFolder() + "Правила.dbs.draft"), mine);
    EXPECT_FALSE(QFile::exists(ticketFolder() + "Правила.dbs"));
    EXPECT_TRUE(listed(editor).contains("Правила (2).dbs"));

    TicketDocument shipped, added;
    QString error;
    ASSERT_TRUE(shipped.load(builtAppFolder() + "Tickets3.dbs", "kzrtpl", error));
    ASSERT_TRUE(added.load(ticketFolder() + "Правила (2).dbs", "kzrtpl", error));
    ASSERT_EQ(added.tasks.size(), shipped.tasks.size());
    for (qsizetype i = 0; i < shipped.tasks.size(); ++i)
        EXPECT_EQ(added.tasks[i].question, shipped.tasks[i].question);
    // A shipped ticket's name would hide it behind the shipped one.
    ASSERT_TRUE(editor.importTicket(builtAppFolder() + "Tickets2.dbs"));
    EXPECT_EQ(editor.openFile(), "Tickets2 (копия).dbs");
}

// A ticket file dropped on the window is added as "Добавить из файла…" adds it.
TEST_F(TicketFilesTest, ATicketFileDroppedIsAdded)
{
    ASSERT_TRUE(QFile::copy(builtAppFolder() + "Tickets4.dbs", path("Принесённый.dbs")));
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.resize(1000, 700);
    editor.show();
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(path("Принесённый.dbs"))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &drop);
    EXPECT_EQ(editor.openFile(), "Принесённый.dbs");
    EXPECT_TRUE(QFile::exists(ticketFolder() + "Принесённый.dbs"));
}

// Deleting the ticket the quiz on this computer opens says so first; the
// ticket goes with its draft after one question, a draft chosen alone goes
// alone.
TEST_F(TicketFilesTest, DeletingTheQuizsTicketSaysSo)
{
    {
        QFile user(path("user.conf"));
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        user.write("[General]\nTicketDatabase=Урок.dbs\n");
    }
    Settings settings(path("user.conf"), {});
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    editor.setSettings(&settings);
    editor.show();
    makeTicket("Урок.dbs");
    makeDraft("Урок.dbs", "В черновике?");
    ASSERT_TRUE(editor.openTicket("Урок.dbs"));
    QString asked;
    int questions = 0;
    answerNext<QMessageBox>(
        [&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        },
        &questions);
    EXPECT_FALSE(editor.deleteTicket());
    EXPECT_TRUE(asked.startsWith("Удалить билет Урок.dbs и его черновик из папки билетов?")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Его открывает викторина на этом компьютере")) << asked.toStdString();
    EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Урок.dbs, Урок.dbs.draft");

    // The draft alone: the pupils' ticket stays, and the quiz is not concerned.
    ASSERT_TRUE(editor.openTicket("Урок.dbs.draft"));
    answerNext<QMessageBox>(
        [&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        },
        &questions);
    ASSERT_TRUE(editor.deleteTicket());
    EXPECT_EQ(asked.toStdString(), "Удалить черновик билета Урок.dbs из папки билетов? Билет Урок.dbs, который "
                                   "получают ученики, останется.");
    EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Урок.dbs");
    EXPECT_EQ(editor.status(), "Черновик билета Урок.dbs удалён.");

    // Both, after one question.
    makeDraft("Урок.dbs", "В черновике?");
    editor.refreshList();
    ASSERT_TRUE(editor.openTicket("Урок.dbs"));
    answerNext<QMessageBox>([&](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, &questions);
    ASSERT_TRUE(editor.deleteTicket());
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "");
    EXPECT_EQ(editor.status(), "Билет Урок.dbs и его черновик удалены.");
    EXPECT_EQ(editor.openFile(), "");
    EXPECT_EQ(listed(editor).filter("Урок").size(), 0);
}

// A ticket of fewer than ten tasks gets the rest empty, to be filled in: it
// is added as a draft, which the quiz does not see, and says what it lacks.
TEST_F(TicketFilesTest, ATicketOfFewerTasksIsAddedWithTheRestEmpty)
{
    ASSERT_TRUE(makeTicketFixture(path("Четыре.dbs"), "kzrtpl",
                                  {ticketTableStatement(), ticketRowStatement(1), ticketRowStatement(2),
                                   ticketRowStatement(3), ticketRowStatement(4)}));
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.importTicket(path("Четыре.dbs"))) << editor.status().toStdString();
    EXPECT_EQ(editor.openFile(), "Четыре.dbs.draft");
    EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Четыре.dbs.draft");
    EXPECT_TRUE(editor.status().startsWith("Билет Четыре.dbs добавлен в папку билетов черновиком Четыре.dbs.draft: "
                                           "ученики его не видят. Билет ещё не готов: в заданиях 5–10 нет вопроса"))
        << editor.status().toStdString();
    ASSERT_EQ(editor.document().tasks.size(), 10);
    EXPECT_EQ(editor.document().tasks.at(3).question, "Q4");
    EXPECT_TRUE(editor.document().tasks.at(4).question.isEmpty());
    EXPECT_EQ(editor.document().tasks.at(9).no, 10);
    EXPECT_TRUE(editor.status().contains("Что поправить")) << editor.status().toStdString();
    editor.showTask(7);
    editor.edit(TaskField::Question, "Седьмой?");
    EXPECT_EQ(editor.document().tasks.at(6).question, "Седьмой?");
}

// A damaged or hostile file is refused with its reason, and nothing is
// added to the ticket folder.
TEST_F(TicketFilesTest, ADamagedOrHostileFileIsRefused)
{
    QList<Refused> files = damagedFiles();
    files << Refused{"a link",
                     [](const QString& p) { ASSERT_TRUE(QFile::link(builtAppFolder() + "Tickets.dbs", p)); },
                     "ссылка"}
          << Refused{"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, "не файл"}
          << Refused{"empty", [](const QString& p) { writeBytes(p, {}); }, "пуст"}
          << Refused{"larger than any ticket",
                     [](const QString& p) {
                         QFile file(p);
                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                         ASSERT_TRUE(file.resize(TicketFileCheck::MaxFileBytes + 1)); // sparse
                     },
                     "больше 464 МиБ"}
          << Refused{"a missing file", [](const QString&) {}, "файла нет"};
    TicketEditor editor(builtAppFolder(), ticketFolder(), "kzrtpl");
    ASSERT_TRUE(editor.newTicket("Свой")); // a draft
    for (qsizetype i = 0; i < files.size(); ++i) {
        const Refused& refused = files.at(i);
        SCOPED_TRACE(refused.what);
        const QString file = path(QString("чужой %1.dbs").arg(i));
        refused.make(file);
        EXPECT_FALSE(editor.importTicket(file));
        EXPECT_TRUE(editor.status().contains(refused.reason)) << editor.status().toStdString();
        EXPECT_TRUE(editor.status().startsWith(QString("Билет чужой %1.dbs не добавлен: ").arg(i)))
            << editor.status().toStdString();
        EXPECT_TRUE(isRussian(editor.status())) << editor.status().toStdString();
        EXPECT_EQ(filesIn(ticketFolder()).toStdString(), "Свой.dbs.draft");
        EXPECT_EQ(editor.openFile(), "Свой.dbs.draft");
    }
}

} // namespace
