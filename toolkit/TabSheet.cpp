/*
 * Ties a page widget to its host and reports when it is shown or hidden. Positions are not stored
 * but looked up in the host's page list, so they follow changes of that list.
 */
#include "toolkit/TabSheet.h"

#include "toolkit/FPageControl.h"

#include <QShowEvent>

TTabSheet::TTabSheet(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setAutoFillBackground(false);
}

void TTabSheet::SetPageControl(TFPageControl* control)
{
    if (control == pageControl_)
        return;
    // The old host is left while pageControl_ still points to it; the new one is joined once the
    // pointer is set.
    if (pageControl_)
        pageControl_->RemovePage(this);
    pageControl_ = control;
    if (pageControl_)
        pageControl_->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    return pageControl_ ? int(pageControl_->pages_.indexOf(const_cast<TTabSheet*>(this))) : -1;
}

int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_)
        return -1;
    // Counts the visible tabs before this one: with pages A, B (tab hidden) and C, C has tab index
    // 1 but page index 2.
    int index = 0;
    for (const TTabSheet* page : pageControl_->pages_) {
        if (page == this)
            return index;
        if (page->tabVisible_)
            ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool visible)
{
    if (tabVisible_ == visible)
        return;
    tabVisible_ = visible;
    if (pageControl_)
        pageControl_->RebuildTabs();
}

void TTabSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // are no page switch.
    if (!event->spontaneous())
        emit Shown();
}

void TTabSheet::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit Hidden();
}
