/*
 * Hosts pages in a stacked widget with a tab bar beside it, and keeps the two in step. A change
 * starts in ShowPage() or in TabSelected(); both ask OnChanging and then go through Change() to
 * BaseChange(), which switches the stack, aligns the tab bar and emits Changed. Page indices count
 * every page, while tab indices count only those with a visible tab, so the two must not be mixed.
 * rebuildingTabs_ mutes the tab bar's own signal while code moves it.
 */
#include "toolkit/FPageControl.h"

#include "toolkit/ClickSequence.h"
#include "toolkit/ControlFlags.h"
#include "toolkit/TabSheet.h"

#include <QPalette>
#include <QStackedWidget>
#include <QTabBar>

namespace {
constexpr int kBorder = 2;
} // namespace

TFPageControl::TFPageControl(QWidget* parent)
    : QWidget(parent)
    , tabBar_(new QTabBar(this))
    , stack_(new QStackedWidget(this))
{
    // Index 0 of the stack is the empty view shown while no page is active.
    stack_->addWidget(new QWidget(stack_));
    tabBar_->setFocusPolicy(Qt::NoFocus);
    connect(tabBar_, &QTabBar::currentChanged, this, &TFPageControl::TabSelected);
    Relayout();
}

void TFPageControl::SetHideTabs(bool on)
{
    if (hideTabs_ == on)
        return;
    hideTabs_ = on;
    Relayout();
    update();
}

void TFPageControl::SetAutoSetDoubleBuffered(bool on)
{
    autoSetDoubleBuffered_ = on;
    if (on && ActivePage())
        ApplyDoubleBufferingToAllPages();
}

QColor TFPageControl::Color() const
{
    return palette().color(QPalette::Window);
}

void TFPageControl::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
    stack_->setPalette(p);
    stack_->setAutoFillBackground(true);
}

TTabSheet* TFPageControl::Page(int index) const
{
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

TTabSheet* TFPageControl::ActivePage() const
{
    // The empty view is a plain QWidget, so the cast gives null for it and ActivePageIndex()
    // becomes -1.
    return qobject_cast<TTabSheet*>(stack_->currentWidget());
}

int TFPageControl::ActivePageIndex() const
{
    TTabSheet* page = ActivePage();
    return page ? int(pages_.indexOf(page)) : -1;
}

void TFPageControl::ShowPage(TTabSheet* page)
{
    if (!page || page->PageControl() != this)
        return;
    if (page == ActivePage())
        return;
    // Asked before any state is touched, so a refusal leaves nothing to undo. With no callback
    // set, every change is allowed.
    if (OnChanging && !OnChanging())
        return;
    changingByCode_ = true;
    // Must be read before Change(), which moves the stack and with it ActivePageIndex().
    previousPageIndex_ = ActivePageIndex();
    if (autoSetDoubleBuffered_ && page->TabIndex() >= 0)
        SetTreeDoubleBuffered(page, true);
    Change(page->PageIndex());
    // The old page is switched off only after the new one is shown; -1 means that the empty view
    // was there.
    if (autoSetDoubleBuffered_ && previousPageIndex_ >= 0)
        SetTreeDoubleBuffered(pages_[previousPageIndex_], false);
}

void TFPageControl::Change(int pageIndex)
{
    // ShowPage() has already recorded the previous page and does the buffering itself, so only the
    // switch remains. The flag is still set while Changed is emitted and is cleared afterwards.
    if (changingByCode_) {
        BaseChange(pageIndex);
        changingByCode_ = false;
        return;
    }
    // A tab picked by the user.
    previousPageIndex_ = ActivePageIndex();
    if (autoSetDoubleBuffered_ && pageIndex >= 0 && pages_[pageIndex]->TabIndex() >= 0)
        SetTreeDoubleBuffered(pages_[pageIndex], true);
    BaseChange(pageIndex);
    if (autoSetDoubleBuffered_ && previousPageIndex_ >= 0)
        SetTreeDoubleBuffered(pages_[previousPageIndex_], false);
}

void TFPageControl::BaseChange(int pageIndex)
{
    TTabSheet* page = Page(pageIndex);
    if (page)
        stack_->setCurrentWidget(page);
    // The pointer's next press belongs to the page now shown.
    ViewChanged();
    const int tab = page ? page->TabIndex() : -1;
    // A page without a tab leaves the tab bar as it is. After a user's pick the bar is already on
    // the right tab, so this step is for changes made by code.
    if (tab >= 0 && tabBar_->currentIndex() != tab) {
        rebuildingTabs_ = true;
        tabBar_->setCurrentIndex(tab);
        rebuildingTabs_ = false;
    }
    emit Changed();
}

void TFPageControl::TabSelected(int tabIndex)
{
    // Ignores the signals caused by rebuilding or realigning the bar; without this they would be
    // taken for a user's pick and start another change.
    if (rebuildingTabs_ || tabIndex < 0)
        return;
    const int pageIndex = PageIndexOfTab(tabIndex);
    if (pageIndex < 0 || pageIndex == ActivePageIndex())
        return;
    if (OnChanging && !OnChanging()) {
        // Refused: the tab strip goes back to the active page.
        rebuildingTabs_ = true;
        const TTabSheet* active = ActivePage();
        tabBar_->setCurrentIndex(active ? active->TabIndex() : -1);
        rebuildingTabs_ = false;
        return;
    }
    Change(pageIndex);
}

void TFPageControl::Loaded()
{
    previousPageIndex_ = ActivePageIndex();
    changingByCode_ = false;
    if (autoSetDoubleBuffered_)
        ApplyDoubleBufferingToAllPages();
}

void TFPageControl::ApplyDoubleBufferingToAllPages()
{
    TTabSheet* active = ActivePage();
    // Every tree is set, not only the active one, so pages end up consistent whatever they held
    // before.
    for (qsizetype i = pages_.size() - 1; i >= 0; --i)
        SetTreeDoubleBuffered(pages_[i], pages_[i] == active);
}

void TFPageControl::SetTreeDoubleBuffered(QWidget* control, bool on)
{
    // The tag exempts this control alone; its children are still visited and set.
    if (Tag(control) != KeepDoubleBufferedTag)
        SetDoubleBuffered(control, on);
    const QObjectList& children = control->children();
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        QWidget* child = qobject_cast<QWidget*>(children[i]);
        // A graphic child is skipped together with everything below it.
        if (child && IsWindowedControl(child))
            SetTreeDoubleBuffered(child, on);
    }
}

QRect TFPageControl::PageRect() const
{
    if (hideTabs_)
        return QRect(0, 0, width(), height());
    // With the tabs shown, a tab bar 30 high in a control of 800 x 600 leaves a page area at (2,
    // 32) of 796 x 566.
    const int top = tabBar_->sizeHint().height();
    return QRect(kBorder, top + kBorder, width() - 2 * kBorder, height() - top - 2 * kBorder);
}

void TFPageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TFPageControl::Relayout()
{
    tabBar_->setVisible(!hideTabs_);
    if (!hideTabs_)
        tabBar_->setGeometry(0, 0, width(), tabBar_->sizeHint().height());
    stack_->setGeometry(PageRect());
}

void TFPageControl::InsertPage(TTabSheet* page)
{
    // The stack already holds the empty view as its current widget, so adding a page does not make
    // it active.
    pages_.append(page);
    stack_->addWidget(page);
    RebuildTabs();
}

void TFPageControl::RemovePage(TTabSheet* page)
{
    // Has to be read first, since taking the page out of the stack changes the current widget.
    const bool wasActive = page == ActivePage();
    pages_.removeAll(page);
    stack_->removeWidget(page);
    // The stack's removeWidget() does not delete the page or change its parent. Clearing the
    // parent ends this control's ownership.
    page->setParent(nullptr);
    // Without this the stack would show a neighbouring page that nobody asked for.
    if (wasActive)
        stack_->setCurrentIndex(0);
    RebuildTabs();
}

void TFPageControl::RebuildTabs()
{
    rebuildingTabs_ = true;
    while (tabBar_->count() > 0)
        tabBar_->removeTab(0);
    for (const TTabSheet* page : pages_) {
        if (page->TabVisible())
            tabBar_->addTab(page->objectName());
    }
    const TTabSheet* active = ActivePage();
    tabBar_->setCurrentIndex(active ? active->TabIndex() : -1);
    rebuildingTabs_ = false;
}

int TFPageControl::PageIndexOfTab(int tabIndex) const
{
    int tab = 0;
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]->TabVisible())
            continue;
        // With pages visible, hidden, visible, tab 1 is page 2: the hidden page does not advance
        // the count.
        if (tab == tabIndex)
            return int(i);
        ++tab;
    }
    return -1;
}
