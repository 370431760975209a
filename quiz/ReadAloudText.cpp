#include "quiz/ReadAloudText.h"


#include <algorithm>

namespace dorvela {

namespace {

// The Russian noun form after a number: one, few (2 to 4) or many.
const char* nounForm(int n, const CountedNoun& noun)
{
    const int lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    if (last >= 2 && last <= 4)
        return noun.few;
    return noun.many;
}

QString numberWords(int n, bool feminine)
{
    static const char* const units[] = {"", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};
    static const char* const teens[] = {"десять", "одиннадцать", "двенадцать", "тринадцать", "четырнадцать",
                                        "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
    static const char* const tens[] = {"", "", "двадцать", "тридцать", "сорок", "пятьдесят", "шестьдесят",
                                       "семьдесят", "восемьдесят", "девяносто"};
    static const char* const hundreds[] = {"", "сто", "двести", "триста", "четыреста", "пятьсот", "шестьсот",
                                           "семьсот", "восемьсот", "девятьсот"};
    if (n == 0)
        return QStringLiteral("ноль");
    QStringList words;
    if (n / 100 > 0)
        words << QString::fromUtf8(hundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 10 && rest < 20) {
        words << QString::fromUtf8(teens[rest - 10]);
    } else {
        if (rest / 10 > 0)
            words << QString::fromUtf8(tens[rest / 10]);
        const int last = rest % 10;
        if (last == 1 && feminine)
            words << QStringLiteral("одна");
        else if (last == 2 && feminine)
            words << QStringLiteral("две");
        else if (last > 0)
            words << QString::fromUtf8(units[last]);
    }
    return words.join(QLatin1Char(' '));
}

QString capitalised(QString text)
{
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
    default:
        return ReadAloud::OnRequest;
    }
}

Qt::Key readAloudKey()
{
    return Qt::Key_F2;
}

QStringList taskSpeech(const QString& question, const std::array<QString, 5>& variants, bool pictureVariants)
{
    static const char* const numbers[] = {"Один", "Два", "Три", "Четыре", "Пять"};
    QStringList parts;
    if (const QString q = question.trimmed(); !q.isEmpty())
        parts << q;
    if (pictureVariants) {
        parts << QStringLiteral("Варианты ответа — картинки.");
        return parts;
    }
    for (size_t i = 0; i < variants.size(); ++i) {
        const QString text = variants[i].trimmed();
        if (!text.isEmpty())
            parts << QString::fromUtf8(numbers[i]) + QStringLiteral(". ") + text;
    }
    return parts;
}

QString countedWords(int n, const CountedNoun& noun)
{
    n = std::max(n, 0);
    const QString number = n < 1000 ? numberWords(n, noun.feminine) : QString::number(n);
    return number + QLatin1Char(' ') + QString::fromUtf8(nounForm(n, noun));
}

QString durationWords(int32_t seconds)
{
    seconds = std::max<int32_t>(seconds, 0);
    const int32_t minutes = seconds / 60, rest = seconds % 60;
    QStringList parts;
    if (minutes > 0)
        parts << countedWords(int(minutes), kMinutes);
    if (rest > 0 || minutes == 0)
        parts << countedWords(int(rest), kSeconds);
    return parts.join(QLatin1Char(' '));
}

QStringList resultsSpeech(int right, int wrong, int32_t seconds)
{
    return {capitalised(countedWords(right, kRightAnswers)) + QLatin1Char('.'),
            capitalised(countedWords(wrong, kMistakes)) + QLatin1Char('.'),
            QStringLiteral("Время: ") + durationWords(seconds) + QLatin1Char('.')};
}

QString resultsRowText(int n, bool answered, int chosen, int right, bool correct)
{
    if (!answered)
        return QStringLiteral("Задание %1: нет ответа").arg(n);
    return QStringLiteral("Задание %1: твой ответ %2, верный %3, %4")
        .arg(n)
        .arg(chosen)
        .arg(right)
        .arg(correct ? QStringLiteral("верно") : QStringLiteral("неверно"));
}

QString verdictText(bool correct)
{
    return correct ? QStringLiteral("Правильно!") : QStringLiteral("Неправильно. Верный ответ отмечен галочкой.");
}

QStringList feedbackSpeech(bool correct, const QString& explanation)
{
    QStringList parts{verdictText(correct)};
    if (const QString text = explanation.trimmed(); !text.isEmpty())
        parts << text;
    return parts;
}

} // namespace dorvela
