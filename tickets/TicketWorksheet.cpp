/*
 * Lays a ticket out as a printed worksheet with an answer key, on any paged paint device or as a
 * PDF. The constructor reduces the tasks to what the quiz shows; paint() then runs the same layout
 * twice over two Pages objects, first to learn the number of pages, then to draw with that number
 * in the footers. Each block is a function that takes a top position and returns its height, and
 * Pages decides on which page it goes. Both runs share one painter and must measure alike, or the
 * page total would be wrong.
 */
#include "tickets/TicketWorksheet.h"

#include "quiz/TicketPictureView.h"
#include "toolkit/FileNameCase.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PictureName.h"
#include "toolkit/PictureView.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <functional>
#include <utility>

namespace dorvela {

namespace {

// The variants a task shows as lines of text, by their numbers.
QList<int> textVariants(const Task& task)
{
    QList<int> shown;
    // The numbers keep their gaps: with only variants 1 and 3 filled the list is 1, 3, so the
    // printed numbers still agree with rightAnswer.
    for (int v = 1; v <= 5; ++v)
        if (!task.variant(v).isEmpty())
            shown << v;
    return shown;
}

// The right variant's number, or 0 when it names no variant the task has.
int rightVariant(const Task& task)
{
    // rightAnswer is wider than int, so the narrowed value is compared with the original:
    // 4294967298 would turn into 2 and pass the range check alone. A result other than 0 lies in 1
    // to 5, which paintKey() relies on for its index.
    const int right = int(task.rightAnswer);
    if (right < 1 || right > 5 || right != task.rightAnswer)
        return 0;
    return task.hasPictureVariants() || !task.variant(right).isEmpty() ? right : 0;
}

// A text of the ticket as it is printed: plain (never markup, as drawText
// takes it), without the characters that turn the direction of what
// follows or control a terminal, so that no text changes how the others
// are drawn.
QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool direction = (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
        if (!direction && (c.category() != QChar::Other_Control || u == u'\n'))
            out += c;
    }
    return out;
}

} // namespace

// Blocks placed one under the other down the pages, a block that does not
// fit under the last one begun on a new page. Laid out twice: once to count
// the pages, once to draw them with "Страница N из M".
class TicketWorksheet::Pages {
public:
    // A pageCount of 0 makes this a counting run that leaves the device untouched. The body ends 9
    // mm above the bottom edge: 6 mm for the footer and 3 mm of space over it.
    Pages(QPagedPaintDevice& device, QPainter& painter, QString title, int pageCount)
        : device_(device)
        , painter_(painter)
        , title_(std::move(title))
        , pageCount_(pageCount)
        , width_(device.width())
        , bodyHeight_(device.height() - mm(9))
    {
    }

    int width() const { return width_; }
    // Millimetres to device units, rounded to the nearest: at 300 dpi mm(100) is 1181 and mm(0.25)
    // is 3.
    int mm(double millimetres) const { return int(millimetres * device_.logicalDpiY() / 25.4 + 0.5); }
    QPainter& painter() { return painter_; }
    // False in the counting run and also while keepTogether() measures in the drawing run. A body
    // that paints directly has to ask this first, or its block would also appear at the top of the
    // page.
    bool drawing() const { return pageCount_ > 0 && !measuring_; }
    int pages() const { return page_; }

    // A block kept on one page: body(top) gives its height, and draws it
    // there when drawing().
    void keepTogether(const std::function<int(int top)>& body, double gapMm)
    {
        // The body is run at 0 just for its height, then run again at the real position. It must
        // therefore return the same height for any top and change nothing outside itself.
        measuring_ = true;
        const int height = body(0);
        measuring_ = false;
        // A block at the top of a page stays there even if it is higher than the page, since a new
        // page would give it no more room.
        if (y_ > 0 && y_ + height > bodyHeight_)
            newPage();
        if (pageCount_ > 0)
            body(y_);
        // The gap is not part of the fit check, so a block may end right at the bottom of the
        // body. y_ then passes the limit and the next block starts a new page.
        y_ += height + mm(gapMm);
    }

    void newPage()
    {
        // The footer belongs to the page being left, so it is drawn before the device moves on.
        // The counting run only advances page_ and y_.
        if (pageCount_ > 0) {
            footer();
            device_.newPage();
        }
        ++page_;
        y_ = 0;
    }

    // newPage() draws the footer of the pages it leaves; the last page gets its footer here, so
    // this has to be called once after the last block.
    void finish()
    {
        if (pageCount_ > 0)
            footer();
    }

    void setFont(double points, bool bold)
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
    }

    // Text wrapped into width at (left, top), breaking a word too long for
    // a line; its height.
    int text(int left, int top, int width, const QString& text, double points, bool bold = false,
             Qt::Alignment alignment = Qt::AlignLeft)
    {
        // The font is set in measuring runs too, because the height depends on it. It stays set on
        // the painter afterwards, and paintTask() uses that to measure its label.
        setFont(points, bold);
        const QString shown = printable(text);
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The box is far higher than any page, so the text wraps by width alone and its full
        // height is reported.
        const QRectF box(left, top, width, 1e6);
        const QRectF needed = painter_.boundingRect(box, shown, option);
        if (drawing())
            painter_.drawText(QRectF(left, top, width, needed.height()), shown, option);
        // Rounded up, so that what comes below does not touch the last line: 40.2 gives 41.
        return int(needed.height() + 0.99);
    }

    // A line to write on, from x to right at the text's base of a line at top.
    void writingLine(int x, int right, int top, int lineHeight)
    {
        if (!drawing())
            return;
        painter_.save();
        painter_.setPen(QPen(Qt::black, mm(0.25)));
        painter_.drawLine(x, top + lineHeight - mm(1), right, top + lineHeight - mm(1));
        painter_.restore();
    }

    // A picture in a thin frame, in area.
    void picture(const QImage& image, const QRect& area)
    {
        if (!drawing())
            return;
        painter_.save();
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.drawImage(area, image);
        painter_.setPen(QPen(Qt::black, mm(0.3)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(area);
        painter_.restore();
    }

private:
    void footer()
    {
        setFont(9, false);
        const QRect line(0, device_.height() - mm(6), width_, mm(6));
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignBottom, printable(title_));
        painter_.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                          TicketWorksheet::tr("Страница %1 из %2").arg(page_).arg(pageCount_));
    }

    // The order matters: the constructor calls mm() to set bodyHeight_, and mm() reads device_,
    // which must be initialised by then.
    QPagedPaintDevice& device_;
    QPainter& painter_;
    QString title_;
    int pageCount_; // 0 while the pages are counted
    int width_;
    int bodyHeight_;
    // Starts at 1 because the first page is the device's current one and needs no newPage(). After
    // a whole run it equals the number of pages.
    int page_ = 1;
    int y_ = 0;
    bool measuring_ = false;
};

TicketWorksheet::TicketWorksheet(QString title, Ticket ticket, QStringList pictureFolders)
    : title_(std::move(title))
    , ticket_(std::move(ticket))
    , pictureFolders_(std::move(pictureFolders))
{
    // Done once here, so the tasks, the key and the line of numbers all work on the same shown
    // tasks, at most Ticket::TaskCount of them.
    QList<Task> shown;
    for (qsizetype i = 0; i < ticket_.tasks.size() && i < Ticket::TaskCount; ++i)
        shown << shownTask(ticket_.tasks.at(i));
    ticket_.tasks = shown;
}

QImage TicketWorksheet::picture(const QString& name) const
{
    // A name that is empty or not a bare picture name gives a null image before it can become part
    // of a path.
    if (name.isEmpty() || !isBarePictureName(name))
        return {};
    QImage carried = ticketPictureImage(ticket_, name);
    if (!carried.isNull())
        return carried;
    // The sharpest tier first.
    const auto tiers = layoutTiers();
    // The tiers are the outer loop, so a sharper picture in a later folder wins over a coarser one
    // in the first folder.
    for (const int tier : {5, 6, 4, 3, 2, 1, 0}) {
        for (const QString& folder : pictureFolders_) {
            const QString path = fileInFolderIgnoringCase(
                QDir(folder).filePath(QString::fromLatin1(tiers[size_t(tier)].pictureFolder)),
                name + QStringLiteral(".BPF"));
            if (!QFileInfo(path).isFile())
                continue;
            // A file that cannot be decoded, or decodes to an empty image, does not end the
            // search; the next folder or tier is tried.
            PictureRead read = readPictureFileAt(path, PictureFormat::PictureKey);
            if (read.content.status == PictureFileContent::Status::Decoded && !read.content.image.isEmpty())
                return toQImage(std::move(read.content.image));
        }
    }
    return {};
}

void TicketWorksheet::paintTask(Pages& pages, int n, const Task& task) const
{
    // Loaded outside the body, which runs twice when drawing, so that the files are not read again
    // for each run. A picture that is not found is left out and takes no room.
    const QImage question = picture(task.picture);
    const QImage variants = task.hasPictureVariants() ? picture(task.variantPicture) : QImage();
    pages.keepTogether(
        [&](int top) {
            const int w = pages.width();
            int y = top;
            y += pages.text(0, y, w, tr("Задание %1").arg(n), 13, true) + pages.mm(1);
            y += pages.text(0, y, w, task.question.isEmpty() ? tr("(вопрос не заполнен)") : task.question, 12)
                 + pages.mm(2);
            const int pictureWidth = std::min(w, pages.mm(100));
            if (!question.isNull()) {
                // Scaled to the width with the proportions kept: 1200 x 600 at a width of 1181
                // becomes 590 high. The max() prevents a division by zero.
                const int height = pictureWidth * question.height() / std::max(question.width(), 1);
                pages.picture(question, QRect(0, y, pictureWidth, height));
                y += height + pages.mm(2);
            }
            if (task.hasPictureVariants()) {
                // The five variants' picture, each variant's number under its fifth.
                if (!variants.isNull()) {
                    const int height = pictureWidth * variants.height() / std::max(variants.width(), 1);
                    pages.picture(variants, QRect(0, y, pictureWidth, height));
                    y += height + pages.mm(1);
                }
                int numbers = 0;
                for (int v = 1; v <= 5; ++v) {
                    // Each number is centred in a fifth of the picture's width: at 1181 the third
                    // one starts at 472 and has 236 to itself. They are printed even when the
                    // picture was not found.
                    const int left = pictureWidth * (v - 1) / 5;
                    numbers = std::max(numbers, pages.text(left, y, pictureWidth / 5, QString::number(v), 12, true,
                                                           Qt::AlignHCenter));
                }
                y += numbers + pages.mm(2);
            } else {
                for (const int v : textVariants(task)) {
                    const int indent = pages.mm(8);
                    // The number's height is not added to y, so the variant's text starts on the
                    // same line, to the right of it.
                    pages.text(pages.mm(2), y, indent, tr("%1)").arg(v), 12, true);
                    y += pages.text(indent, y, w - indent, task.variant(v), 12) + pages.mm(1);
                }
                y += pages.mm(1);
            }
            // The numbered line the answer is written on.
            const QString label = tr("Ответ на задание %1:").arg(n);
            const int height = pages.text(0, y, w, label, 12, true);
            // Relies on the bold 12 point font that text() has just set; another text() call in
            // between would give a wrong width.
            const int labelWidth = pages.painter().fontMetrics().horizontalAdvance(label);
            pages.writingLine(labelWidth + pages.mm(3), std::min(w, labelWidth + pages.mm(60)), y, height);
            y += height + pages.mm(2);
            if (pages.drawing()) {
                pages.painter().save();
                pages.painter().setPen(QPen(Qt::gray, pages.mm(0.2), Qt::DashLine));
                pages.painter().drawLine(0, y, w, y);
                pages.painter().restore();
            }
            return y - top;
        },
        4);
}

void TicketWorksheet::paintKey(Pages& pages, int n, const Task& task) const
{
    pages.keepTogether(
        [&](int top) {
            const int w = pages.width();
            int y = top;
            const int right = rightVariant(task);
            QString answer;
            if (right == 0)
                answer = tr("%1. Верный ответ не указан.").arg(n);
            else if (task.hasPictureVariants()) {
                // right is at least 1 here, so the index runs from 0 to 4. The description is
                // filled in by the last arg(), so a "%1" inside it is printed as it stands and not
                // taken for a place marker.
                const QString shows = task.variantDescriptions[size_t(right - 1)].trimmed();
                answer = shows.isEmpty() ? tr("%1. Ответ: %2 (картинка %2).").arg(n).arg(right)
                                         : tr("%1. Ответ: %2 (картинка %2: %3).").arg(n).arg(right).arg(shows);
            } else {
                answer = tr("%1. Ответ: %2) %3").arg(n).arg(right).arg(task.variant(right));
            }
            y += pages.text(0, y, w, answer, 11, true) + pages.mm(1);
            if (!task.explanation.isEmpty())
                y += pages.text(pages.mm(6), y, w - pages.mm(6), task.explanation, 11);
            return y - top;
        },
        3);
}

bool TicketWorksheet::paint(QPagedPaintDevice& device) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    // Used for both runs. Whatever it places must not depend on which run it is, or the total
    // counted first would not match the pages drawn.
    auto layOut = [&](Pages& pages) {
        pages.keepTogether(
            [&](int top) {
                const int w = pages.width();
                int y = top;
                y += pages.text(0, y, w, tr("Билет «%1»").arg(title_), 16, true) + pages.mm(2);
                y += pages.text(0, y, w,
                                tr("Фамилия и имя: ________________________   Класс: ______   Дата: __________"),
                                12)
                     + pages.mm(2);
                y += pages.text(0, y, w,
                                tr("В каждом задании выберите один верный вариант и запишите его номер "
                                   "в строке ответа."),
                                11);
                return y - top;
            },
            6);
        for (qsizetype i = 0; i < ticket_.tasks.size(); ++i)
            paintTask(pages, int(i + 1), ticket_.tasks.at(i));
        // The key starts on a page of its own even if there is room left, so that it can be kept
        // apart from the pupil's sheets.
        pages.newPage();
        pages.keepTogether(
            [&](int top) {
                const int w = pages.width();
                int y = top;
                y += pages.text(0, y, w, tr("Ответы и пояснения"), 16, true) + pages.mm(1);
                y += pages.text(0, y, w, tr("Для учителя: билет «%1».").arg(title_), 11) + pages.mm(2);
                // The numbers alone first, for marking at a glance.
                QStringList key;
                for (qsizetype i = 0; i < ticket_.tasks.size(); ++i) {
                    const int right = rightVariant(ticket_.tasks.at(i));
                    key << tr("%1 — %2").arg(i + 1).arg(right == 0 ? QStringLiteral("?") : QString::number(right));
                }
                y += pages.text(0, y, w, tr("Ключ: %1.").arg(key.join(QStringLiteral("; "))), 12, true);
                return y - top;
            },
            5);
        for (qsizetype i = 0; i < ticket_.tasks.size(); ++i)
            paintKey(pages, int(i + 1), ticket_.tasks.at(i));
        pages.finish();
    };
    // The counting run never moves the device to a new page, so the drawing run still begins on
    // the device's current page.
    Pages counted(device, painter, title_, 0);
    layOut(counted);
    Pages drawn(device, painter, title_, counted.pages());
    layOut(drawn);
    return true;
}

bool TicketWorksheet::writePdf(QIODevice& out) const
{
    QPdfWriter writer(&out);
    writer.setTitle(tr("Билет «%1»").arg(title_));
    writer.setCreator(QStringLiteral("Dorvela"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Page size, margins and resolution have to be set before paint(), as Pages takes its width
    // and height from the device once. With 15 mm at each side 180 mm remain, about 2126 units at
    // 300 dpi.
    writer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    return paint(writer);
}

} // namespace dorvela
