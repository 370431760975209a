/*
 * Puts into words what the quiz says about a task, its feedback, the time left and the results.
 * The functions keep no state: a text depends on the arguments and on the translation in force
 * when it is called for. taskSpeech, feedbackSpeech and resultsSpeech return lists of parts in the
 * order they are to be heard and leave out parts that have nothing to say. Amounts go through
 * countedWords, which joins the number from numberWords to the noun form from nounForm;
 * durationWords builds minutes and seconds on top of it.
 */
#include "quiz/ReadAloudText.h"

#include "quiz/TicketScreenRules.h"

#include <QCoreApplication>

#include <algorithm>

namespace dorvela {

namespace {

// The texts the quiz says (and the results table shows) in words
// (context "ReadAloud").
class Speech {
    // Gives tr() its context. It must stay the same as the context in the QT_TRANSLATE_NOOP marks
    // below, or the words from the tables would not be found in a translation.
    Q_DECLARE_TR_FUNCTIONS(ReadAloud)
};

// The Russian noun form after a number: one, few (2 to 4) or many.
const char* nounForm(int n, const CountedNoun& noun)
{
    // The last two digits are tested first, because 11 to 14 take the many form although they end
    // in 1 to 4: 111 gives many, 21 gives one, 22 gives few. Expects n not negative, which
    // countedWords sees to.
    const int lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    if (last >= 2 && last <= 4)
        return noun.few;
    return noun.many;
}

// Spells n from 0 to 999, one table for each digit place: 342 becomes "триста сорок два". A larger
// or negative n would index outside the tables, so countedWords keeps such numbers away.
QString numberWords(int n, bool feminine)
{
    // Source texts of the context "ReadAloud", translated where they are said.
    static const char* const units[] = {"", QT_TRANSLATE_NOOP("ReadAloud", "один"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "два"), QT_TRANSLATE_NOOP("ReadAloud", "три"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "четыре"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "пять"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "шесть"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "семь"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "восемь"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "девять")};
    // Indexed by the last two digits less 10, so ten itself stands first.
    static const char* const teens[] = {QT_TRANSLATE_NOOP("ReadAloud", "десять"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "одиннадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "двенадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "тринадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "четырнадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "пятнадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "шестнадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "семнадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "восемнадцать"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "девятнадцать")};
    // Indexed by the tens digit from 2 up: 10 to 19 are taken from teens, and a tens digit of zero
    // adds no word.
    static const char* const tens[] = {"", "", QT_TRANSLATE_NOOP("ReadAloud", "двадцать"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "тридцать"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "сорок"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "пятьдесят"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "шестьдесят"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "семьдесят"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "восемьдесят"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "девяносто")};
    static const char* const hundreds[] = {"", QT_TRANSLATE_NOOP("ReadAloud", "сто"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "двести"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "триста"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "четыреста"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "пятьсот"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "шестьсот"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "семьсот"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "восемьсот"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "девятьсот")};
    // Zero needs its own word here, since the steps below skip zero digits and would leave the
    // text empty.
    if (n == 0)
        return Speech::tr("ноль");
    QStringList words;
    if (n / 100 > 0)
        words << Speech::tr(hundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 10 && rest < 20) {
        words << Speech::tr(teens[rest - 10]);
    } else {
        if (rest / 10 > 0)
            words << Speech::tr(tens[rest / 10]);
        const int last = rest % 10;
        // Only one and two change with the noun's gender, also at the end of a longer number: 21
        // becomes "двадцать одна". 11 and 12 never get here.
        if (last == 1 && feminine)
            words << Speech::tr("одна");
        else if (last == 2 && feminine)
            words << Speech::tr("две");
        else if (last > 0)
            words << Speech::tr(units[last]);
    }
    return words.join(QLatin1Char(' '));
}

QString capitalised(QString text)
{
    // An empty text has no first character to change.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

ReadAloud readAloudMode(int setting)
{
    switch (setting) {
    case 0:
        return ReadAloud::Off;
    case 2:
        return ReadAloud::EveryTask;
    // A setting other than 0 or 2, an out-of-range one included, means reading on request.
    default:
        return ReadAloud::OnRequest;
    }
}

Qt::Key readAloudKey()
{
    return Qt::Key_F2;
}

Qt::Key timeLeftKey()
{
    return Qt::Key_F3;
}

namespace {

// "один из четырёх": a variant's place among count, in words.
QString placeWords(int n, int count)
{
    static const char* const numbers[] = {QT_TRANSLATE_NOOP("ReadAloud", "один"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "два"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "три"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "четыре"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "пять")};
    static const char* const ofCount[] = {QT_TRANSLATE_NOOP("ReadAloud", "из одного"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "из двух"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "из трёх"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "из четырёх"),
                                          QT_TRANSLATE_NOOP("ReadAloud", "из пяти")};
    // The tables hold one to five; a number or count outside that is given as bare digits, without
    // the "из" part.
    if (n < 1 || n > 5 || count < 1 || count > 5)
        return QString::number(n);
    return Speech::tr(numbers[n - 1]) + QLatin1Char(' ') + Speech::tr(ofCount[count - 1]);
}

QString withFullStop(const QString& text)
{
    // A text that already ends its sentence, also with an ellipsis (0x2026), is kept as it is.
    // Blanks at the end would hide the mark, so callers pass trimmed text.
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!'))
        || text.endsWith(QLatin1Char('?')) || text.endsWith(QChar(0x2026)))
        return text;
    return text + QLatin1Char('.');
}

int textVariantCount(const Task& task)
{
    int count = 0;
    // A variant of nothing but blanks does not count.
    for (const QString& v : task.variants)
        count += v.trimmed().isEmpty() ? 0 : 1;
    return count;
}

} // namespace

QStringList taskSpeech(const Task& task)
{
    QStringList parts;
    if (const QString q = task.question.trimmed(); !q.isEmpty())
        parts << q;
    if (const QString about = task.pictureDescription.trimmed(); !about.isEmpty())
        parts << Speech::tr("На картинке: ") + withFullStop(about);
    // Picture variants end the function here, so the text variants are not read for such a task.
    if (task.hasPictureVariants()) {
        QStringList described;
        for (int n = 1; n <= 5; ++n) {
            // A picture without a description is passed over, but the others keep their own
            // numbers out of five: the third is still "три из пяти".
            if (const QString about = task.variantDescriptions[size_t(n - 1)].trimmed(); !about.isEmpty())
                described << Speech::tr("Вариант %1. ").arg(placeWords(n, 5)) + withFullStop(about);
        }
        // With no picture described, one sentence says that the answers are pictures, so the
        // listener is not left without a word on them.
        if (described.isEmpty())
            parts << Speech::tr("Варианты ответа — картинки.");
        return parts + described;
    }
    const int count = textVariantCount(task);
    for (int n = 1; n <= 5; ++n) {
        if (const QString text = task.variant(n).trimmed(); !text.isEmpty())
            parts << Speech::tr("Вариант %1. ").arg(placeWords(n, count)) + text;
    }
    return parts;
}

QString variantName(int n, int count, const QString& words, bool pictureVariant)
{
    const QString text = words.trimmed();
    // pictureVariant matters only when there are no words; otherwise the words themselves tell the
    // variant.
    if (text.isEmpty())
        return pictureVariant ? Speech::tr("Вариант %1 из %2, на картинке").arg(n).arg(count)
                              : Speech::tr("Вариант %1 из %2").arg(n).arg(count);
    // The text is filled in last: a "%1" inside it would otherwise be taken for a place by a later
    // arg().
    return Speech::tr("Вариант %1 из %2: %3").arg(n).arg(count).arg(text);
}

QString rightAnswerText(const Task& task)
{
    const int right = int(task.rightAnswer);
    // Keeps the index into variantDescriptions within range; feedbackSpeech takes the empty result
    // as nothing to say.
    if (right < 1 || right > 5)
        return {};
    if (!task.hasPictureVariants())
        return Speech::tr("Верный ответ: ") + variantLabelText(right, task.variant(right).trimmed());
    const QString about = task.variantDescriptions[size_t(right - 1)].trimmed();
    if (about.isEmpty())
        return Speech::tr("Верный ответ: вариант %1 на картинке.").arg(right);
    return Speech::tr("Верный ответ: ") + variantLabelText(right, about);
}

QString taskHeading(int n, bool skipped, bool lastOpen)
{
    // Both additions can follow the number at once: "Задание 4 из 10, пропущенное, последнее без
    // ответа".
    QString heading = Speech::tr("Задание %1 из 10").arg(n);
    if (skipped)
        heading += Speech::tr(", пропущенное");
    if (lastOpen)
        heading += Speech::tr(", последнее без ответа");
    return heading;
}

QString timeLeftSpeech(int32_t seconds)
{
    // At zero or below, the time is said to be out rather than counted.
    if (seconds <= 0)
        return timeOutSpeech();
    return Speech::tr("Времени осталось: ") + durationWords(seconds) + QLatin1Char('.');
}

QString timeOutSpeech()
{
    return Speech::tr("Время вышло.");
}

QString countedWords(int n, const CountedNoun& noun)
{
    // A negative number is taken as zero, as numberWords would use it as an index.
    n = std::max(n, 0);
    // From 1000 on the number stays in digits, while the noun still follows its last digits: 1001
    // takes the form for one.
    const QString number = n < 1000 ? numberWords(n, noun.feminine) : QString::number(n);
    return number + QLatin1Char(' ') + Speech::tr(nounForm(n, noun));
}

QString durationWords(int32_t seconds)
{
    // 125 seconds give two minutes and five seconds, 120 only the minutes, and 0 gives zero
    // seconds, so the text is never empty. Hours are not split off: 3600 is sixty minutes.
    seconds = std::max<int32_t>(seconds, 0);
    const int32_t minutes = seconds / 60, rest = seconds % 60;
    QStringList parts;
    if (minutes > 0)
        parts << countedWords(int(minutes), kMinutes);
    if (rest > 0 || minutes == 0)
        parts << countedWords(int(rest), kSeconds);
    return parts.join(QLatin1Char(' '));
}

QStringList resultsSpeech(int right, int wrong, int32_t seconds, bool timedOut)
{
    QStringList parts;
    if (timedOut)
        parts << timeOutSpeech();
    // Each count is a sentence of its own, hence the capital and the full stop.
    parts << capitalised(countedWords(right, kRightAnswers)) + QLatin1Char('.')
          << capitalised(countedWords(wrong, kMistakes)) + QLatin1Char('.');
    // A ticket has ten tasks, so 7 right and 2 wrong leave 1 open; with none left open the
    // sentence is dropped.
    if (const int open = 10 - right - wrong; open > 0)
        parts << Speech::tr("Без ответа: ") + countedWords(open, kQuestions) + QLatin1Char('.');
    parts << Speech::tr("Время: ") + durationWords(seconds) + QLatin1Char('.');
    return parts;
}

QString resultsRowText(int n, bool answered, int chosen, int right, bool correct)
{
    // Without an answer, chosen, right and correct are not used.
    if (!answered)
        return Speech::tr("Задание %1: нет ответа").arg(n);
    return Speech::tr("Задание %1: твой ответ %2, верный %3, %4")
        .arg(n)
        .arg(chosen)
        .arg(right)
        .arg(correct ? Speech::tr("верно") : Speech::tr("неверно"));
}

QString verdictText(bool correct)
{
    return correct ? Speech::tr("Правильно!") : Speech::tr("Неправильно. Верный ответ отмечен галочкой.");
}

QStringList feedbackSpeech(bool correct, const Task& task)
{
    QStringList parts;
    if (correct) {
        parts << verdictText(true);
    } else {
        // The wrong verdict of verdictText points to a tick on the screen, which a listener cannot
        // see; here the right answer is named instead.
        parts << Speech::tr("Неправильно.");
        if (const QString right = rightAnswerText(task); !right.isEmpty())
            parts << right;
    }
    // The explanation follows a right answer as well as a wrong one.
    if (const QString text = task.explanation.trimmed(); !text.isEmpty())
        parts << text;
    return parts;
}

} // namespace dorvela
