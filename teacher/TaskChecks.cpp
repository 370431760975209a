/*
 * Judges one task twice over: as messages filed under the field they belong to, and as a single
 * readiness. ofValues looks only at the task's own values, while ofScreen turns the texts a screen
 * cut short into messages of the same shape. readinessOf works out its answer from the task again,
 * not from the messages of ofValues, but takes the result of ofScreen, so that has to be made
 * first. No state is kept between calls.
 */
#include "teacher/TaskChecks.h"

#include "tickets/TicketCheck.h"

#include "quiz/TicketText.h"

namespace dorvela {

namespace {

QString shortText(const QString& text)
{
    // The result is at most 60 characters: a text of 60 stays whole, one of 61 becomes its first
    // 59 and the ellipsis.
    return text.size() > 60 ? text.left(59) + QChar(0x2026) : text;
}

// A text the teacher types: the quiz shows it, and may cut it short.
bool isTypedText(const TaskColumn& column)
{
    return column.kind == TaskColumn::Kind::Line || column.kind == TaskColumn::Kind::Paragraph;
}

// The text variants: how many there are, and the first one after an
// empty one (0 for none). The quiz shows the lines from the first on.
struct TextVariants {
    int count = 0;
    int afterGap = 0;
};

// Blank means empty after trimming. For "A", "", "C", "", "E" the count is 3 and afterGap is 3:
// later gaps don't move it.
TextVariants textVariantsOf(const Task& task)
{
    TextVariants found;
    bool gap = false;
    for (int v = 1; v <= 5; ++v) {
        if (task.variant(v).trimmed().isEmpty()) {
            gap = true;
        } else {
            ++found.count;
            if (gap && !found.afterGap)
                found.afterGap = v;
        }
    }
    return found;
}

bool hasPictureVariants(const Task& task)
{
    return !task.variantPicture.trimmed().isEmpty();
}

bool isTooLong(const Task& task)
{
    return std::any_of(taskColumns().begin(), taskColumns().end(), [&](const TaskColumn& column) {
        return isTypedText(column) && column.textIn(task).trimmed().size() > MaxTicketTextLength;
    });
}

} // namespace

QHash<TaskField, QStringList> TaskChecks::ofValues(const Task& task)
{
    // Indexing creates an entry, so it is done only once a check has failed; a field that passes
    // has no key.
    QHash<TaskField, QStringList> found;
    if (task.question.trimmed().isEmpty())
        found[TaskField::Question] << tr("Вопрос не заполнен.");
    if (task.picture.trimmed().isEmpty())
        found[TaskField::Picture] << tr("Нет картинки вопроса.");
    if (!hasPictureVariants(task)) {
        const TextVariants variants = textVariantsOf(task);
        // The message goes to the field after as many as are filled: variant 1 when there are
        // none, variant 2 when there is one.
        if (variants.count < 2)
            found[variantField(variants.count + 1)] << tr("Нужно хотя бы два варианта ответа.");
        if (variants.afterGap)
            found[variantField(variants.afterGap)] << tr("Перед этим вариантом пустая строка: варианты идут подряд с первого.");
    }
    if (!rightAnswerProblem(task).isEmpty())
        found[TaskField::RightAnswer] << tr("Правильный ответ — не один из вариантов.");
    // A picture of variants allows five answer pictures; otherwise the limit is the number of
    // filled texts, gaps or not.
    int variants = 5;
    if (task.variantPicture.trimmed().isEmpty()) {
        variants = 0;
        for (const QString& text : task.variants)
            variants += text.trimmed().isEmpty() ? 0 : 1;
    }
    if (task.answerPictureNames().size() > variants)
        found[TaskField::AnswerPictures] << tr("Картинок после ответа больше, чем вариантов.");
    for (const TaskColumn& column : taskColumns()) {
        // The message spells out the limit as 300, so it must change together with
        // MaxTicketTextLength.
        if (isTypedText(column) && column.textIn(task).trimmed().size() > MaxTicketTextLength)
            found[column.field] << tr("Длиннее 300 знаков: викторина обрежет текст.");
    }
    return found;
}

TaskReadiness TaskChecks::readinessOf(const Task& task, const QHash<TaskField, QStringList>& screen)
{
    const bool textVariants = !hasPictureVariants(task);
    const TextVariants variants = textVariantsOf(task);
    // Faulty is tested first and wins over NotReady: a task with no question but an overlong
    // variant is Faulty. Any entry in screen is enough, whatever its field.
    if (isTooLong(task) || !screen.isEmpty() || (textVariants && variants.afterGap))
        return TaskReadiness::Faulty;
    if (task.question.trimmed().isEmpty() || task.picture.trimmed().isEmpty() || (textVariants && variants.count < 2)
        || !rightAnswerProblem(task).isEmpty())
        return TaskReadiness::NotReady;
    return TaskReadiness::Ready;
}

QString TaskChecks::nameOf(TaskReadiness readiness)
{
    switch (readiness) {
    case TaskReadiness::Ready:
        return tr("готово");
    case TaskReadiness::NotReady:
        return tr("не готово");
    case TaskReadiness::Faulty:
        return tr("есть ошибки");
    }
    return {};
}

QHash<TaskField, QStringList> TaskChecks::ofScreen(const QList<CutText>& cut)
{
    QHash<TaskField, QStringList> found;
    for (const CutText& text : cut) {
        // A text whose column isn't found is skipped; a field cut on two screens gets two
        // messages. The ticket's text is the last argument, so a "%1" inside it isn't replaced.
        if (const TaskColumn* column = taskColumnNamed(text.column))
            found[column->field] << tr("Не помещается на экране %1 × %2: видно «%3».")
                                        .arg(text.monitor.width())
                                        .arg(text.monitor.height())
                                        .arg(shortText(text.shown));
    }
    return found;
}

} // namespace dorvela
