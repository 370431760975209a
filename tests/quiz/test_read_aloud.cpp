/*
 * Checks, word for word, the Russian text the quiz speaks, and the stored setting that decides
 * when it speaks. The speech tests build a Task with textTask, change its fields and ask the text
 * functions again, so the later expectations in a test rest on fields set earlier in it. The
 * number words, the results and the setting are checked from tables of cases. The setting tests
 * write and read through a SettingsFolder, and readAloudMode turns the number read into a mode. No
 * screen or speaker takes part.
 */
#include "quiz/ReadAloudText.h"
#include "settings/Settings.h"
#include "settings/SettingsFolder.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// The five strings are places, not a packed list: an empty one leaves its place unused and the
// later ones keep their index. The picture, explanation and right answer stay at the Task's
// defaults, so a test that needs them sets them itself.
Task textTask(const QString& question, std::array<QString, 5> variants)
{
    Task t;
    t.question = question;
    t.variants = std::move(variants);
    return t;
}

TEST(ReadAloudText, ATaskIsItsQuestionThenItsVariantsWithTheirPlaces)
{
    // The total counts the filled places, here three, while the number is the place itself, so the
    // text in the fifth place is read as five of three.
    EXPECT_EQ(taskSpeech(textTask("  Что показывает регулировщик? ", {" Стоп ", "", "Иди", "", "Стой на месте"})),
              (QStringList{"Что показывает регулировщик?", "Вариант один из трёх. Стоп", "Вариант три из трёх. Иди",
                           "Вариант пять из трёх. Стой на месте"}))
        << "trimmed, empty variants left out, each keeps its own number";
    EXPECT_EQ(taskSpeech(textTask("", {"Да", "Нет", "", "", ""})),
              (QStringList{"Вариант один из двух. Да", "Вариант два из двух. Нет"}));

    // With variantPicture set, the strings in variants must not be read out: "MV_1" and "MV_2" are
    // absent from the speech, and one line stands for all the variants.
    Task pictures = textTask("Кто прав?", {"MV_1", "MV_2", "", "", ""});
    pictures.variantPicture = "GV";
    EXPECT_EQ(taskSpeech(pictures), (QStringList{"Кто прав?", "Варианты ответа — картинки."}))
        << "no variant says what it shows";
    pictures.pictureDescription = " Регулировщик стоит боком ";
    // A single described variant is enough to replace the general line. The total is then all five
    // places, though only two have words. A missing full stop is added, and "направо." does not
    // get a second one.
    pictures.variantDescriptions = {"только прямо", "", "направо.", "", ""};
    EXPECT_EQ(taskSpeech(pictures), (QStringList{"Кто прав?", "На картинке: Регулировщик стоит боком.",
                                                 "Вариант один из пяти. только прямо.",
                                                 "Вариант три из пяти. направо."}))
        << "the question picture's words, then the variants that have words";
}

TEST(ReadAloudText, AVariantIsNamedOnceWithItsPlace)
{
    // Unlike taskSpeech, this name uses digits. The text is trimmed, and the flag for a picture
    // counts only when there is no text: variant 1 has both and is named by its text.
    EXPECT_EQ(variantName(2, 4, " только прямо ", false), "Вариант 2 из 4: только прямо");
    EXPECT_EQ(variantName(3, 5, "", true), "Вариант 3 из 5, на картинке");
    EXPECT_EQ(variantName(1, 5, "налево", true), "Вариант 1 из 5: налево");
}

TEST(ReadAloudText, TheHeadingSaysWhereTheChildIs)
{
    // The first flag adds that the task was skipped, the second that it is the last one without an
    // answer.
    EXPECT_EQ(taskHeading(4, false, false), "Задание 4 из 10");
    EXPECT_EQ(taskHeading(4, true, false), "Задание 4 из 10, пропущенное");
    EXPECT_EQ(taskHeading(7, true, true), "Задание 7 из 10, пропущенное, последнее без ответа");
    // A part that is zero is dropped: 300 is five minutes with no seconds, while 61 gives one
    // minute and one second. Zero has a sentence of its own instead of "ноль секунд".
    EXPECT_EQ(timeLeftSpeech(300), "Времени осталось: пять минут.");
    EXPECT_EQ(timeLeftSpeech(61), "Времени осталось: одна минута одна секунда.");
    EXPECT_EQ(timeLeftSpeech(0), "Время вышло.");
}

TEST(ReadAloudText, NumbersAgreeWithTheirNouns)
{
    struct Case {
        int n;
        const CountedNoun& noun;
        const char* said;
    };
    // The noun's form follows the last digit, except that 11 to 14 at the end take the plural of
    // five: 101 ends in 1 and is singular, 112 ends in 12 and is "минут". One and two also follow
    // the noun's gender, as in "одна минута" but "один правильный ответ". Words go up to 999, 1000
    // is left in digits, and a negative number is read as zero.
    const Case cases[] = {
        {1, kMinutes, "одна минута"},          {2, kMistakes, "две ошибки"},
        {1, kRightAnswers, "один правильный ответ"}, {2, kRightAnswers, "два правильных ответа"},
        {5, kSeconds, "пять секунд"},          {0, kMistakes, "ноль ошибок"},
        {11, kSeconds, "одиннадцать секунд"},  {12, kMistakes, "двенадцать ошибок"},
        {14, kMinutes, "четырнадцать минут"},  {21, kSeconds, "двадцать одна секунда"},
        {22, kSeconds, "двадцать две секунды"}, {40, kSeconds, "сорок секунд"},
        {59, kSeconds, "пятьдесят девять секунд"}, {101, kRightAnswers, "сто один правильный ответ"},
        {112, kMinutes, "сто двенадцать минут"}, {999, kSeconds, "девятьсот девяносто девять секунд"},
        {1000, kSeconds, "1000 секунд"},       {-3, kMistakes, "ноль ошибок"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countedWords(c.n, c.noun), QString::fromUtf8(c.said)) << c.n;
}

TEST(ReadAloudText, TheResultsAreTheTotalsAndTheTime)
{
    struct Case {
        int right, wrong;
        int32_t seconds;
        QStringList said;
    };
    // Tasks without an answer are ten less right and wrong: 1 and 2 leave seven. The line is left
    // out when nothing remains, as with 7 and 3. The time is split by sixty, so 312 is 5 * 60 +
    // 12, and -5 is read as zero seconds.
    const Case cases[] = {
        {7, 3, 312, {"Семь правильных ответов.", "Три ошибки.", "Время: пять минут двенадцать секунд."}},
        {10, 0, 61, {"Десять правильных ответов.", "Ноль ошибок.", "Время: одна минута одна секунда."}},
        {0, 0, 0, {"Ноль правильных ответов.", "Ноль ошибок.", "Без ответа: десять вопросов.", "Время: ноль секунд."}},
        {4, 6, 900, {"Четыре правильных ответа.", "Шесть ошибок.", "Время: пятнадцать минут."}},
        {8, 2, 142, {"Восемь правильных ответов.", "Две ошибки.", "Время: две минуты двадцать две секунды."}},
        {9, 1, 11 * 60 + 14, {"Девять правильных ответов.", "Одна ошибка.", "Время: одиннадцать минут четырнадцать секунд."}},
        {1, 2, -5, {"Один правильный ответ.", "Две ошибки.", "Без ответа: семь вопросов.", "Время: ноль секунд."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultsSpeech(c.right, c.wrong, c.seconds), c.said) << c.seconds;
    EXPECT_EQ(resultsSpeech(1, 0, 900, true),
              (QStringList{"Время вышло.", "Один правильный ответ.", "Ноль ошибок.", "Без ответа: девять вопросов.",
                           "Время: пятнадцать минут."}))
        << "a ticket the time ended says so, and how many tasks had no answer";
}

TEST(ReadAloudText, TheFeedbackIsTheVerdictThenTheExplanation)
{
    // One task is changed step by step, so the order of the checks matters. A right answer is
    // followed by the explanation alone; the wrong one, checked after the explanation is cleared,
    // names the right variant.
    Task t = textTask("Куда можно идти?", {"Только прямо", "Прямо и направо", "3 полосы", "", ""});
    t.explanation = "  Жезл поднят вверх. ";
    t.rightAnswer = 2;
    EXPECT_EQ(feedbackSpeech(true, t), (QStringList{"Правильно!", "Жезл поднят вверх."}));
    t.explanation.clear();
    EXPECT_EQ(feedbackSpeech(false, t), (QStringList{"Неправильно.", "Верный ответ: 2. Прямо и направо."}))
        << "the right answer in words, not only the tick on screen";
    // The text of variant 3 already begins with 3, so the number is not put before it a second
    // time.
    t.rightAnswer = 3;
    EXPECT_EQ(rightAnswerText(t), "Верный ответ: 3 полосы.") << "a line that starts with its digit";
    // From here the words come from variantDescriptions, not from variants. Variant 1 has no
    // description, so only its number can be said.
    t.variantPicture = "GV";
    t.variantDescriptions = {"", "", "налево", "", ""};
    EXPECT_EQ(rightAnswerText(t), "Верный ответ: 3. налево.");
    t.rightAnswer = 1;
    EXPECT_EQ(rightAnswerText(t), "Верный ответ: вариант 1 на картинке.");
}

TEST(ReadAloudSetting, StoredValuesAndTheirModes)
{
    struct Case {
        const char* stored; // nullptr: absent
        int setting;
        ReadAloud mode;
    };
    // A value outside 0 to 2 is not moved to the nearest end: "3" gives 1, not 2, the same as an
    // absent value or one that is no number.
    const Case cases[] = {
        {nullptr, 1, ReadAloud::OnRequest}, {"0", 0, ReadAloud::Off},      {"1", 1, ReadAloud::OnRequest},
        {"2", 2, ReadAloud::EveryTask},     {"3", 1, ReadAloud::OnRequest}, {"-1", 1, ReadAloud::OnRequest},
        {"yes", 1, ReadAloud::OnRequest},
    };
    for (const Case& c : cases) {
        SettingsFolder folder;
        if (c.stored)
            folder.write(QByteArray("[General]\nReadAloud=") + c.stored + "\n");
        // The number and the mode are checked apart, so a failure shows whether reading the value
        // or turning it into a mode went wrong.
        EXPECT_EQ(folder.settings().readAloud(), c.setting) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(readAloudMode(folder.settings().readAloud()), c.mode);
    }
}

TEST(ReadAloudSetting, TheSettingsToolStoresIt)
{
    SettingsFolder folder;
    // Another value is put in the file first, to show that storing one setting does not rewrite
    // the file without the rest.
    folder.write("[General]\nBeep_On=1\n");
    folder.settings().setReadAloud(2);
    EXPECT_EQ(folder.stored().value("ReadAloud"), "2");
    EXPECT_EQ(folder.stored().value("Beep_On"), "1") << "the other values stay";
    EXPECT_EQ(folder.settings().readAloud(), 2);
}

} // namespace
