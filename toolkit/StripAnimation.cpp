#include "toolkit/StripAnimation.h"

#include "toolkit/AnimationFrame.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/Image.h"

#include <QTimer>

TStripAnimation::TStripAnimation(TPicClip& strip, int cellCount, TImage& target, int intervalMs,
                                 const QString& timerName, QObject* parent)
    : QObject(parent)
    , strip_(strip)
    , target_(target)
    , timer_(new QTimer(this))
    , cellCount_(cellCount)
{
    timer_->setObjectName(timerName);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &TStripAnimation::Step);
}

bool TStripAnimation::Visible() const
{
    return !target_.isHidden();
}

void TStripAnimation::ShowFirstCell()
{
    ShowCell(strip_, 0, 0, target_);
}

void TStripAnimation::SetVisible(bool visible)
{
    if (Visible() == visible)
        return;
    frame_ = 0;
    ShowFirstCell();
    if (visible) {
        target_.show();
        timer_->start();
        return;
    }
    timer_->stop();
    target_.hide();
}

void TStripAnimation::Step()
{
    frame_ = NextAnimationFrame(frame_, cellCount_);
    ShowCell(strip_, frame_ - 1, 0, target_);
}
