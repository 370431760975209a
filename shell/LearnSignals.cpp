/*
 * Holds the fixed table of signal texts and picture names, and builds from it the sentences to
 * read aloud and the tab names for a screen reader. Both builders take a signal number counted
 * from 1 and look it up in the same table, so an entry's position is its number.
 */
#include "shell/LearnSignals.h"

namespace dorvela {

// The table is built on the first call, and its tr() texts keep the language in force then; a
// translator installed later does not change them.
const std::array<LearnSignal, LearnSignals::Count>& LearnSignals::all()
{
    // Entries are filled by position: tab, heading, walker's picture and text, driver's picture
    // and text. All are strings, so swapped ones would still compile.
    static const std::array<LearnSignal, Count> signals_{{
        {tr("1. Рука вверх"), tr("Рука поднята вверх"), QStringLiteral("LEARN_UP_W.BPF"),
         tr("Рука вверх — стоят все! Переходить дорогу нельзя ни с какой стороны. Жди на тротуаре, "
            "пока регулировщик не покажет другой сигнал."),
         QStringLiteral("LEARN_UP_D.BPF"),
         tr("Все машины и трамваи останавливаются у стоп-линии. Дальше едет только тот, кто уже не "
            "может остановиться.")},
        {tr("2. Руки в стороны"), tr("Руки в стороны или опущены"), QStringLiteral("LEARN_SIDES_W.BPF"),
         tr("Стоит к тебе боком — иди! Переходить можно перед его грудью и за его спиной. Посмотри "
            "налево и направо — и иди."),
         QStringLiteral("LEARN_SIDES_D.BPF"),
         tr("Машины с его боков едут прямо или направо, трамвай — только прямо. Грудь и спина — стена: "
            "машины перед грудью и за спиной стоят.")},
        {tr("3. Рука вперёд"), tr("Правая рука вытянута вперёд"), QStringLiteral("LEARN_FORWARD_W.BPF"),
         tr("Переходить можно только за его спиной. Перед грудью и сбоку — жди. Посмотри налево и "
            "направо — и иди."),
         QStringLiteral("LEARN_FORWARD_D.BPF"),
         tr("Жезл смотрит влево — поезжай как королева: во все стороны, трамвай — налево. Жезл смотрит в рот — делай "
            "правый поворот. Жезл смотрит вправо — ехать не имеешь права.")},
        {tr("4. Жезл и свисток"), tr("Жезл, диск и свисток"), QStringLiteral("LEARN_TOOL_W.BPF"),
         tr("Жезл или диск с красным огоньком значат то же, что рука. Руки в стороны — иди перед его "
            "грудью или за спиной."),
         QStringLiteral("LEARN_TOOL_D.BPF"),
         tr("Свисток — это «Внимание!». Остановись, смотри на регулировщика и делай, как он покажет. "
            "Он главнее светофора и знаков.")},
    }};
    return signals_;
}

QStringList LearnSignals::speech(int n)
{
    // Signal 1 is index 0. For n = 0 or 5 the index is out of range and at() throws
    // std::out_of_range.
    const LearnSignal& s = all().at(size_t(n - 1));
    return {s.heading + QLatin1Char('.'), tr("Пешеходу:") + QLatin1Char(' ') + s.walker,
            tr("Водителю:") + QLatin1Char(' ') + s.driver};
}

QString LearnSignals::tabName(int n)
{
    // A copy, so that lowering its first letter leaves the shared table as it is. The heading must
    // not be empty.
    QString heading = all().at(size_t(n - 1)).heading;
    heading[0] = heading[0].toLower();
    return tr("Сигнал %1 из %2: %3").arg(n).arg(Count).arg(heading);
}

} // namespace dorvela
