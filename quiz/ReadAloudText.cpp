#include "quiz/ReadAloudText.h"

#include "toolkit/VirtualKeys.h"

#include <algorithm>

namespace dorvela {

namespace {

// The Russian noun form after a number: one, few (2 to 4) or many.
QString counted(int n, const char* one, const char* few, const char* many)
{
    const int lastTwo = n % 100, last = n % 10;
    const char* form = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            form = one;
        else if (last >= 2 && last <= 4)
            form = few;
    }
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(form);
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

uint16_t readAloudKey()
{
    return vk::F2;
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

QStringList resultsSpeech(int right, int wrong, int32_t seconds)
{
    seconds = std::max<int32_t>(seconds, 0);
    const int32_t minutes = seconds / 60, rest = seconds % 60;
    QString time = QStringLiteral("Время: ");
    if (minutes > 0)
        time += counted(minutes, "минута", "минуты", "минут") + QLatin1Char(' ');
    if (rest > 0 || minutes == 0)
        time += counted(rest, "секунда", "секунды", "секунд");
    return {QStringLiteral("Правильных ответов: %1.").arg(right), QStringLiteral("Ошибок: %1.").arg(wrong),
            time.trimmed() + QLatin1Char('.')};
}

} // namespace dorvela
