#include "teacher/ResultsView.h"
#include "teacher/TaskChartView.h"
#include "teacher/TeacherWindow.h"

#include "quiz/TicketRecord.h"
#include "quiz/TicketStore.h"
#include "settings/Settings.h"
#include "tickets/TicketWriter.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextDocument>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A record of the shipped first ticket file: the first tasks answered as
// {chosen, right}.
QByteArray line(const char* id, const char* account, int day, TicketEnd end,
                std::initializer_list<RecordedAnswer> answers, const char* ticket = "Tickets.dbs")
{
    TicketRecord r;
    r.id = id;
    // A fixed offset of three hours keeps the recorded line the same whatever the time zone of the
    // machine.
    r.time = QDateTime(QDate(2026, 3, day), QTime(9, 30), QTimeZone(3 * 3600));
    r.computer = "класс-1";
    r.account = account;
    r.ticketFile = ticket;
    r.end = end;
    size_t i = 0;
    for (const RecordedAnswer& a : answers) {
        // Fills the tasks from the first on and keeps the totals in step with them: {2, 1}, {1,
        // 3}, {2, 2} gives 2 wrong and 1 right.
        r.tasks[i++] = a;
        (a.wrong() ? r.wrong : r.right) += 1;
    }
    r.seconds = 200;
    return ticketRecordLine(r);
}

// The text of a PDF file, as pdftotext lays it out.
QString pdfText(const QString& path)
{
    QProcess text;
    // The dash sends the text to standard output. If the tool cannot run, the result is empty and
    // a check for expected text fails.
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Typed into the control, as a keyboard with these letters would.
void type(QWidget* control, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(control, &press);
}

// Finds the first descendant of type T with this accessible name, or null if there is none. Most
// callers use the result at once, so renaming a widget means changing the name here in the tests
// too.
template <class T>
T* named(QWidget* root, const QString& name)
{
    for (T* w : root->findChildren<T*>())
        if (w->accessibleName() == name)
            return w;
    return nullptr;
}

class ResultsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("класс-1.jsonl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In Tickets.dbs task 1 is answered three times and wrong twice, task 2 three times and
        // wrong once, task 3 once and right. Олег has no wrong answer, and his second record
        // belongs to another ticket file.
        file.write(line("1", "Ира", 2, TicketEnd::Escape, {{2, 1}, {3, 3}}));
        file.write(line("2", "Ира", 3, TicketEnd::TimeOut, {{2, 1}, {1, 3}, {2, 2}}));
        file.write(line("3", "Олег", 4, TicketEnd::F10, {{1, 1}, {3, 3}}));
        file.write(line("4", "Олег", 5, TicketEnd::Escape, {{4, 4}}, "Tickets2.dbs"));
        // A line that cannot be parsed: the four records around it must still load, and it must
        // not count as a fifth.
        file.write("{damaged\n");
    }

    ResultsView* openView()
    {
        window = std::make_unique<TeacherWindow>(TaskCatalog(appDir, "kzrtpl"), QString());
        ResultsView* view = window->results();
        // Created before open(), so that the signal cannot be missed.
        QSignalSpy loaded(view, &ResultsView::loaded);
        view->open(folder.path());
        EXPECT_TRUE(loaded.wait(10000));
        return view;
    }

    QTemporaryDir folder;
    QString appDir = qEnvironmentVariable("DORVELA_APP_DIR");
    std::unique_ptr<TeacherWindow> window;
};

} // namespace

TEST_F(ResultsViewTest, ChartsTablesAndTheTaskOfABar)
{
    ResultsView* view = openView();
    EXPECT_EQ(window->parts()->tabText(0), "Результаты");

    // Task 1 wrong twice of three, task 2 once of three: the bars in that
    // order, named with the questions of the shipped ticket file.
    Ticket ticket;
    ASSERT_EQ(TicketStore::read(appDir + "/Tickets.dbs", "kzrtpl", ticket), TicketStore::Problem::None);
    const auto& bars = view->taskBars();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars.at(0).statistics.task.number, 1);
    EXPECT_EQ(bars.at(0).statistics.wrongPercent(), 67);
    EXPECT_TRUE(bars.at(0).label.startsWith("Tickets.dbs, № 1: " + ticket.tasks.at(0).question.simplified().left(20)))
        << bars.at(0).label.toStdString();
    EXPECT_EQ(bars.at(1).statistics.task.number, 2);
    auto* tasksChart = named<QChartView>(view, "Задания по доле неверных ответов");
    ASSERT_NE(tasksChart, nullptr);
    EXPECT_EQ(tasksChart->accessibleDescription(), "Полоса 1 из 2: Tickets.dbs, № 1: 67 %");
    EXPECT_EQ(named<QChartView>(view, "Как закончились билеты")->accessibleDescription(),
              "закончен: 0; время вышло: 1; покинут: 3; прерван: 0");

    auto* pupils = named<QTableWidget>(view, "Ученики");
    ASSERT_EQ(pupils->rowCount(), 2);
    EXPECT_EQ(pupils->item(0, 0)->text(), "Ира");
    EXPECT_EQ(pupils->item(0, 1)->text(), "2");
    EXPECT_EQ(pupils->item(0, 3)->text(), "Tickets.dbs, № 1 (2); Tickets.dbs, № 2 (1)");
    EXPECT_EQ(named<QChartView>(view, "Баллы ученика по времени")->accessibleDescription(), "03.03.2026: 1");

    // The records table sorts by a column's values (newest first at the
    // start), equal ones oldest first, and searches every column.
    auto* records = named<QTableView>(view, "Записи");
    ASSERT_EQ(records->model()->rowCount(), 4);
    auto column = [records](int c) {
        QStringList cells;
        for (int row = 0; row < records->model()->rowCount(); ++row)
            cells << records->model()->index(row, c).data().toString();
        return cells.join(' ');
    };
    EXPECT_EQ(column(0), "05.03.2026 04.03.2026 03.03.2026 02.03.2026");
    records->horizontalHeader()->setSortIndicator(7, Qt::AscendingOrder); // wrong answers
    EXPECT_EQ(column(7), "0 0 1 2");
    EXPECT_EQ(column(0), "04.03.2026 05.03.2026 02.03.2026 03.03.2026");
    records->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder); // pupil
    EXPECT_EQ(column(3), "Олег Олег Ира Ира");
    named<QLineEdit>(view, "Поиск записей")->setText("тickets2");
    EXPECT_EQ(records->model()->rowCount(), 0);
    named<QLineEdit>(view, "Поиск записей")->setText("TICKETS2");
    EXPECT_EQ(records->model()->rowCount(), 1);

    view->openTask(0);
    auto* dialog = view->findChild<QDialog*>("taskDialog");
    ASSERT_NE(dialog, nullptr);
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains(ticket.tasks.at(0).question)) << all.toStdString();
    EXPECT_TRUE(all.contains("Ответов: 3, неверных: 2 (67 %)")) << all.toStdString();
    EXPECT_TRUE(texts.contains("2. " + ticket.tasks.at(0).variant(2).simplified() + " — выбран неверно 2 раза"))
        << all.toStdString();
    EXPECT_TRUE(all.contains(" — верный ответ"));
    delete dialog;
}

// A screen reader meets each filter box by its own name, with its current
// line as its value (and as its text, where Orca looks for a combo box's
// value), labelled by the label beside it, and can open it.
TEST_F(ResultsViewTest, EachFilterIsNamedAndTellsItsValue)
{
    ResultsView* view = openView();
    struct Case {
        const char* name;
        const char* chosen; // the value chosen, as the box shows it
    };
    const Case cases[] = {{"Компьютер", "класс-1"}, {"Ученик", "Олег"}, {"Билет", "Tickets2.dbs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = named<QComboBox>(view, c.name);
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        const auto heard = [a] {
            QAccessibleTextInterface* text = a->textInterface();
            return QStringList{a->text(QAccessible::Name), a->text(QAccessible::Value),
                               text ? text->text(0, text->characterCount()) : QString("(no text)")}
                .join(" | ")
                .toStdString();
        };
        const std::string name = c.name;
        EXPECT_EQ(heard(), name + " | все | все");
        box->setCurrentIndex(box->findText(c.chosen));
        EXPECT_EQ(heard(), name + " | " + c.chosen + " | " + c.chosen);
        box->setCurrentIndex(0);

        const auto labels = a->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        auto* label = qobject_cast<QLabel*>(labels.front().first->object());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString(c.name) + ":");
        EXPECT_TRUE(label->isVisibleTo(view));
        ASSERT_NE(a->actionInterface(), nullptr);
        EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
}

// On start the window gives the keyboard focus to what is on view, and the
// other tabs' contents stay out of sight for a screen reader, also after
// their tables were filled.
TEST_F(ResultsViewTest, TheTabsNotShownAreNotWhatTheScreenReaderIsGiven)
{
    ResultsView* view = openView();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << focus->metaObject()->className();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(focus)->state().focused);

    auto* tasks = named<QChartView>(view, "Задания по доле неверных ответов");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(tasks)->state().invisible);
    const QString hidden[] = {"Ученики", "Баллы ученика по времени", "Как закончились билеты", "Поиск записей", "Записи"};
    for (const QString& name : hidden) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = named<QWidget>(view, name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(w)->state().invisible);
        EXPECT_FALSE(w->hasFocus());
    }
    // The pupils' table keeps its current pupil for when it is shown.
    auto* pupils = named<QTableWidget>(view, "Ученики");
    EXPECT_EQ(pupils->currentRow(), 0);
}

// The tasks chart from the keyboard: the arrows choose a bar, which the
// description names and the chart draws chosen while it has the focus;
// Enter or Space opens the chosen bar's task.
TEST_F(ResultsViewTest, ABarOfTheTasksChartIsChosenAndOpenedByKeys)
{
    ResultsView* view = openView();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* chart = qobject_cast<TaskChartView*>(named<QChartView>(view, "Задания по доле неверных ответов"));
    ASSERT_NE(chart, nullptr);
    chart->setFocus();
    ASSERT_TRUE(chart->hasFocus());
    const QString first = "Полоса 1 из 2: Tickets.dbs, № 1: 67 %";
    const QString second = "Полоса 2 из 2: Tickets.dbs, № 2: 33 %";
    struct Case {
        std::vector<Qt::Key> keys;
        int chosen;
        QString description;
    };
    const Case cases[] = {
        {{}, 0, first},
        {{Qt::Key_Down}, 1, second},
        {{Qt::Key_Down, Qt::Key_Down}, 1, second}, // the last bar stays chosen
        {{Qt::Key_Right, Qt::Key_Up}, 0, first},
        {{Qt::Key_Up}, 0, first},
        {{Qt::Key_End}, 1, second},
        {{Qt::Key_End, Qt::Key_Left}, 0, first},
        {{Qt::Key_End, Qt::Key_Home}, 0, first},
    };
    const auto* set = static_cast<QHorizontalBarSeries*>(chart->chart()->series().first())->barSets().first();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString() + " after " + std::to_string(c.keys.size()) + " keys");
        chart->chooseBar(0);
        for (Qt::Key key : c.keys)
            QTest::keyClick(chart, key);
        EXPECT_EQ(chart->chosenBar(), c.chosen);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description), c.description);
        // The series counts its bars from the bottom.
        EXPECT_EQ(set->selectedBars(), QList<int>{1 - c.chosen});
    }
    named<QLineEdit>(view, "Класс")->setFocus();
    EXPECT_TRUE(set->selectedBars().isEmpty()) << "drawn chosen only while the keys act on it";

    const struct {
        Qt::Key key;
        int bar;
        const char* says;
    } opens[] = {{Qt::Key_Return, 1, "Ответов: 3, неверных: 1 (33 %)"},
                 {Qt::Key_Enter, 0, "Ответов: 3, неверных: 2 (67 %)"},
                 {Qt::Key_Space, 1, "Ответов: 3, неверных: 1 (33 %)"}};
    for (const auto& open : opens) {
        SCOPED_TRACE(open.says);
        chart->setFocus();
        chart->chooseBar(open.bar);
        QTest::keyClick(chart, open.key);
        auto* dialog = view->findChild<QDialog*>("taskDialog");
        ASSERT_NE(dialog, nullptr);
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.join('\n').contains(open.says)) << texts.join('\n').toStdString();
        delete dialog;
    }
}

TEST_F(ResultsViewTest, FiltersNarrowEveryPartAndTheFolderIsRemembered)
{
    ResultsView* view = openView();
    // Records are counted on a worker: what a filter shows comes once it is done.
    QSignalSpy counted(view, &ResultsView::counted);
    auto* account = named<QComboBox>(view, "Ученик");
    ASSERT_EQ(account->count(), 3); // all, Ира, Олег
    account->setCurrentIndex(account->findData("Олег"));
    ASSERT_TRUE(counted.wait(10000));
    // Neither record of Олег has a mistake, so the bars vanish and the chart's description says so
    // instead.
    EXPECT_EQ(view->shownRecords().size(), 2);
    EXPECT_TRUE(view->taskBars().isEmpty());
    EXPECT_EQ(named<QChartView>(view, "Задания по доле неверных ответов")->accessibleDescription(), "ошибок нет");

    // Two changes in a row: what is shown is the filters as they end up.
    account->setCurrentIndex(0);
    auto* ticket = named<QComboBox>(view, "Билет");
    ticket->setCurrentIndex(ticket->findData("Tickets.dbs"));
    ASSERT_TRUE(counted.wait(10000));
    // Back to all pupils, three of the four records are from Tickets.dbs.
    EXPECT_EQ(view->shownRecords().size(), 3);
    EXPECT_EQ(view->filter().ticket, "Tickets.dbs");

    // A second window opens the folder chosen last.
    TeacherWindow again(TaskCatalog(appDir, "kzrtpl"), QString());
    QSignalSpy loaded(again.results(), &ResultsView::loaded);
    // Loading has begun in the constructor and is still running, so the spy made just after it
    // catches the signal.
    ASSERT_TRUE(again.results()->loading());
    ASSERT_TRUE(loaded.wait(10000));
    // All four records again: the folder is remembered, the filters of the first window are not.
    EXPECT_EQ(again.results()->shownRecords().size(), 4);
}

TEST_F(ResultsViewTest, TheReportOfTheFilteredRecordsIsSavedAsPdf)
{
    ResultsView* view = openView();
    QSignalSpy counted(view, &ResultsView::counted);
    auto* account = named<QComboBox>(view, "Ученик");
    account->setCurrentIndex(account->findData("Олег"));
    ASSERT_TRUE(counted.wait(10000));
    const QString path = folder.filePath("отчёт.pdf");
    QString why;
    ASSERT_TRUE(view->saveReport(path, why)) << why.toStdString();
    const QString shown = pdfText(path);
    EXPECT_TRUE(shown.contains("Отбор: ученик Олег")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Билетов: 2")) << shown.toStdString();
    // The filter reaches the report as well: the other pupil must not appear anywhere in it.
    EXPECT_FALSE(shown.contains("Ира")) << shown.toStdString();

    // The directory нет does not exist, so saving fails and the reason names the path.
    EXPECT_FALSE(view->saveReport(folder.filePath("нет/отчёт.pdf"), why));
    EXPECT_TRUE(why.contains("нет/отчёт.pdf: cannot write")) << why.toStdString();
}

// What a pupil writes in his own journal file, and what a ticket's maker
// writes in it, is shown as the characters it is made of: markup is not
// drawn (in the tables, the filters, the charts' labels and titles, the task
// window, the reader's notes and the PDF), and a mark that turns the
// direction of text is shown escaped, so no name reads as another.
TEST_F(ResultsViewTest, MarkupAndDirectionMarksFromFilesAreShownAsText)
{
    const QString ticketName = "<font size=7>Т.dbs";
    const QString question = "Что <b>значит</b> <img src=q.png> сигнал?";
    const QString variant = "<font size=7>Стой</font>";
    QTemporaryDir tickets;
    QList<Task> tasks(10);
    for (int i = 0; i < 10; ++i) {
        tasks[i].no = i + 1;
        tasks[i].question = i == 0 ? question : QString("Вопрос %1").arg(i + 1);
        tasks[i].variants = {variant, "<i>Иди</i>", "", "", ""};
        tasks[i].rightAnswer = 2;
        tasks[i].explanation = "<u>Пояснение</u>";
    }
    QString error;
    ASSERT_TRUE(writeTicketFile(tickets.filePath(ticketName), "пароль", tasks, error)) << error.toStdString();

    QTemporaryDir results;
    const QString bold = "<b>Ира</b>";
    const QString reversed = QString(QChar(0x202e)) + "аннА";
    {
        QFile file(results.filePath("<b>журнал.jsonl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray lines = line("1", "x", 2, TicketEnd::TimeOut, {{1, 2}, {2, 2}}, "<font size=7>Т.dbs")
                         + line("2", "x", 3, TicketEnd::TimeOut, {{1, 2}}, "<font size=7>Т.dbs");
        lines.replace("\"account\":\"x\"", "\"account\":\"" + bold.toUtf8() + "\"");
        lines.replace("класс-1", "<img src=pc.png>");
        lines.append(QByteArray(line("3", "x", 4, TicketEnd::Escape, {{1, 2}}, "<font size=7>Т.dbs"))
                         .replace("\"account\":\"x\"", "\"account\":\"" + reversed.toUtf8() + "\""));
        lines.append("{<i>damaged</i>\n");
        file.write(lines);
    }
    const QString reversedShown = "\\u202eаннА";

    window = std::make_unique<TeacherWindow>(TaskCatalog(tickets.path(), "пароль"), QString());
    ResultsView* view = window->results();
    QSignalSpy loaded(view, &ResultsView::loaded);
    view->open(results.path());
    ASSERT_TRUE(loaded.wait(10000));
    ASSERT_EQ(view->shownRecords().size(), 3);

    // The pupils' table and the records' table, as a screen reader reads their cells.
    auto cellName = [](QWidget* table, int row, int column) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(table);
        EXPECT_TRUE(a && a->tableInterface());
        QAccessibleInterface* cell = a && a->tableInterface() ? a->tableInterface()->cellAt(row, column) : nullptr;
        return cell ? cell->text(QAccessible::Name) : QString();
    };
    auto* pupils = named<QTableWidget>(view, "Ученики");
    ASSERT_EQ(pupils->rowCount(), 2);
    EXPECT_EQ(cellName(pupils, 0, 0), bold);
    EXPECT_EQ(cellName(pupils, 1, 0), reversedShown);
    EXPECT_EQ(cellName(pupils, 0, 3), ticketName + ", № 1 (2)");
    auto* records = named<QTableView>(view, "Записи");
    QStringList recordCells;
    for (int row = 0; row < 3; ++row)
        for (int column : {2, 3, 4})
            recordCells << cellName(records, row, column);
    EXPECT_TRUE(recordCells.contains("<img src=pc.png>")) << recordCells.join(" | ").toStdString();
    EXPECT_TRUE(recordCells.contains(reversedShown)) << recordCells.join(" | ").toStdString();
    EXPECT_TRUE(recordCells.contains(ticketName)) << recordCells.join(" | ").toStdString();
    EXPECT_FALSE(recordCells.join("").contains(QChar(0x202e)));
    auto* account = named<QComboBox>(view, "Ученик");
    EXPECT_NE(account->findText(bold), -1);
    EXPECT_NE(account->findText(reversedShown), -1);
    EXPECT_NE(named<QComboBox>(view, "Компьютер")->findText("<img src=pc.png>"), -1);

    // The charts: what a screen reader is told, and the texts they draw.
    auto* tasksChart = named<QChartView>(view, "Задания по доле неверных ответов");
    EXPECT_EQ(tasksChart->accessibleDescription(), "Полоса 1 из 1: " + ticketName + ", № 1: 100 %");
    auto drawn = [](QChartView* chart) {
        QStringList texts;
        for (QGraphicsItem* item : chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                texts << text->toPlainText();
        return texts.join('\n').replace(QChar::LineSeparator, ' ').replace('\n', ' ');
    };
    EXPECT_TRUE(drawn(tasksChart).contains(ticketName + ", № 1: Что <b>значит</b> <img src=q.png> сигнал?"))
        << drawn(tasksChart).toStdString();
    EXPECT_TRUE(drawn(named<QChartView>(view, "Баллы ученика по времени")).contains("Верных ответов в билете: " + bold))
        << drawn(named<QChartView>(view, "Баллы ученика по времени")).toStdString();

    // The reader's note on the damaged line names the file as it is named.
    QLabel* status = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->text().startsWith("Записей в папке"))
            status = label;
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    QTextDocument tooltip;
    tooltip.setHtml(status->toolTip());
    EXPECT_TRUE(tooltip.toPlainText().contains("<b>журнал.jsonl")) << status->toolTip().toStdString();

    // The task's window.
    view->openTask(0);
    auto* dialog = view->findChild<QDialog*>("taskDialog");
    ASSERT_NE(dialog, nullptr);
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(question)) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("1. " + variant + " — выбран неверно 3 раза")) << texts.join('\n').toStdString();
    EXPECT_TRUE(dialog->windowTitle().contains(ticketName));
    delete dialog;

    // The PDF: its text as pdftotext reads it.
    view->setClassName("<i>5 «А»</i>");
    const QString path = results.filePath("отчёт.pdf");
    QString why;
    ASSERT_TRUE(view->saveReport(path, why)) << why.toStdString();
    const QString pdf = pdfText(path);
    for (const QString& text : {QString("Класс: <i>5 «А»</i>"), bold, reversedShown, ticketName + ", № 1 — неверно 3 из 3",
                                question, "Чаще всего выбирали неверно: 1. " + variant + " (3 раза)",
                                QString("Верный ответ: 2. <i>Иди</i>"), QString("Пояснение: <u>Пояснение</u>")})
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << " not in: " << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QChar(0x202e)));
}

// The class the report names is given in the view and remembered for each
// folder; without one the report names the folder.
TEST_F(ResultsViewTest, TheClassNameIsRememberedForEachFolder)
{
    ResultsView* view = openView();
    auto* classLine = named<QLineEdit>(view, "Класс");
    ASSERT_NE(classLine, nullptr);
    EXPECT_EQ(classLine->text(), "");
    EXPECT_EQ(classLine->placeholderText(), QFileInfo(folder.path()).fileName());
    type(classLine, "3 «Б»");
    const QString path = folder.filePath("отчёт.pdf");
    QString why;
    ASSERT_TRUE(view->saveReport(path, why)) << why.toStdString();
    EXPECT_TRUE(pdfText(path).contains("Класс: 3 «Б»"));

    QTemporaryDir other;
    QSignalSpy loaded(view, &ResultsView::loaded);
    view->open(other.path());
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(classLine->text(), "");
    ASSERT_TRUE(view->saveReport(path, why)) << why.toStdString();
    EXPECT_TRUE(pdfText(path).contains("Класс: " + QFileInfo(other.path()).fileName()));

    // Another window, as the next start: the folder's class is still there.
    TeacherWindow again(TaskCatalog(appDir, "kzrtpl"), QString());
    QSignalSpy againLoaded(again.results(), &ResultsView::loaded);
    again.results()->open(folder.path());
    ASSERT_TRUE(againLoaded.wait(10000));
    EXPECT_EQ(named<QLineEdit>(again.results(), "Класс")->text(), "3 «Б»");
    // Cleared, it is forgotten.
    named<QLineEdit>(again.results(), "Класс")->selectAll();
    type(named<QLineEdit>(again.results(), "Класс"), " ");
    view->open(folder.path());
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(classLine->text(), "");
}

// "Печать" opens the print dialog; accepted, the report goes to the printer
// it was given (here one that prints to a file), cancelled, nowhere.
TEST_F(ResultsViewTest, PrintingGoesThroughThePrintDialog)
{
    ResultsView* view = openView();
    const QString path = folder.filePath("печать.pdf");
    // Cancelling comes first, while no file exists. The other way round, the file from the
    // accepted pass would still be there and the check after Cancel would fail.
    for (const bool accept : {false, true}) {
        bool seen = false;
        // Queued before the click, because the click does not return until the print dialog
        // closes. The timer fires in the dialog's own event loop and answers it from there.
        QTimer::singleShot(0, view, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // A failed assertion leaves just this lambda, so seen stays false and the check after
            // the click fails too.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // The dialog's own choice: printing to a file, by the name typed.
            auto* printers = dialog->findChild<QComboBox*>("printers");
            auto* fileName = dialog->findChild<QLineEdit*>("filename");
            ASSERT_TRUE(printers && fileName);
            // The last entry of the list is the one that prints to a file.
            printers->setCurrentIndex(printers->count() - 1);
            fileName->setText(path);
            accept ? dialog->accept() : dialog->reject();
        });
        for (QPushButton* button : view->findChildren<QPushButton*>())
            if (button->text() == "Печать…")
                button->click();
        EXPECT_TRUE(seen);
        EXPECT_EQ(QFile::exists(path), accept);
    }
    // No filter is set here, so the printed report names both pupils.
    const QString printed = pdfText(path);
    EXPECT_TRUE(printed.contains("Ира")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Олег")) << printed.toStdString();
}

TEST_F(ResultsViewTest, AMissingFolderIsSaidAndNothingShown)
{
    window = std::make_unique<TeacherWindow>(TaskCatalog(appDir, "kzrtpl"), QString());
    ResultsView* view = window->results();
    QSignalSpy loaded(view, &ResultsView::loaded);
    view->open(folder.filePath("нет такой"));
    // The signal comes for a missing folder too, so whoever waits for it is not left hanging.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(view->shownRecords().isEmpty());
    bool said = false;
    // Any label of the view may carry the message; its place is not fixed by the test.
    for (QLabel* label : view->findChildren<QLabel*>())
        said = said || label->text().contains("Такой папки нет.");
    EXPECT_TRUE(said);
}

// A file others can write is named under the status line, with what was
// found; the records are shown all the same.
TEST_F(ResultsViewTest, FilesSomeoneElseMayHaveWrittenAreNamed)
{
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("класс-1.jsonl"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                          | QFile::ReadOther | QFile::WriteOther));
    ResultsView* view = openView();
    EXPECT_EQ(view->shownRecords().size(), 4);
    QLabel* warnings = named<QLabel>(view, "Файлы, которые мог изменить не их ученик");
    ASSERT_TRUE(warnings);
    EXPECT_FALSE(warnings->isHidden());
    EXPECT_TRUE(warnings->text().contains("(1):")) << warnings->text().toStdString();
    EXPECT_TRUE(warnings->text().contains("класс-1.jsonl — ")) << warnings->text().toStdString();
    EXPECT_TRUE(warnings->text().contains("0666")) << warnings->text().toStdString();

    ASSERT_TRUE(QFile::setPermissions(folder.filePath("класс-1.jsonl"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QSignalSpy loaded(view, &ResultsView::loaded);
    view->open(folder.path());
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(warnings->isHidden());
}

// The first start, with nothing remembered: the program opens the folder
// the quiz on this computer writes to, names it, and does not remember it
// as the teacher's choice. Run in a process of its own (its settings and
// data folders are its own from the first use on).
class FirstStart : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", home->filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home->filePath("data").toUtf8());
        ASSERT_TRUE(QDir().mkpath(home->filePath("config/Velmora")));
    }
    static void TearDownTestSuite() { delete home; }

    void SetUp() override
    {
        QSettings().remove("Results/Folder");
        QSettings().sync();
        ASSERT_TRUE(QSettings().fileName().startsWith(home->path()))
            << "run apart (--gtest_filter=FirstStart.*): settings were read before, from " << QSettings().fileName().toStdString();
    }

    // The quiz's settings file with these lines.
    static void quizSettings(const QByteArray& lines)
    {
        QFile file(home->filePath("config/Velmora/Dorvela.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\n" + lines);
    }

    // A results folder with one record of Ира's.
    static QString resultsFolder(const QString& path)
    {
        EXPECT_TRUE(QDir().mkpath(path));
        QFile file(path + "/класс-1.jsonl");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line("1", "Ира", 2, TicketEnd::Escape, {{2, 1}, {3, 3}}));
        return path;
    }

    // The window as the program makes it; true when its view has read a folder.
    bool start()
    {
        window = std::make_unique<TeacherWindow>(TaskCatalog(appDir, "kzrtpl"), QString(), quizResultsFolder(Settings::standard()));
        QSignalSpy loaded(window->results(), &ResultsView::loaded);
        return window->results()->loading() && loaded.wait(10000);
    }

    QString label() const { return named<QLabel>(window->results(), "Папка результатов викторины")->text(); }

    static inline QTemporaryDir* home = nullptr;
    QString appDir = qEnvironmentVariable("DORVELA_APP_DIR");
    std::unique_ptr<TeacherWindow> window;
};

TEST_F(FirstStart, TheQuizsResultsFolderSettingIsOpenedAndNamed)
{
    const QString folder = resultsFolder(home->filePath("общая папка"));
    quizSettings("ResultsFolder=" + folder.toUtf8() + "\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(window->results()->folder(), folder);
    EXPECT_EQ(window->results()->shownRecords().size(), 1);
    EXPECT_TRUE(label().contains(folder.toHtmlEscaped())) << label().toStdString();
    EXPECT_FALSE(label().contains("<a ")) << "a link to the folder shown";
    // Not the teacher's choice: the next start follows the setting again.
    EXPECT_FALSE(QSettings().contains("Results/Folder"));
}

TEST_F(FirstStart, WithoutTheSettingTheQuizsDefaultFolderIsOpened)
{
    quizSettings("SoundOn=1\n");
    const QString folder = resultsFolder(home->filePath("data/Velmora/Dorvela/results"));
    ASSERT_TRUE(start());
    EXPECT_EQ(window->results()->folder(), folder);
    EXPECT_EQ(window->results()->shownRecords().size(), 1);
    EXPECT_TRUE(label().contains(folder)) << label().toStdString();
}

TEST_F(FirstStart, AFolderTheTeacherChoseWinsAndTheQuizsIsALinkAway)
{
    quizSettings("");
    const QString quiz = resultsFolder(home->filePath("data/Velmora/Dorvela/results"));
    const QString chosen = home->filePath("выбранная");
    ASSERT_TRUE(QDir().mkpath(chosen));
    QSettings().setValue("Results/Folder", chosen);
    ASSERT_TRUE(start());
    EXPECT_EQ(window->results()->folder(), chosen);
    EXPECT_TRUE(window->results()->shownRecords().isEmpty());
    auto* link = named<QLabel>(window->results(), "Папка результатов викторины");
    EXPECT_TRUE(label().contains(quiz) && label().contains("<a ")) << label().toStdString();
    QSignalSpy loaded(window->results(), &ResultsView::loaded);
    emit link->linkActivated("quiz-folder");
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(window->results()->folder(), quiz);
    EXPECT_EQ(window->results()->shownRecords().size(), 1);
    // Opened by the teacher, it is remembered.
    EXPECT_EQ(QSettings().value("Results/Folder").toString(), quiz);
}

// The teacher's program's languages: Qt's own buttons, the results
// reader's and the ticket maker's words are Russian whatever the locale.
// Run in a process of its own (the translators stay installed).
TEST(Languages, QtsButtonsAndTheReadersWordsAreRussianInEveryLocale)
{
    const auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove('&');
    };
    EXPECT_EQ(cancel(), "Cancel");
    installTeacherTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(cancel(), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("results", "give one results folder"), "укажите одну папку результатов");
    EXPECT_EQ(QCoreApplication::translate("tickets", "not UTF-8 text"), "не текст в UTF-8");
}
