#include "quiz/ReadAloudText.h"
#include "settings/Settings.h"
#include "settings/SettingsFolder.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(ReadAloudText, ATaskIsItsQuestionThenItsNumberedVariants)
{
    EXPECT_EQ(taskSpeech("  Что показывает регулировщик? ", {" Стоп ", "", "Иди", "", "Стой на месте"}, false),
              (QStringList{"Что показывает регулировщик?", "Один. Стоп", "Три. Иди", "Пять. Стой на месте"}))
        << "trimmed, empty variants left out, each keeps its own number";
    EXPECT_EQ(taskSpeech("Кто прав?", {"", "", "", "", ""}, true),
              (QStringList{"Кто прав?", "Варианты ответа — картинки."}));
    EXPECT_EQ(taskSpeech("", {"Да", "", "", "", ""}, false), QStringList{"Один. Да"});
}

TEST(ReadAloudText, NumbersAgreeWithTheirNouns)
{
    struct Case {
        int n;
        const CountedNoun& noun;
        const char* said;
    };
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
    const Case cases[] = {
        {7, 3, 312, {"Семь правильных ответов.", "Три ошибки.", "Время: пять минут двенадцать секунд."}},
        {10, 0, 61, {"Десять правильных ответов.", "Ноль ошибок.", "Время: одна минута одна секунда."}},
        {0, 0, 0, {"Ноль правильных ответов.", "Ноль ошибок.", "Время: ноль секунд."}},
        {4, 6, 900, {"Четыре правильных ответа.", "Шесть ошибок.", "Время: пятнадцать минут."}},
        {8, 2, 142, {"Восемь правильных ответов.", "Две ошибки.", "Время: две минуты двадцать две секунды."}},
        {9, 1, 11 * 60 + 14, {"Девять правильных ответов.", "Одна ошибка.", "Время: одиннадцать минут четырнадцать секунд."}},
        {1, 2, -5, {"Один правильный ответ.", "Две ошибки.", "Время: ноль секунд."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultsSpeech(c.right, c.wrong, c.seconds), c.said) << c.seconds;
}

TEST(ReadAloudText, TheFeedbackIsTheVerdictThenTheExplanation)
{
    EXPECT_EQ(feedbackSpeech(true, "  Жезл поднят вверх. "), (QStringList{"Правильно!", "Жезл поднят вверх."}));
    EXPECT_EQ(feedbackSpeech(false, ""), QStringList{"Неправильно. Верный ответ отмечен галочкой."});
}

TEST(ReadAloudSetting, StoredValuesAndTheirModes)
{
    struct Case {
        const char* stored; // nullptr: absent
        int setting;
        ReadAloud mode;
    };
    const Case cases[] = {
        {nullptr, 1, ReadAloud::OnRequest}, {"0", 0, ReadAloud::Off},      {"1", 1, ReadAloud::OnRequest},
        {"2", 2, ReadAloud::EveryTask},     {"3", 1, ReadAloud::OnRequest}, {"-1", 1, ReadAloud::OnRequest},
        {"yes", 1, ReadAloud::OnRequest},
    };
    for (const Case& c : cases) {
        SettingsFolder folder;
        if (c.stored)
            folder.write(QByteArray("[General]\nReadAloud=") + c.stored + "\n");
        EXPECT_EQ(folder.settings().readAloud(), c.setting) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(readAloudMode(folder.settings().readAloud()), c.mode);
    }
}

TEST(ReadAloudSetting, TheSettingsToolStoresIt)
{
    SettingsFolder folder;
    folder.write("[General]\nBeep_On=1\n");
    folder.settings().setReadAloud(2);
    EXPECT_EQ(folder.stored().value("ReadAloud"), "2");
    EXPECT_EQ(folder.stored().value("Beep_On"), "1") << "the other values stay";
    EXPECT_EQ(folder.settings().readAloud(), 2);
}

} // namespace
