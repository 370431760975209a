#pragma once

#include "quiz/Task.h"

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

// The key that speaks the time left on the ticket screen.
Qt::Key timeLeftKey();

// What is said for a task, part by part: the question, what its picture
// shows (GraphDescr), then each variant with its place among them
// ("Вариант один из четырёх. ..."): a text variant's line, a picture
// variant's description (VarDescr); for a picture of variants none of which
// is described, that the variants are pictures. Texts are trimmed; empty ones
// are left out.
QStringList taskSpeech(const Task& task);

// What a screen reader is told of variant n of count: its number once, its
// place and its words ("Вариант 2 из 4: только прямо"); a picture variant
// without words says that it is on the picture.
QString variantName(int n, int count, const QString& words, bool pictureVariant);

// The right answer of a task in words: "Верный ответ: 3. Прямо и направо.";
// a picture variant by its description, else by its place on the picture.
QString rightAnswerText(const Task& task);

// Where the child is: "Задание 4 из 10", with ", пропущенное" for a task
// he left without an answer and ", последнее без ответа" for the only task
// still open.
QString taskHeading(int n, bool skipped, bool lastOpen);

// The time left, said on the time key and as the clock runs low:
// "Времени осталось: пять минут."; "Время вышло." at the end.
QString timeLeftSpeech(int32_t seconds);
QString timeOutSpeech();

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
inline constexpr CountedNoun kQuestions{QT_TRANSLATE_NOOP("ReadAloud", "вопрос"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "вопроса"),
                                        QT_TRANSLATE_NOOP("ReadAloud", "вопросов"), false};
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

// What is said on the results screen: that the time ran out when it did,
// the right and wrong answers, the tasks left without an answer (when
// there are any) and the time spent.
QStringList resultsSpeech(int right, int wrong, int32_t seconds, bool timedOut = false);

// A row of the results table in words: "Задание 3: твой ответ 1, верный 2,
// неверно", or "Задание 3: нет ответа".
QString resultsRowText(int n, bool answered, int chosen, int right, bool correct);

// The verdict as the feedback's message shows it.
QString verdictText(bool correct);
// What the feedback of an answer says: the verdict, after a wrong answer
// the right one in words, and the explanation when the task has one.
QStringList feedbackSpeech(bool correct, const Task& task);

} // namespace dorvela
