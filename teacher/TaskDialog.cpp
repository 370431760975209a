#include "TaskDialog.h"

#include "TaskCatalog.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/ScrambledPicture.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace dorvela {

namespace {

// The widest a task's picture is shown.
constexpr int kPictureWidth = 480;

} // namespace

QImage taskPictureImage(const QString& path)
{
    if (path.isEmpty())
        return {};
    const PictureRead read = readPictureFileAt(path, PictureFormat::PictureKey);
    const RgbaImage& image = read.content.image;
    if (read.content.status != PictureFileContent::Status::Decoded || image.isEmpty())
        return {};
    QImage copy(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + size_t(y) * size_t(image.width), image.width,
                    reinterpret_cast<uint32_t*>(copy.scanLine(y)));
    return copy;
}

TaskDialog::TaskDialog(const TaskStatistics& statistics, TaskCatalog& catalog, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Задание %1").arg(taskTitle(statistics.task)));
    auto* layout = new QVBoxLayout(this);
    const Task* task = catalog.task(statistics.task);
    if (!task) {
        layout->addWidget(new QLabel(QStringLiteral("Файл билетов %1 не прочитан: текст задания неизвестен.")
                                         .arg(statistics.task.ticket)));
    } else {
        const QImage picture = taskPictureImage(catalog.picturePath(task->picture));
        if (!picture.isNull()) {
            auto* shown = new QLabel;
            shown->setPixmap(QPixmap::fromImage(
                picture.width() > kPictureWidth ? picture.scaledToWidth(kPictureWidth, Qt::SmoothTransformation)
                                                : picture));
            shown->setAccessibleName(QStringLiteral("Рисунок задания"));
            layout->addWidget(shown, 0, Qt::AlignHCenter);
        }
        auto* question = new QLabel(task->question);
        question->setWordWrap(true);
        question->setStyleSheet(QStringLiteral("font-weight: bold"));
        layout->addWidget(question);
    }
    layout->addWidget(new QLabel(QStringLiteral("Ответов: %1, неверных: %2 (%3 %)")
                                     .arg(statistics.answered)
                                     .arg(statistics.wrong)
                                     .arg(statistics.wrongPercent())));
    for (int v = 1; v <= 5; ++v) {
        const QString text = task ? task->variant(v).simplified() : QString();
        const int chosen = statistics.wrongChoices[size_t(v - 1)];
        if (text.isEmpty() && chosen == 0 && v != statistics.rightVariant)
            continue;
        QString line = QStringLiteral("%1. %2").arg(v).arg(text.isEmpty() ? QStringLiteral("—") : text);
        if (v == statistics.rightVariant)
            line += QStringLiteral(" — верный ответ");
        else if (chosen > 0)
            line += QStringLiteral(" — выбран неверно %1 раз").arg(chosen);
        auto* variant = new QLabel(line);
        variant->setWordWrap(true);
        if (v == statistics.rightVariant)
            variant->setStyleSheet(QStringLiteral("color: #1b6e20"));
        else if (v == statistics.mostChosenWrong())
            variant->setStyleSheet(QStringLiteral("color: #b71c1c"));
        layout->addWidget(variant);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace dorvela
