/*
 * Plays the cells of a strip in a picture control by means of a repeating timer. setVisible starts
 * and stops the timer together with the control, and each timeout runs step. Strip and target are
 * held by reference, so both must stay alive while the animation is used.
 */
#include "toolkit/StripAnimation.h"

#include "toolkit/AnimationFrame.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/PictureView.h"

#include <QTimer>

namespace dorvela {

StripAnimation::StripAnimation(PictureStrip& strip, int cellCount, PictureView& target, int intervalMs,
                                 const QString& timerName, QObject* parent)
    : QObject(parent)
    , strip_(strip)
    , target_(target)
    , timer_(new QTimer(this))
    , cellCount_(cellCount)
{
    timer_->setObjectName(timerName);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &StripAnimation::step);
}

// Reads the control's own hidden flag, so a hidden parent does not make this false.
bool StripAnimation::visible() const
{
    return !target_.isHidden();
}

void StripAnimation::showFirstCell()
{
    showCell(strip_, 0, 0, target_);
}

void StripAnimation::setVisible(bool visible)
{
    if (this->visible() == visible)
        return;
    frame_ = 0;
    showFirstCell();
    if (visible) {
        target_.show();
        timer_->start();
        return;
    }
    timer_->stop();
    target_.hide();
}

void StripAnimation::step()
{
    frame_ = nextAnimationFrame(frame_, cellCount_);
    // frame_ counts from 1 here, cells from 0.
    showCell(strip_, frame_ - 1, 0, target_);
}

} // namespace dorvela
