#include "results/PrintedReport.h"

#include "results/DisplayText.h"
#include "results/ResultsCharts.h"
#include "results/ResultsReport.h"
#include "results/TaskCatalog.h"
#include "results/TaskPicture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace dorvela {

namespace {

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The blue of the chart's bars, the green of a right answer's frame and the
// red of the wrong one chosen most often (dashed, to tell them apart in
// black and white).
constexpr QRgb kBarColour = 0x209fdf;
constexpr QRgb kRightColour = 0x1b6e20;
constexpr QRgb kWrongColour = 0xb71c1c;

// Texts wrap between words, and a word wider than its column anywhere in it
// (a pupil's name may be one long word).
QTextOption wrapping(Qt::Alignment alignment = Qt::AlignLeft)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// A picture's size at the width given, its height at most the height given.
QSize fitted(const QImage& picture, int width, int height)
{
    if (picture.isNull())
        return {};
    return picture.size().scaled(width, std::max(height, 1), Qt::KeepAspectRatio).boundedTo(QSize(width, height));
}

} // namespace

// The report laid out down its pages before any is painted, so that each
// page can say how many there are: what a page shows is a list of drawings,
// placed by a cursor that begins a new page where the next piece does not
// fit (and draws what each new page begins with, a table's header).
class PrintedReport::Pages {
public:
    using Drawing = std::function<void(QPainter&)>;

    explicit Pages(QPagedPaintDevice& device)
        : device_(device)
        , painter_(&device)
        , font_(painter_.font())
        , width_(device.width())
        , height_(device.height() - footerHeight())
    {
        pages_.append(QList<Drawing>());
    }

    bool active() const { return painter_.isActive(); }
    int width() const { return width_; }
    // The height of a page above its footer.
    int height() const { return height_; }
    // Millimetres in device pixels.
    int mm(double millimetres) const { return int(millimetres * device_.logicalDpiY() / 25.4); }

    QFont font(double points, bool bold = false) const
    {
        QFont font = font_;
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    // The height a text takes, wrapped at the width given, with the space under it.
    int textHeight(const QString& text, double points, bool bold = false, int indent = 0)
    {
        return boxHeight(text, font(points, bold), width_ - indent) + mm(1);
    }
    int boxHeight(const QString& text, const QFont& font, int width)
    {
        painter_.setFont(font);
        return int(std::ceil(painter_.boundingRect(QRectF(0, 0, std::max(width, 1), height_), text, wrapping()).height()));
    }

    void text(const QString& text, double points, bool bold = false, int indent = 0)
    {
        const int height = textHeight(text, points, bold, indent);
        const int top = room(height);
        const QRect box(indent, top, width_ - indent, height - mm(1));
        draw([box, text, f = font(points, bold)](QPainter& p) {
            p.setFont(f);
            p.drawText(QRectF(box), text, wrapping());
        });
        advance(height);
    }

    void picture(const QImage& picture, const QRect& box)
    {
        draw([picture, box](QPainter& p) { p.drawImage(box, picture); });
    }

    // Space of that height at the cursor, on a new page if need be; its top.
    int room(int height)
    {
        if (y_ > 0 && y_ + height > height_)
            newPage();
        return y_;
    }
    int top() const { return y_; }
    void advance(int height) { y_ += height; }
    // Space under a piece; none at the top of a page.
    void gap(double millimetres)
    {
        if (y_ > 0)
            y_ += mm(millimetres);
    }
    void draw(Drawing drawing) { pages_.back().append(std::move(drawing)); }
    // What each page begun from now on begins with (nothing when empty).
    void setPageStart(std::function<void()> start) { pageStart_ = std::move(start); }

    // Paints every page laid out, each with the footer's text on its left
    // and "Страница N из M" on its right.
    void paint(const QString& footer)
    {
        const qsizetype count = pages_.size();
        const QFont small = font(8);
        const int line = footerHeight() - mm(4);
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0)
                device_.newPage();
            for (const Drawing& drawing : std::as_const(pages_.at(i)))
                drawing(painter_);
            const QRect box(0, height_ + mm(4), width_, line);
            painter_.setPen(Qt::black);
            painter_.drawLine(0, height_ + mm(2), width_, height_ + mm(2));
            painter_.setFont(small);
            const QString number = tr("Страница %1 из %2").arg(i + 1).arg(count);
            const QFontMetrics metrics = painter_.fontMetrics();
            // A long class name gives way to the page's number.
            const int left = width_ - metrics.horizontalAdvance(number) - mm(5);
            painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(footer, Qt::ElideRight, left));
            painter_.drawText(box, Qt::AlignRight | Qt::AlignTop, number);
        }
    }

private:
    int footerHeight() const { return mm(10); }

    void newPage()
    {
        pages_.append(QList<Drawing>());
        y_ = 0;
        if (pageStart_)
            pageStart_();
    }

    QPagedPaintDevice& device_;
    QPainter painter_;
    QFont font_;
    int width_;
    int height_;
    int y_ = 0;
    QList<QList<Drawing>> pages_;
    std::function<void()> pageStart_;
};

PrintedReport::PrintedReport(QString title, const QList<TicketRecord>& records, const RecordFilter& filter,
                             TaskCatalog& catalog, QDateTime made)
    : title_(std::move(title))
    , filter_(filter)
    , statistics_(ResultsStatistics::of(records))
    , catalog_(catalog)
    , made_(std::move(made))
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
    pages.paint(footerText());
    return true;
}

QString PrintedReport::footerText() const
{
    return tr("«Дорвела», класс %1. Отчёт составлен %2 в %3")
        .arg(DisplayText::plain(title_), dateText(made_.date()), made_.time().toString(QStringLiteral("HH:mm")));
}

// The class, the dates, what the records were narrowed to, the counts and
// how the tickets ended.
void PrintedReport::paintHeader(Pages& pages) const
{
    const ResultsStatistics& s = statistics_;
    pages.text(tr("Результаты викторины «Дорвела»"), 18, true);
    pages.text(tr("Класс: %1").arg(DisplayText::plain(title_)), 12);
    const QDate from = filter_.from ? *filter_.from : s.first.date();
    const QDate to = filter_.to ? *filter_.to : s.last.date();
    pages.text(s.records == 0 && !filter_.from && !filter_.to
                   ? tr("Даты: записей нет")
                   : tr("Даты: с %1 по %2").arg(dateText(from), dateText(to)),
               12);
    QStringList narrowed;
    if (!filter_.computer.isEmpty())
        narrowed << tr("компьютер %1").arg(DisplayText::plain(filter_.computer));
    if (!filter_.account.isEmpty())
        narrowed << tr("ученик %1").arg(DisplayText::plain(filter_.account));
    if (!filter_.ticket.isEmpty())
        narrowed << tr("билет %1").arg(DisplayText::plain(filter_.ticket));
    if (!narrowed.isEmpty())
        pages.text(tr("Отбор: %1").arg(narrowed.join(QStringLiteral(", "))), 12);
    pages.text(tr("Билетов: %1 (%2).").arg(s.records).arg(ResultsCharts::endsText(s.ends)), 11);
    pages.text(tr("Средний балл законченных билетов: %1 из 10.").arg(RussianNumbers::decimal(s.averageScore)), 11);
}

// The tasks by share of wrong answers as bars, each named in full (its
// title and question, wrapped) at its left, the chart kept on one page.
void PrintedReport::paintChart(Pages& pages, const QList<ResultsCharts::TaskBar>& bars) const
{
    const QString heading = tr("Задания по доле неверных ответов");
    if (bars.isEmpty()) {
        pages.room(pages.textHeight(heading, 14, true) + pages.textHeight(heading, 11));
        pages.text(heading, 14, true);
        pages.text(tr("Неверных ответов нет."), 11);
        return;
    }
    const int w = pages.width();
    const int labelWidth = w * 45 / 100;
    const int barLeft = labelWidth + pages.mm(3);
    const int barWidth = w - barLeft - pages.mm(14);
    const QFont labelFont = pages.font(9);
    QStringList labels;
    QList<int> rows;
    QList<int> labelHeights;
    int rowsHeight = 0;
    for (const ResultsCharts::TaskBar& bar : bars) {
        const QString question = catalog_.question(bar.statistics.task).simplified();
        QString label = taskTitle(bar.statistics.task);
        if (!question.isEmpty())
            label += QStringLiteral(": ") + DisplayText::plain(question);
        labels << label;
        labelHeights << pages.boxHeight(label, labelFont, labelWidth);
        rows << std::max(labelHeights.back(), pages.mm(6)) + pages.mm(2);
        rowsHeight += rows.back();
    }
    const int scaleHeight = pages.boxHeight(QStringLiteral("100 %"), labelFont, w) + pages.mm(1);
    const int headingHeight = pages.textHeight(heading, 14, true);
    pages.room(headingHeight + rowsHeight + scaleHeight);
    pages.text(heading, 14, true);
    const int top = pages.top();
    const int mm1 = pages.mm(1), mm2 = pages.mm(2), mm6 = pages.mm(6), mm14 = pages.mm(14);
    pages.draw([=](QPainter& p) {
        p.setFont(labelFont);
        // The scale: a line at each quarter, its share beneath.
        p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 0));
        for (int q = 0; q <= 4; ++q) {
            const int x = barLeft + barWidth * q / 4;
            p.drawLine(x, top, x, top + rowsHeight);
        }
        p.setPen(Qt::black);
        for (int q = 0; q <= 4; ++q) {
            const int x = barLeft + barWidth * q / 4;
            p.drawText(QRect(x - barWidth / 8, top + rowsHeight, barWidth / 4, scaleHeight), Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("%1 %").arg(q * 25));
        }
        int y = top;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const int height = rows.at(i);
            const int percent = bars.at(i).statistics.wrongPercent();
            p.drawText(QRectF(0, y + (height - labelHeights.at(i)) / 2, labelWidth, labelHeights.at(i)), labels.at(i),
                       wrapping(Qt::AlignRight));
            const int barHeight = std::min(height - mm2, mm6);
            const QRect barBox(barLeft, y + (height - barHeight) / 2, barWidth * percent / 100, barHeight);
            p.fillRect(barBox, QColor(kBarColour));
            p.drawText(QRect(barBox.right() + mm1, barBox.top(), mm14, barHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
            y += height;
        }
    });
    pages.advance(rowsHeight + scaleHeight);
}

void PrintedReport::paintHardestTasks(Pages& pages, const QList<ResultsCharts::TaskBar>& bars) const
{
    const QString heading = tr("Самые трудные задания");
    if (bars.isEmpty()) {
        pages.text(heading, 14, true);
        pages.text(tr("Неверных ответов нет."), 11);
        return;
    }
    // The heading stays with the first task: it is laid out with it.
    for (qsizetype i = 0; i < std::min<qsizetype>(bars.size(), HardestShown); ++i) {
        paintHardestTask(pages, i + 1, bars.at(i).statistics);
        pages.gap(3);
    }
}

// What one of the hardest tasks shows: its texts, read from the catalog's
// task (plain text), and its pictures.
struct PrintedReport::HardestTask {
    QString sectionHeading;
    QString heading;
    QString question;
    QString explanation;
    QString right;
    QString wrong;
    QImage picture;
    QImage variants;
};

PrintedReport::HardestTask PrintedReport::hardestTask(qsizetype number, const TaskStatistics& t) const
{
    HardestTask h;
    const Task* task = catalog_.task(t.task);
    h.sectionHeading = number == 1 ? tr("Самые трудные задания") : QString();
    h.heading = tr("%1. %2 — неверно %3 из %4 (%5 %)")
                    .arg(number)
                    .arg(taskTitle(t.task))
                    .arg(t.wrong)
                    .arg(t.answered)
                    .arg(t.wrongPercent());
    if (task) {
        h.question = DisplayText::plain(task->question.simplified());
        if (!task->explanation.trimmed().isEmpty())
            h.explanation = tr("Пояснение: %1").arg(DisplayText::plain(task->explanation.simplified()));
        h.picture = taskPicture(catalog_, task->picture);
        if (task->hasPictureVariants())
            h.variants = taskPicture(catalog_, task->variantPicture);
    }
    const bool pictureVariants = task && task->hasPictureVariants();
    // A variant's words: its line, or what its picture shows when the ticket says.
    auto variantText = [task, pictureVariants](int v) {
        if (!task)
            return QString();
        const QString text = pictureVariants ? task->variantDescriptions[size_t(std::clamp(v, 1, 5) - 1)]
                                             : task->variant(v);
        return v >= 1 && v <= 5 ? DisplayText::plain(text.simplified()) : QString();
    };
    auto numbered = [&variantText](int v) {
        const QString text = variantText(v);
        return text.isEmpty() ? QString::number(v) : QStringLiteral("%1. %2").arg(v).arg(text);
    };
    h.right = tr("Верный ответ: %1").arg(numbered(t.rightVariant));
    if (pictureVariants && !h.variants.isNull())
        h.right += tr(" (на рисунке вариантов в зелёной рамке)");
    if (const int most = t.mostChosenWrong()) {
        const int times = t.wrongChoices[size_t(most - 1)];
        h.wrong = tr("Чаще всего выбирали неверно: %1 (%2)")
                      .arg(numbered(most), RussianNumbers::count(times, tr("раз"), tr("раза"), tr("раз")));
        if (pictureVariants && !h.variants.isNull())
            h.wrong += tr(", в пунктирной рамке");
    }
    return h;
}

// One of the hardest tasks, all on one page: its title, question and
// picture, the picture of its variants (numbered, the right one in a green
// frame, the wrong one chosen most often in a dashed red one), the right
// answer, the wrong one chosen most often and the explanation.
void PrintedReport::paintHardestTask(Pages& pages, qsizetype number, const TaskStatistics& t) const
{
    const HardestTask h = hardestTask(number, t);
    const int indent = pages.mm(5);
    const int inner = pages.width() - indent;

    // Measured first, so that the task goes to the next page whole.
    const int numbersHeight = h.variants.isNull() ? 0 : pages.textHeight(QStringLiteral("5"), 10, true);
    int texts = pages.textHeight(h.heading, 12, true) + pages.textHeight(h.right, 11, false, indent);
    if (!h.sectionHeading.isEmpty())
        texts += pages.textHeight(h.sectionHeading, 14, true);
    if (!h.question.isEmpty())
        texts += pages.textHeight(h.question, 11, false, indent);
    if (!h.wrong.isEmpty())
        texts += pages.textHeight(h.wrong, 11, false, indent);
    if (!h.explanation.isEmpty())
        texts += pages.textHeight(h.explanation, 10, false, indent);
    // The pictures at their widths, smaller where the task would not fit a page.
    const int room = std::max(pages.height() - texts - numbersHeight - pages.mm(4), pages.mm(20));
    QSize pictureSize = fitted(h.picture, pages.mm(80), pages.mm(80));
    QSize variantsSize = fitted(h.variants, inner, pages.mm(45));
    if (pictureSize.height() + variantsSize.height() > room) {
        const double shrink = double(room) / (pictureSize.height() + variantsSize.height());
        pictureSize = fitted(h.picture, int(pictureSize.width() * shrink), int(pictureSize.height() * shrink));
        variantsSize = fitted(h.variants, int(variantsSize.width() * shrink), int(variantsSize.height() * shrink));
    }
    const int pictures = (h.picture.isNull() ? 0 : pictureSize.height() + pages.mm(1))
                       + (h.variants.isNull() ? 0 : variantsSize.height() + numbersHeight + pages.mm(1));
    pages.room(texts + pictures);

    if (!h.sectionHeading.isEmpty())
        pages.text(h.sectionHeading, 14, true);
    pages.text(h.heading, 12, true);
    if (!h.question.isEmpty())
        pages.text(h.question, 11, false, indent);
    if (!h.picture.isNull()) {
        pages.picture(h.picture, QRect(QPoint(indent, pages.top()), pictureSize));
        pages.advance(pictureSize.height() + pages.mm(1));
    }
    if (!h.variants.isNull()) {
        const QRect box(QPoint(indent, pages.top()), variantsSize);
        pages.picture(h.variants, box);
        paintVariantFrames(pages, box, t, numbersHeight);
        pages.advance(variantsSize.height() + numbersHeight + pages.mm(1));
    }
    pages.text(h.right, 11, false, indent);
    if (!h.wrong.isEmpty())
        pages.text(h.wrong, 11, false, indent);
    if (!h.explanation.isEmpty())
        pages.text(h.explanation, 10, false, indent);
}

// Over the picture of the variants in box: the right one in a green frame,
// the wrong one chosen most often in a dashed red one, and the numbers under
// the picture, numbersHeight high.
void PrintedReport::paintVariantFrames(Pages& pages, const QRect& box, const TaskStatistics& t, int numbersHeight) const
{
    const int rightVariant = t.rightVariant;
    const int mostWrong = t.mostChosenWrong();
    const QFont numbers = pages.font(10, true);
    const int frame = pages.mm(0.7);
    pages.draw([=](QPainter& p) {
        p.setFont(numbers);
        for (int v = 1; v <= 5; ++v) {
            const QRect cell(box.left() + box.width() * (v - 1) / 5, box.top(), box.width() / 5, box.height());
            if (v == rightVariant || v == mostWrong) {
                QPen pen(QColor(v == rightVariant ? kRightColour : kWrongColour), frame,
                         v == rightVariant ? Qt::SolidLine : Qt::DashLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell.adjusted(frame / 2, frame / 2, -frame / 2 - 1, -frame / 2 - 1));
            }
            p.setPen(Qt::black);
            p.drawText(QRect(cell.left(), box.bottom() + 1, cell.width(), numbersHeight), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(v));
        }
    });
}

// The pupils' table: pupil, tickets, average, the tasks missed most often;
// its header on every page it runs onto.
void PrintedReport::paintPupils(Pages& pages) const
{
    const ResultsStatistics& s = statistics_;
    const QString heading = tr("Ученики");
    const QStringList header{tr("Ученик"), tr("Билетов"), tr("Средний балл"), tr("Чаще всего ошибается")};
    // The heading stays with the table's header and first rows.
    pages.room(pages.textHeight(heading, 14, true) + pages.mm(30));
    pages.text(heading, 14, true);
    if (s.pupils.isEmpty()) {
        pages.text(tr("Записей нет."), 11);
        return;
    }
    paintPupilRow(pages, header, true);
    pages.setPageStart([this, &pages, header] {
        pages.text(tr("Ученики (продолжение)"), 11, true);
        paintPupilRow(pages, header, true);
    });
    for (const PupilStatistics& p : s.pupils) {
        QStringList missed;
        for (const MissedTask& m : p.missed)
            missed << QStringLiteral("%1 (%2)").arg(taskTitle(m.task)).arg(m.times);
        paintPupilRow(pages,
                      {DisplayText::plain(p.account), QString::number(p.tickets),
                       p.ended == 0 ? QStringLiteral("—") : RussianNumbers::decimal(p.averageScore),
                       missed.join(QStringLiteral("; "))},
                      false);
    }
    pages.setPageStart({});
}

// A row of the pupils' table, its cells wrapped in their columns and a line
// under it.
void PrintedReport::paintPupilRow(Pages& pages, const QStringList& cells, bool bold) const
{
    const int w = pages.width();
    const int gap = pages.mm(2);
    const QList<int> columns{0, w * 26 / 100, w * 38 / 100, w * 56 / 100, w};
    const QFont font = pages.font(10, bold);
    int height = 0;
    for (int c = 0; c < 4; ++c)
        height = std::max(height, pages.boxHeight(cells.value(c), font, columns[c + 1] - columns[c] - gap));
    const int top = pages.room(height + pages.mm(1));
    pages.draw([=](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        for (int c = 0; c < 4; ++c)
            p.drawText(QRectF(columns[c], top, columns[c + 1] - columns[c] - gap, height), cells.value(c), wrapping());
        const int line = top + height + std::max(gap / 4, 1);
        p.drawLine(0, line, w, line);
    });
    pages.advance(height + pages.mm(1));
}

bool PrintedReport::writePdf(const QString& path, QString& why) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = reportNotWritten(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(tr("Результаты викторины «Дорвела»: %1").arg(DisplayText::plain(title_)));
        writer.setCreator(QStringLiteral("Dorvela"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        if (!paint(writer)) {
            why = reportNotDrawn(path);
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        why = reportNotWritten(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace dorvela
