#pragma once

#include <QObject>

class QTimer;
class TImage;
class TPicClip;

// A picture control that plays the cells of one row of a strip in turn
// while it is shown: cell 0 when it appears, then the next cell at every
// tick of its timer, round again after the last.
class TStripAnimation : public QObject {
    Q_OBJECT
public:
    TStripAnimation(TPicClip& strip, int cellCount, TImage& target, int intervalMs, const QString& timerName,
                    QObject* parent);

    // Shows or hides the control; either way the animation starts again at
    // cell 0. Nothing when it already is so.
    void SetVisible(bool visible);
    bool Visible() const;
    // Shows cell 0 without changing visibility.
    void ShowFirstCell();
    // One tick: the next cell.
    void Step();

    QTimer* Timer() const { return timer_; }

private:
    TPicClip& strip_;
    TImage& target_;
    QTimer* timer_;
    int cellCount_;
    int frame_ = 0;
};
