/*
 * Describes the fields of a task in one constant table and gives the rest of the program generic
 * access to them through it. A row names a column and holds a function that points to the field in
 * a given Task, either as text or as a number, so callers can loop over columns without knowing
 * the members. Lookup by field indexes the table directly, which is why its order is checked at
 * compile time; lookup by name searches it. Besides the table, it works out which picture follows
 * an answer and prepares a copy of a stored task for display.
 */
#include "quiz/Task.h"

#include "quiz/TicketText.h"

#include <QCoreApplication>

namespace dorvela {

namespace {

// The member is a template argument, so each use becomes an ordinary function whose address is a
// compile-time constant, as the constexpr table needs.
template <QString Task::*member>
QString* textOf(Task& task)
{
    return &(task.*member);
}

// The index counts from 0 while the columns count from 1: element 0 of variants is "VarText_1". It
// must stay below 5, as operator[] does not check it.
template <std::array<QString, 5> Task::*member, size_t n>
QString* elementOf(Task& task)
{
    return &(task.*member)[n];
}

template <int64_t Task::*member>
int64_t* numberOf(Task& task)
{
    return &(task.*member);
}

using Kind = TaskColumn::Kind;
using InSource = TaskColumn::InSource;
constexpr InSource Heading = InSource::Heading;
constexpr InSource Always = InSource::Always;
constexpr InSource WhenGiven = InSource::WhenGiven;
// Names for the bare true and false of the rows below, so that the two flags standing side by side
// can be told apart.
constexpr bool Optional = true;
constexpr bool Required = false;
constexpr bool PictureVariants = true;
constexpr bool AnyTask = false;

// A column is one row here: the ticket file, the source, the quiz's reader,
// the checks and the teacher's form all follow it.
constexpr std::array<TaskColumn, TaskFieldCount> columns{{
    // field, name, type in the table, kind, in the source, optional, for picture variants only,
    // the form's label, where its value is held
    {TaskField::No, "No", "integer not null unique", Kind::Number, Heading, Required, AnyTask, nullptr, nullptr,
     &numberOf<&Task::no>},
    {TaskField::Question, "QText", "text", Kind::Paragraph, Always, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "&Вопрос"), &textOf<&Task::question>, nullptr},
    {TaskField::Picture, "Graph", "text", Kind::Picture, Always, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Картинка вопроса"), &textOf<&Task::picture>, nullptr},
    {TaskField::VariantPicture, "VarGraph", "text", Kind::Picture, WhenGiven, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Картинка вариантов"), &textOf<&Task::variantPicture>, nullptr},
    {TaskField::Variant1, "VarText_1", "text", Kind::Line, WhenGiven, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Вариант &1"), &elementOf<&Task::variants, 0>, nullptr},
    {TaskField::Variant2, "VarText_2", "text", Kind::Line, WhenGiven, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Вариант &2"), &elementOf<&Task::variants, 1>, nullptr},
    {TaskField::Variant3, "VarText_3", "text", Kind::Line, WhenGiven, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Вариант &3"), &elementOf<&Task::variants, 2>, nullptr},
    {TaskField::Variant4, "VarText_4", "text", Kind::Line, WhenGiven, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Вариант &4"), &elementOf<&Task::variants, 3>, nullptr},
    {TaskField::Variant5, "VarText_5", "text", Kind::Line, WhenGiven, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Вариант &5"), &elementOf<&Task::variants, 4>, nullptr},
    {TaskField::RightAnswer, "RightAnswer", "integer", Kind::Number, Always, Required, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "&Правильный ответ"), nullptr, &numberOf<&Task::rightAnswer>},
    {TaskField::Explanation, "Explanation", "text", Kind::Paragraph, WhenGiven, Optional, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "По&яснение"), &textOf<&Task::explanation>, nullptr},
    {TaskField::VariantDescription1, "VarDescr_1", "text", Kind::Line, WhenGiven, Optional, PictureVariants,
     QT_TRANSLATE_NOOP("TaskColumn", "Что на картинке 1"), &elementOf<&Task::variantDescriptions, 0>, nullptr},
    {TaskField::VariantDescription2, "VarDescr_2", "text", Kind::Line, WhenGiven, Optional, PictureVariants,
     QT_TRANSLATE_NOOP("TaskColumn", "Что на картинке 2"), &elementOf<&Task::variantDescriptions, 1>, nullptr},
    {TaskField::VariantDescription3, "VarDescr_3", "text", Kind::Line, WhenGiven, Optional, PictureVariants,
     QT_TRANSLATE_NOOP("TaskColumn", "Что на картинке 3"), &elementOf<&Task::variantDescriptions, 2>, nullptr},
    {TaskField::VariantDescription4, "VarDescr_4", "text", Kind::Line, WhenGiven, Optional, PictureVariants,
     QT_TRANSLATE_NOOP("TaskColumn", "Что на картинке 4"), &elementOf<&Task::variantDescriptions, 3>, nullptr},
    {TaskField::VariantDescription5, "VarDescr_5", "text", Kind::Line, WhenGiven, Optional, PictureVariants,
     QT_TRANSLATE_NOOP("TaskColumn", "Что на картинке 5"), &elementOf<&Task::variantDescriptions, 4>, nullptr},
    {TaskField::PictureDescription, "GraphDescr", "text", Kind::Paragraph, WhenGiven, Optional, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Что на картинке вопроса"), &textOf<&Task::pictureDescription>, nullptr},
    {TaskField::AnswerPictures, "AnswerGraph", "text", Kind::Line, WhenGiven, Optional, AnyTask,
     QT_TRANSLATE_NOOP("TaskColumn", "Картинки после ответа"), &textOf<&Task::answerPictures>, nullptr},
}};

// Compares a row's field with its own position. taskColumn relies on this: with two rows swapped
// it would return the wrong column, so the assertion below stops the build instead.
constexpr bool inFieldOrder()
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field != TaskField(i))
            return false;
    }
    return true;
}
static_assert(inFieldOrder(), "the columns stand in the order of TaskField");

} // namespace

QStringList Task::answerPictureNames() const
{
    // Splitting an empty text gives a list with one empty name, which answerPicture would take for
    // a given list and then not fall back to the variants' pictures.
    if (trimBlanks(answerPictures).isEmpty())
        return {};
    // Empty parts are kept, because a name's position is the variant it belongs to: "a;;c" gives
    // variant 2 no picture and variant 3 the picture c.
    QStringList names = answerPictures.split(QLatin1Char(';'));
    for (QString& name : names)
        name = trimBlanks(name);
    return names;
}

// A given list decides alone, even where it is too short: with "a; b" variant 2 gets b and variant
// 3 gets nothing. Without a list, a task with picture variants shows the chosen variant's own
// picture. Numbers outside 1 to 5 give an empty name.
QString Task::answerPicture(int v) const
{
    if (v < 1 || v > 5)
        return {};
    const QStringList names = answerPictureNames();
    if (!names.isEmpty())
        return v <= names.size() ? names.at(v - 1) : QString();
    return hasPictureVariants() ? trimBlanks(variant(v)) : QString();
}

// The accessors only point into the task: nothing is changed through them here.
const QString& TaskColumn::textIn(const Task& task) const
{
    // Valid for a text column only; in a number column the accessor is null and must not be
    // called.
    return *text(const_cast<Task&>(task));
}

// The counterpart for number columns, with the same condition: a text column has no number
// accessor.
int64_t TaskColumn::numberIn(const Task& task) const
{
    return *number(const_cast<Task&>(task));
}

QString TaskColumn::value(const Task& task) const
{
    return text ? textIn(task) : QString::number(numberIn(task));
}

// Text is stored exactly as given. A number may have blanks around it, so " 12 " becomes 12; what
// does not parse or does not fit 64 bits is stored as 0, with no error told, so a caller that must
// tell "abc" from "0" has to check beforehand.
void TaskColumn::setValue(Task& task, const QString& value) const
{
    if (text)
        *text(task) = value;
    else
        *number(task) = value.trimmed().toLongLong();
}

const std::array<TaskColumn, TaskFieldCount>& taskColumns()
{
    return columns;
}

const TaskColumn& taskColumn(TaskField field)
{
    // The field is the index and is not checked, so it must be a real TaskField value below
    // TaskFieldCount.
    return columns[size_t(field)];
}

// The caller chooses whether case matters. An unknown name gives null, which must be tested for;
// otherwise the pointer leads into the constant table and stays valid while the program runs.
const TaskColumn* taskColumnNamed(QStringView name, Qt::CaseSensitivity cs)
{
    for (const TaskColumn& column : columns) {
        if (name.compare(QLatin1StringView(column.name), cs) == 0)
            return &column;
    }
    return nullptr;
}

QString columnName(TaskField field)
{
    return taskColumn(field).columnName();
}

// Works on a copy, so the stored task keeps its texts as they were. Going through the table means
// a new text column is covered without a change here; number columns pass unchanged.
Task shownTask(const Task& stored)
{
    Task task = stored;
    for (const TaskColumn& column : columns) {
        if (column.isText()) {
            QString& value = *column.text(task);
            // Trimmed after the cap, so that blanks left at the end by a cut go as well. This
            // applies to picture names too; they are spared just the step below.
            value = trimBlanks(cappedTicketText(value));
            // A picture's name is refused or found as it stands.
            if (column.kind != TaskColumn::Kind::Picture)
                value = withoutDirectionMarks(value);
        }
    }
    return task;
}

} // namespace dorvela
