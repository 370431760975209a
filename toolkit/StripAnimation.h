#pragma once

#include <QObject>

class QTimer;

namespace dorvela {

class PictureView;
class PictureStrip;

// A picture control that plays the cells of one row of a strip in turn
// while it is shown: cell 0 when it appears, then the next cell at every
// tick of its timer, round again after the last.
class StripAnimation : public QObject {
    Q_OBJECT
public:
    StripAnimation(PictureStrip& strip, int cellCount, PictureView& target, int intervalMs, const QString& timerName,
                    QObject* parent);

    // Shows or hides the control; either way the animation starts again at
    // cell 0. Nothing when it already is so.
    void setVisible(bool visible);
    bool visible() const;
    // Shows cell 0 without changing visibility.
    void showFirstCell();
    // One tick: the next cell.
    void step();

    QTimer* timer() const { return timer_; }

private:
    PictureStrip& strip_;
    PictureView& target_;
    QTimer* timer_;
    int cellCount_;
    int frame_ = 0;
};

} // namespace dorvela
