#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>

namespace dorvela {

// What the page of the controller's signals says and shows of one signal:
// its short name on its tab, its heading, and for the walking child and for
// the driver a picture (a screen picture file) and what the signal allows,
// in a child's words.
struct LearnSignal {
    QString tab;
    QString heading;
    QString walkerPicture;
    QString walker;
    QString driverPicture;
    QString driver;
};

// The four signals in the order the page shows them: the arm raised, the
// arms out or lowered, the right arm forward, the baton, the disc and the
// whistle.
class LearnSignals {
    Q_DECLARE_TR_FUNCTIONS(LearnSignals)
public:
    static constexpr int Count = 4;
    static const std::array<LearnSignal, Count>& all();
    // What is read aloud for signal n (1 to Count): the heading, then what
    // it tells the walker and the driver.
    static QStringList speech(int n);
    // The tab's name for a screen reader: "Сигнал 2 из 4: руки в стороны
    // или опущены".
    static QString tabName(int n);
};

} // namespace dorvela
