#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QTabBar;
class TTabSheet;

// The page host in which the main window shows every screen. Pages can cover
// the whole control (HideTabs), and double buffering follows the visible
// page: on for the page being shown and its windowed controls, off for the
// hidden ones. ShowPage is the one way the program changes screens.
class TFPageControl : public QWidget {
    Q_OBJECT
public:
    explicit TFPageControl(QWidget* parent = nullptr);

    bool HideTabs() const { return hideTabs_; }
    void SetHideTabs(bool on);

    bool AutoSetDoubleBuffered() const { return autoSetDoubleBuffered_; }
    void SetAutoSetDoubleBuffered(bool on);

    QColor Color() const;
    void SetColor(const QColor& color);

    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Page(int index) const;
    TTabSheet* ActivePage() const;
    int ActivePageIndex() const;
    int PreviousPageIndex() const { return previousPageIndex_; }
    bool ChangingByCode() const { return changingByCode_; }

    // Makes page the active page (it must belong to this control).
    void ShowPage(TTabSheet* page);

    // Run once the control's settings are complete: records the active page
    // and, with AutoSetDoubleBuffered, sets every page's tree accordingly.
    void Loaded();

    // The rectangle in which pages are placed.
    QRect PageRect() const;

    // Consulted before every change; returning false refuses it.
    std::function<bool()> OnChanging;

    static void SetTreeDoubleBuffered(QWidget* control, bool on);

signals:
    // The active page has changed.
    void Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void TabSelected(int tabIndex);
    void Change(int selectedTabIndex);
    void BaseChange(int pageIndex);
    void ApplyDoubleBufferingToAllPages();
    void RebuildTabs();
    int PageIndexOfTab(int tabIndex) const;
    void Relayout();

    QTabBar* tabBar_;
    QStackedWidget* stack_;
    QList<TTabSheet*> pages_;
    bool hideTabs_ = false;
    bool autoSetDoubleBuffered_ = true;
    bool changingByCode_ = false;
    bool rebuildingTabs_ = false;
    int previousPageIndex_ = -1;
};
