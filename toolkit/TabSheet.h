#pragma once

#include <QWidget>

class TFPageControl;

// One page of a TFPageControl. A screen form creates its page without a
// parent; the main window moves it into its page host.
class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(const QString& name, QWidget* parent = nullptr);

    // Assigns the sheet to a page host (appending it), or removes it with nullptr.
    void SetPageControl(TFPageControl* control);
    TFPageControl* PageControl() const { return pageControl_; }

    // Position among the host's pages; -1 when the sheet belongs to none.
    int PageIndex() const;
    // Position among the host's visible tabs; -1 when its tab is hidden or
    // the sheet belongs to none.
    int TabIndex() const;

    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);

signals:
    // Raised when the sheet becomes the active page, and when it stops being it.
    void Shown();
    void Hidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TFPageControl;
    TFPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};
