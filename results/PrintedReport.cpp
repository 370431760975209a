#include "results/PrintedReport.h"

#include "results/ResultsCharts.h"
#include "results/TaskCatalog.h"
#include "results/TaskPicture.h"

#include <QChart>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <utility>

namespace dorvela {

namespace {

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString scoreText(double score)
{
    return QString::number(score, 'f', 1).replace(u'.', u',');
}

} // namespace

// A cursor down the pages: text and pictures placed one under the other,
// a new page begun where the next one does not fit.
class PrintedReport::Pages {
public:
    explicit Pages(QPagedPaintDevice& device)
        : device_(device)
        , painter_(&device)
        , width_(device.width())
        , height_(device.height())
    {
    }

    bool active() const { return painter_.isActive(); }
    QPainter& painter() { return painter_; }
    int width() const { return width_; }
    // Millimetres in device pixels.
    int mm(double millimetres) const { return int(millimetres * device_.logicalDpiY() / 25.4); }

    void text(const QString& text, double points, bool bold = false, int indent = 0)
    {
        QFont font = painter_.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
        const QRect box(indent, 0, width_ - indent, height_);
        const QRect needed = painter_.boundingRect(box, Qt::TextWordWrap, text);
        room(needed.height());
        painter_.drawText(QRect(indent, y_, width_ - indent, needed.height()), Qt::TextWordWrap, text);
        y_ += needed.height() + mm(1);
    }

    // Space of that height at the cursor, on a new page if need be; its top.
    int room(int height)
    {
        if (y_ > 0 && y_ + height > height_) {
            device_.newPage();
            y_ = 0;
        }
        const int top = y_;
        return top;
    }
    void advance(int height) { y_ += height; }
    void gap(double millimetres) { y_ += mm(millimetres); }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    int width_;
    int height_;
    int y_ = 0;
};

PrintedReport::PrintedReport(QString title, const QList<TicketRecord>& records, const RecordFilter& filter,
                             TaskCatalog& catalog)
    : title_(std::move(title))
    , filter_(filter)
    , statistics_(ResultsStatistics::of(records))
    , catalog_(catalog)
{
}

bool PrintedReport::paint(QPagedPaintDevice& device) const
{
    Pages pages(device);
    if (!pages.active())
        return false;
    paintHeader(pages);
    pages.gap(4);
    const QList<ResultsCharts::TaskBar> bars = ResultsCharts::taskBars(statistics_, catalog_);
    paintChart(pages, bars);
    pages.gap(4);
    paintHardestTasks(pages, bars);
    pages.gap(4);
    paintPupils(pages);
    return true;
}

// The class, the dates, what the records were narrowed to, the counts and
// how the tickets ended.
void PrintedReport::paintHeader(Pages& pages) const
{
    const ResultsStatistics& s = statistics_;
    pages.text(tr("Результаты викторины «Дорвела»"), 18, true);
    pages.text(tr("Класс: %1").arg(title_), 12);
    const QDate from = filter_.from ? *filter_.from : s.first.date();
    const QDate to = filter_.to ? *filter_.to : s.last.date();
    pages.text(s.records == 0 && !filter_.from && !filter_.to
                   ? tr("Даты: записей нет")
                   : tr("Даты: с %1 по %2").arg(dateText(from), dateText(to)),
               12);
    QStringList narrowed;
    if (!filter_.computer.isEmpty())
        narrowed << tr("компьютер %1").arg(filter_.computer);
    if (!filter_.account.isEmpty())
        narrowed << tr("ученик %1").arg(filter_.account);
    if (!filter_.ticket.isEmpty())
        narrowed << tr("билет %1").arg(filter_.ticket);
    if (!narrowed.isEmpty())
        pages.text(tr("Отбор: %1").arg(narrowed.join(QStringLiteral(", "))), 12);
    pages.text(tr("Билетов: %1 (%2).").arg(s.records).arg(ResultsCharts::endsText(s.ends)), 11);
    pages.text(tr("Средний балл законченных билетов: %1 из 10.").arg(scoreText(s.averageScore)), 11);
}

// The chart, drawn by Qt Charts into the page.
void PrintedReport::paintChart(Pages& pages, const QList<ResultsCharts::TaskBar>& bars) const
{
    QGraphicsScene scene;
    QChart* chart = ResultsCharts::tasksChart(bars);
    scene.addItem(chart);
    const QSizeF size(800, 80 + 48 * std::max<qsizetype>(bars.size(), 2));
    chart->resize(size);
    const int height = int(pages.width() * size.height() / size.width());
    const int top = pages.room(height);
    scene.render(&pages.painter(), QRectF(0, top, pages.width(), height), QRectF(QPointF(0, 0), size));
    pages.advance(height);
}

void PrintedReport::paintHardestTasks(Pages& pages, const QList<ResultsCharts::TaskBar>& bars) const
{
    pages.text(tr("Самые трудные задания"), 14, true);
    if (bars.isEmpty())
        pages.text(tr("Неверных ответов нет."), 11);
    for (qsizetype i = 0; i < std::min<qsizetype>(bars.size(), HardestShown); ++i) {
        paintHardestTask(pages, i + 1, bars.at(i).statistics);
        pages.gap(2);
    }
}

// One of the hardest tasks: its title, question and picture, the right
// answer and the wrong one chosen most often.
void PrintedReport::paintHardestTask(Pages& pages, qsizetype number, const TaskStatistics& t) const
{
    const Task* task = catalog_.task(t.task);
    pages.text(tr("%1. %2 — неверно %3 из %4 (%5 %)")
                   .arg(number)
                   .arg(taskTitle(t.task))
                   .arg(t.wrong)
                   .arg(t.answered)
                   .arg(t.wrongPercent()),
               12, true);
    if (task) {
        pages.text(task->question.simplified(), 11, false, pages.mm(5));
        const QImage picture = taskPicture(catalog_, task->picture);
        if (!picture.isNull()) {
            const int width = pages.mm(70);
            const int height = width * picture.height() / std::max(picture.width(), 1);
            const int top = pages.room(height);
            pages.painter().drawImage(QRect(pages.mm(5), top, width, height), picture);
            pages.advance(height + pages.mm(1));
        }
    }
    // Variants drawn in a picture have only a picture's name for text.
    auto variantText = [task](int v) {
        return task && !task->hasPictureVariants() ? task->variant(v).simplified() : QString();
    };
    const QString right = variantText(t.rightVariant);
    pages.text(tr("Верный ответ: %1%2")
                   .arg(t.rightVariant)
                   .arg(right.isEmpty() ? QString() : QStringLiteral(". ") + right),
               11, false, pages.mm(5));
    if (const int wrong = t.mostChosenWrong()) {
        const QString text = variantText(wrong);
        pages.text(tr("Чаще всего выбирали неверно: %1%2 (%3 раз)")
                       .arg(wrong)
                       .arg(text.isEmpty() ? QString() : QStringLiteral(". ") + text)
                       .arg(t.wrongChoices[size_t(wrong - 1)]),
                   11, false, pages.mm(5));
    }
}

// The pupils' table: pupil, tickets, average, the tasks missed most often.
void PrintedReport::paintPupils(Pages& pages) const
{
    const ResultsStatistics& s = statistics_;
    // The heading stays with the table's first rows.
    pages.room(pages.mm(30));
    pages.text(tr("Ученики"), 14, true);
    if (s.pupils.isEmpty())
        pages.text(tr("Записей нет."), 11);
    else
        paintPupilRow(pages, {tr("Ученик"), tr("Билетов"), tr("Средний балл"), tr("Чаще всего ошибается")}, true);
    for (const PupilStatistics& p : s.pupils) {
        QStringList missed;
        for (const MissedTask& m : p.missed)
            missed << QStringLiteral("%1 (%2)").arg(taskTitle(m.task)).arg(m.times);
        paintPupilRow(pages,
                      {p.account, QString::number(p.tickets),
                       p.ended == 0 ? QStringLiteral("—") : scoreText(p.averageScore),
                       missed.join(QStringLiteral("; "))},
                      false);
    }
}

// A row of the pupils' table, its cells wrapped in their columns and a line
// under it.
void PrintedReport::paintPupilRow(Pages& pages, const QStringList& cells, bool bold) const
{
    const int w = pages.width();
    const int columns[] = {0, w * 30 / 100, w * 42 / 100, w * 56 / 100, w};
    QFont font = pages.painter().font();
    font.setPointSizeF(10);
    font.setBold(bold);
    pages.painter().setFont(font);
    int height = 0;
    for (int c = 0; c < 4; ++c)
        height = std::max(height, pages.painter()
                                      .boundingRect(QRect(0, 0, columns[c + 1] - columns[c] - pages.mm(2), 10000),
                                                    Qt::TextWordWrap, cells.value(c))
                                      .height());
    const int top = pages.room(height + pages.mm(1));
    for (int c = 0; c < 4; ++c)
        pages.painter().drawText(QRect(columns[c], top, columns[c + 1] - columns[c] - pages.mm(2), height),
                                 Qt::TextWordWrap, cells.value(c));
    pages.painter().drawLine(0, top + height + pages.mm(0.5), w, top + height + pages.mm(0.5));
    pages.advance(height + pages.mm(1));
}

bool PrintedReport::writePdf(const QString& path, QString& why) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(tr("Результаты викторины «Дорвела»: %1").arg(title_));
        writer.setCreator(QStringLiteral("Dorvela"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        if (!paint(writer)) {
            why = QStringLiteral("%1: cannot draw the report").arg(path);
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        why = QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace dorvela
