#include "teacher/TaskChecks.h"

#include "tickets/TicketCheck.h"

#include "quiz/TicketText.h"

namespace dorvela {

namespace {

QString shortText(const QString& text)
{
    return text.size() > 60 ? text.left(59) + QChar(0x2026) : text;
}

// A text the teacher types: the quiz shows it, and may cut it short.
bool isTypedText(const TaskColumn& column)
{
    return column.kind == TaskColumn::Kind::Line || column.kind == TaskColumn::Kind::Paragraph;
}

} // namespace

QHash<TaskField, QStringList> TaskChecks::ofValues(const Task& task)
{
    QHash<TaskField, QStringList> found;
    if (task.question.trimmed().isEmpty())
        found[TaskField::Question] << tr("Вопрос не заполнен.");
    if (task.picture.trimmed().isEmpty())
        found[TaskField::Picture] << tr("Нет картинки вопроса.");
    if (!rightAnswerProblem(task).isEmpty())
        found[TaskField::RightAnswer] << tr("Правильный ответ — не один из вариантов.");
    int variants = 5;
    if (task.variantPicture.trimmed().isEmpty()) {
        variants = 0;
        for (const QString& text : task.variants)
            variants += text.trimmed().isEmpty() ? 0 : 1;
    }
    if (task.answerPictureNames().size() > variants)
        found[TaskField::AnswerPictures] << tr("Картинок после ответа больше, чем вариантов.");
    for (const TaskColumn& column : taskColumns()) {
        if (isTypedText(column) && column.textIn(task).trimmed().size() > MaxTicketTextLength)
            found[column.field] << tr("Длиннее 300 знаков: викторина обрежет текст.");
    }
    return found;
}

QHash<TaskField, QStringList> TaskChecks::ofScreen(const QList<CutText>& cut)
{
    QHash<TaskField, QStringList> found;
    for (const CutText& text : cut) {
        if (const TaskColumn* column = taskColumnNamed(text.column))
            found[column->field] << tr("Не помещается на экране %1 × %2: видно «%3».")
                                        .arg(text.monitor.width())
                                        .arg(text.monitor.height())
                                        .arg(shortText(text.shown));
    }
    return found;
}

} // namespace dorvela
