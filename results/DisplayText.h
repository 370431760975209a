#pragma once

#include <QString>
#include <QStringView>

namespace dorvela {

// Names, questions and variants read from files (a pupil writes his own
// journal file; a ticket comes from whoever made it) made fit to show, so
// that what one of them holds cannot change how it or anything beside it
// is drawn. Each value is made fit once, where it is put into what is shown.
class DisplayText {
public:
    // The value as plain text: every control character (C0, DEL, C1), every
    // mark that turns the direction of text (U+202A..U+202E, U+2066..U+2069,
    // U+200E, U+200F, U+061C) and the line and paragraph separators shown
    // escaped in its place (\x1b, \u202e), and a value with letters written
    // right to left isolated (U+2068 .. U+2069), so that it reorders nothing
    // around it. Shown by a widget, it still needs Qt::PlainText where the
    // widget would take it for rich text.
    static QString plain(QStringView value);
    // The escapes of plain alone, without the isolate: for a terminal.
    static QString escaped(QStringView value);
    // As plain, the line breaks (\n) kept: a question, a reader's notes.
    static QString lines(QStringView value);
    // As plain, escaped for what takes only rich text (Qt Charts' titles
    // and labels, tooltips).
    static QString html(QStringView value);
};

// Numbers in the Russian texts of the teacher's program and report: "3 раза",
// "5 раз", "6,3".
class RussianNumbers {
public:
    // The form of a counted word for n: 0 as after 1 (21, 101 ...), 1 as
    // after 2 to 4 (22 ...), 2 as after 5 to 20, 0 and the rest.
    static int pluralForm(qint64 n);
    // n and the word in its form: count(3, "раз", "раза", "раз") is "3 раза".
    static QString count(qint64 n, const QString& one, const QString& few, const QString& many);
    // The word alone in the form n takes.
    static QString word(qint64 n, const QString& one, const QString& few, const QString& many);
    // A decimal with a comma: "6,3".
    static QString decimal(double value, int digits = 1);
};

} // namespace dorvela
