#pragma once

#include <QStringList>

#include <array>
#include <cstdint>

namespace dorvela {

// When the quiz reads aloud (the ReadAloud setting).
enum class ReadAloud : uint8_t {
    Off = 0,       // never: no speaker button, the key does nothing
    OnRequest = 1, // the speaker button and the key
    EveryTask = 2, // also each task as it is shown
};
ReadAloud readAloudMode(int setting);

// The key that reads aloud on the ticket and results screens.
Qt::Key readAloudKey();

// What is said for a task, part by part: the question, then each text
// variant after its number as a word ("Один. ..."), or, for a picture of
// variants, that the variants are pictures. Texts are trimmed; empty ones
// are left out.
QStringList taskSpeech(const QString& question, const std::array<QString, 5>& variants, bool pictureVariants);

// A Russian noun's three forms after a number, and the gender its "1" and
// "2" agree with: "одна минута", "две минуты", "пять минут". The forms are
// source texts of the context "ReadAloud", translated where they are said.
struct CountedNoun {
    const char* one;  // 1, 21, 31 ...
    const char* few;  // 2 to 4, 22 to 24 ...
    const char* many; // 0, 5 to 20, 25 to 30 ...
    bool feminine;
};
inline constexpr CountedNoun kMinutes{QT_TRANSLATE_NOOP("ReadAloud", "минута"),
                                      QT_TRANSLATE_NOOP("ReadAloud", "минуты"),
                                      QT_TRANSLATE_NOOP("ReadAloud", "минут"), true};
inline constexpr CountedNoun kSeconds{QT_TRANSLATE_NOOP("ReadAloud", "секунда"),
                                      QT_TRANSLATE_NOOP("ReadAloud", "секунды"),
                                      QT_TRANSLATE_NOOP("ReadAloud", "секунд"), true};
inline constexpr CountedNoun kMistakes{QT_TRANSLATE_NOOP("ReadAloud", "ошибка"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "ошибки"),
                                       QT_TRANSLATE_NOOP("ReadAloud", "ошибок"), true};
inline constexpr CountedNoun kRightAnswers{QT_TRANSLATE_NOOP("ReadAloud", "правильный ответ"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "правильных ответа"),
                                           QT_TRANSLATE_NOOP("ReadAloud", "правильных ответов"), false};

// n (0 to 999) in words followed by the noun in the form that agrees with
// it: "двадцать одна секунда", "две ошибки", "ноль ошибок". Larger numbers
// keep their digits. A speech synthesiser reads digits in the masculine.
QString countedWords(int n, const CountedNoun& noun);

// Seconds as minutes and seconds in words: "одна минута одна секунда",
// "пять секунд"; the minutes are left out under a minute, the seconds on a
// whole minute.
QString durationWords(int32_t seconds);

// What is said on the results screen: the right and wrong answers and the
// time spent.
QStringList resultsSpeech(int right, int wrong, int32_t seconds);

// A row of the results table in words: "Задание 3: твой ответ 1, верный 2,
// неверно", or "Задание 3: нет ответа".
QString resultsRowText(int n, bool answered, int chosen, int right, bool correct);

// What the feedback of an answer says: the verdict, as its message shows
// it, and the explanation when the task has one.
QString verdictText(bool correct);
QStringList feedbackSpeech(bool correct, const QString& explanation);

} // namespace dorvela
