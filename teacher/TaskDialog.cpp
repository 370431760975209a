/*
 * Builds the whole dialog in the constructor, top to bottom: picture, question, picture of
 * variants, totals, a line for each variant worth showing, and the closing button. The numbers
 * come from the statistics and the texts and pictures from the catalog; neither is kept, so the
 * dialog doesn't follow later changes. When the catalog has no such task, a notice replaces the
 * question and pictures, and the statistics are still shown.
 */
#include "teacher/TaskDialog.h"

#include "results/DisplayText.h"
#include "results/TaskCatalog.h"
#include "results/TaskPicture.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace dorvela {

namespace {

// The widest a task's picture is shown.
constexpr int kPictureWidth = 480;

// A label of text that came from a file (or holds some): never rich text.
QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    // QLabel's default format guesses, and would render a text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TaskDialog::TaskDialog(const TaskStatistics& statistics, TaskCatalog& catalog, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Задание %1").arg(taskTitle(statistics.task)));
    // Being the dialog's own layout, it gives each widget added to it the dialog as parent, which
    // then deletes it.
    auto* layout = new QVBoxLayout(this);
    const Task* task = catalog.task(statistics.task);
    if (!task) {
        layout->addWidget(plainLabel(tr("Файл билетов %1 не прочитан: текст задания неизвестен.")
                                         .arg(DisplayText::plain(statistics.task.ticket))));
    } else {
        const QImage picture = taskPicture(catalog, task->picture);
        if (!picture.isNull()) {
            auto* shown = new QLabel;
            // Only a wider picture is scaled, keeping its proportions: 960 × 600 becomes 480 ×
            // 300, while one 400 wide stays as it is.
            shown->setPixmap(QPixmap::fromImage(
                picture.width() > kPictureWidth ? picture.scaledToWidth(kPictureWidth, Qt::SmoothTransformation)
                                                : picture));
            shown->setAccessibleName(tr("Рисунок задания"));
            layout->addWidget(shown, 0, Qt::AlignHCenter);
        }
        auto* question = plainLabel(DisplayText::lines(task->question));
        question->setWordWrap(true);
        question->setStyleSheet(QStringLiteral("font-weight: bold"));
        layout->addWidget(question);
        if (task->hasPictureVariants()) {
            const QImage variants = taskPicture(catalog, task->variantPicture);
            if (!variants.isNull()) {
                auto* shown = new QLabel;
                shown->setPixmap(QPixmap::fromImage(
                    variants.width() > kPictureWidth ? variants.scaledToWidth(kPictureWidth, Qt::SmoothTransformation)
                                                     : variants));
                shown->setAccessibleName(tr("Рисунок вариантов"));
                layout->addWidget(shown, 0, Qt::AlignHCenter);
            }
        }
    }
    // The lone "%" before the bracket stays as typed, since arg replaces only a "%" followed by a
    // digit.
    layout->addWidget(plainLabel(tr("Ответов: %1, неверных: %2 (%3 %)")
                                     .arg(statistics.answered)
                                     .arg(statistics.wrong)
                                     .arg(statistics.wrongPercent())));
    for (int v = 1; v <= 5; ++v) {
        // Variants drawn in a picture have only a picture's name for text:
        // what each shows is said where the ticket tells it.
        const QString text = !task ? QString()
                           : DisplayText::plain((task->hasPictureVariants() ? task->variantDescriptions[size_t(v - 1)]
                                                                            : task->variant(v))
                                                    .simplified());
        const int chosen = statistics.wrongChoices[size_t(v - 1)];
        if (text.isEmpty() && chosen == 0 && v != statistics.rightVariant)
            continue;
        // The text is filled in last and the marks below are appended, so a "%1" in a variant
        // stays as written.
        QString line = QStringLiteral("%1. %2").arg(v).arg(text.isEmpty() ? QStringLiteral("—") : text);
        // The right variant gets its mark in place of a count, even if wrongChoices holds one for
        // it.
        if (v == statistics.rightVariant)
            line += tr(" — верный ответ");
        else if (chosen > 0)
            line += tr(" — выбран неверно %1").arg(RussianNumbers::count(chosen, tr("раз"), tr("раза"), tr("раз")));
        auto* variant = plainLabel(line);
        variant->setWordWrap(true);
        // The right variant is tested first, so green wins over red. The words added above say
        // which variant is right without the colour.
        if (v == statistics.rightVariant)
            variant->setStyleSheet(QStringLiteral("color: #1b6e20"));
        else if (v == statistics.mostChosenWrong())
            variant->setStyleSheet(QStringLiteral("color: #b71c1c"));
        layout->addWidget(variant);
    }
    auto* buttons = new QDialogButtonBox;
    // The reject role makes the box emit rejected on a click, which the connection below turns
    // into closing the dialog.
    buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace dorvela
