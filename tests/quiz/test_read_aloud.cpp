#include "quiz/ReadAloudText.h"
#include "sound/SoundSettingsStore.h"
#include "sound/SettingsFolder.h"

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

TEST(ReadAloudText, TheResultsAreTheTotalsAndTheTime)
{
    struct Case {
        int right, wrong;
        int32_t seconds;
        const char* time;
    };
    const Case cases[] = {
        {7, 3, 312, "Время: 5 минут 12 секунд."},  {10, 0, 61, "Время: 1 минута 1 секунда."},
        {0, 0, 0, "Время: 0 секунд."},             {4, 6, 900, "Время: 15 минут."},
        {2, 1, 142, "Время: 2 минуты 22 секунды."}, {1, 2, 11 * 60 + 14, "Время: 11 минут 14 секунд."},
        {1, 2, -5, "Время: 0 секунд."},
    };
    for (const Case& c : cases) {
        const QStringList said = resultsSpeech(c.right, c.wrong, c.seconds);
        EXPECT_EQ(said, (QStringList{QString("Правильных ответов: %1.").arg(c.right),
                                     QString("Ошибок: %1.").arg(c.wrong), QString::fromUtf8(c.time)}))
            << c.seconds;
    }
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
        EXPECT_EQ(readReadAloudSetting(), c.setting) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(readAloudMode(readReadAloudSetting()), c.mode);
    }
}

TEST(ReadAloudSetting, TheSettingsToolStoresIt)
{
    SettingsFolder folder;
    folder.write("[General]\nBeep_On=1\n");
    writeReadAloudSetting(2);
    EXPECT_EQ(folder.stored().value("ReadAloud"), "2");
    EXPECT_EQ(folder.stored().value("Beep_On"), "1") << "the other values stay";
    EXPECT_EQ(readReadAloudSetting(), 2);
}

} // namespace
