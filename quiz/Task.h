#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace dorvela {

// The fields of a task, one for each column of the ticket table, in the
// table's order (taskColumns() names them).
enum class TaskField {
    No,
    Question,
    Picture,
    VariantPicture,
    Variant1,
    Variant2,
    Variant3,
    Variant4,
    Variant5,
    RightAnswer,
    Explanation,
    VariantDescription1,
    VariantDescription2,
    VariantDescription3,
    VariantDescription4,
    VariantDescription5,
    PictureDescription,
    AnswerPictures,
};
inline constexpr int TaskFieldCount = int(TaskField::AnswerPictures) + 1;

// The field of variant v (1 to 5), and of what picture variant v shows.
constexpr TaskField variantField(int v) { return TaskField(int(TaskField::Variant1) + v - 1); }
constexpr TaskField variantDescriptionField(int v) { return TaskField(int(TaskField::VariantDescription1) + v - 1); }

// One task of a ticket: one row of the ticket table. The quiz reads it from
// a ticket file with every text trimmed of its blanks and cut to what a
// screen can show, a missing or empty value read as empty text, a missing or
// non-numeric number as 0 (tasksOfTicketTable); the ticket tool and the
// teacher's program keep the values as stored, and shownTask() gives what
// the quiz would read of them.
struct Task {
    QString question{};               // QText
    QString picture{};                // Graph: the name of the question's picture
    std::array<QString, 5> variants{}; // VarText_1 to VarText_5: the variants' lines; with a
                                       // picture of variants, the name of the picture shown for each
    QString variantPicture{};         // VarGraph: the name of the picture of five variants; empty
                                      // for a task with text variants
    int64_t rightAnswer = 0;          // RightAnswer as stored; a ticket scores its low byte
    QString explanation{};            // Explanation: shown with the feedback; the column is optional
    std::array<QString, 5> variantDescriptions{}; // VarDescr_1 to VarDescr_5: what each picture
                                                  // variant shows, said by a screen reader; optional
    QString pictureDescription{};     // GraphDescr: what the question's picture shows, in words,
                                      // for a child who cannot see it; optional
    QString answerPictures{};         // AnswerGraph: the pictures drawn over the question's
                                      // picture after the answer, one a variant in the order of
                                      // the variants, separated by ";"; optional
    int64_t no = 0;                   // No: the task's number, the order of the ticket's rows
    int sourceLine = 0;               // the line of the task's heading "[No]" in a ticket source;
                                      // 0 for a task read from elsewhere

    bool hasPictureVariants() const { return !variantPicture.isEmpty(); }
    // Text of variant v (1 to 5); empty for any other v.
    QString variant(int v) const { return v >= 1 && v <= 5 ? variants[size_t(v - 1)] : QString(); }
    // The names AnswerGraph gives, one a variant from variant 1 on, each
    // trimmed (empty where a variant has none); none without the column.
    QStringList answerPictureNames() const;
    // The picture drawn over the question's picture after the answer for
    // variant v: AnswerGraph's, else, with a picture of variants, the
    // variant's own picture; empty for none.
    QString answerPicture(int v) const;
};

// One column of the ticket table (Tab_Tickets): how the ticket file, the
// ticket source and the teacher's form hold it, and the field of Task that
// holds its value.
struct TaskColumn {
    enum class Kind {
        Number,    // a whole number
        Paragraph, // a text of a few lines
        Line,      // a text of one line
        Picture,   // the bare name of a picture
    };
    // How the ticket source gives it.
    enum class InSource {
        Heading,   // the task's heading "[No]"
        Always,    // a line "column = value", written back even when empty
        WhenGiven, // a line "column = value", written back only when not empty
    };

    TaskField field;
    const char* name;    // in the table, the source and the messages
    const char* sqlType; // its type in the table a ticket file is written with
    Kind kind;
    InSource inSource;
    bool optional;       // a ticket file may lack it: it reads empty then
    bool pictureVariantsOnly; // it means something only for a task with a picture of variants
    // What the teacher's form calls it (context "TaskColumn", an "&" before
    // the letter of its shortcut); null for a column the form does not show.
    const char* label;
    QString* (*text)(Task&);    // where a text's value is held; null for a number
    int64_t* (*number)(Task&);  // where a number's value is held; null for a text

    QString columnName() const { return QString::fromLatin1(name); }
    bool isText() const { return text != nullptr; }
    // The value in task of a text column, of a number column.
    const QString& textIn(const Task& task) const;
    int64_t numberIn(const Task& task) const;
    // The value in task: a text, or a number in decimal digits.
    QString value(const Task& task) const;
    // Sets the value from text (a number from its digits, 0 when it has
    // none).
    void setValue(Task& task, const QString& value) const;
};

// The columns in the order of the table, one for each TaskField: the one
// place their names and what they hold are written down.
const std::array<TaskColumn, TaskFieldCount>& taskColumns();
const TaskColumn& taskColumn(TaskField field);
// The column of this name; null for none.
const TaskColumn* taskColumnNamed(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
QString columnName(TaskField field);

// The task as the quiz reads it from a ticket file that stores it: every
// text cut to what a screen can show (cappedTicketText) and trimmed of its
// blanks, and every text but a picture's name without direction marks.
Task shownTask(const Task& stored);

} // namespace dorvela
