#pragma once

#include "toolkit/SkinMenuCursor.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

enum class TTextAlign { TXT_LEFT, TXT_CENTER };
enum class TShadowSize { shLow, shHigh };

// A drawn list of text lines with a cursor bar, driven from the keyboard by
// its screen (which moves the cursor and acts on Enter) and optionally by the
// mouse. A graphic control: it paints over its parent and fills nothing but
// the cursor bar (and, when not Transparent, the text cells of the other
// lines). It shows MenuLinesCount lines at a time, scrolling with the cursor,
// and sizes itself to its text (FitToText).
//
// A line "-" is a separator; a line may carry colour markup
// ("[cursor colour][other colour]text", see SkinMenuMarkup.h).
class TSkinMenu : public QWidget {
    Q_OBJECT
public:
    explicit TSkinMenu(QWidget* parent = nullptr, const QString& name = {});

    // Colour of the lines without the cursor (the font's colour). A change of
    // the font (setFont) refits the control.
    QColor FontColor() const { return textColor_; }
    void SetFontColor(const QColor& colour);

    QColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const QColor& colour);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool SelectByMouse = false;
    TTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(TTextAlign align);

    int CursorPos() const { return cursor_.CursorPos(); }
    void SetCursorPos(int n) { cursor_.SetCursorPos(n); }
    int MenuLinesCount() const { return cursor_.MenuLinesCount(); }
    void SetMenuLinesCount(int m);
    int LineSpace() const { return lineSpace_; }
    void SetLineSpace(int percent);
    QColor SelectedTextColor() const { return selectedTextColor_; }
    void SetSelectedTextColor(const QColor& colour);
    QColor CursorColor() const { return cursorColor_; }
    void SetCursorColor(const QColor& colour);
    bool ShowCursorShadow() const { return showCursorShadow_; }
    void SetShowCursorShadow(bool on);
    TShadowSize CursorShadowSize() const { return cursorShadowSize_; }
    void SetCursorShadowSize(TShadowSize size);
    const QStringList& Strings() const { return strings_; }
    void SetStrings(const QStringList& lines);
    bool CursorCycleMoving() const { return cursor_.CursorCycleMoving; }
    void SetCursorCycleMoving(bool on) { cursor_.CursorCycleMoving = on; }
    int CursorHorizontSpace() const { return cursorHorizontSpace_; }
    void SetCursorHorizontSpace(int percent);
    int CursorVerticalSpace() const { return cursorVerticalSpace_; }
    void SetCursorVerticalSpace(int percent);
    int CursorVerticalOffcet() const { return cursorVerticalOffcet_; }
    void SetCursorVerticalOffcet(int pixels);
    int MarkMenuItem() const { return markMenuItem_; }
    void SetMarkMenuItem(int line);
    bool ShowArrows() const { return showArrows_; }
    void SetShowArrows(bool on);
    QColor ArrowsColor() const { return arrowsColor_; }
    void SetArrowsColor(const QColor& colour);
    QColor ArrowsColorUnderCursor() const { return arrowsColorUnderCursor_; }
    void SetArrowsColorUnderCursor(const QColor& colour);

    int TopLine() const { return cursor_.TopLine(); }
    int BottomLine() const { return cursor_.BottomLine(); }

    void MoveCursorDown() { cursor_.MoveCursorDown(); }
    void MoveCursorUp() { cursor_.MoveCursorUp(); }
    // Resizes the control to its text and raises Changed.
    void FitToText();
    // The line at height y inside the control; 0 for none.
    int LineAt(int y) const { return cursor_.LineAt(y, height()); }

    // The measures of the current font (H is the height of the text "|").
    struct TMeasures {
        int H, HorizontalMargin, VerticalReach, LineGap, LineStep, MarkWidth;
    };
    TMeasures Measures() const;

    // The shadow pictures of a size: left end, middle, right end.
    const QImage& ShadowPicture(TShadowSize size, int part) const;

signals:
    void Changed();          // the control has resized itself to its text
    void CursorPosChanged(); // the cursor was assigned, also to its own line
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Refit();
    void TrackTo(int y);
    int ShadowHeight() const;

    TSkinMenuCursor cursor_;
    QStringList strings_;
    QColor textColor_ = Qt::white;
    QColor backgroundColor_ = QColor(0, 0, 255);
    bool transparent_ = true;
    TTextAlign textAlign_ = TTextAlign::TXT_LEFT;
    int lineSpace_ = 60;
    QColor selectedTextColor_ = QColor(255, 255, 128);
    QColor cursorColor_ = QColor(0, 128, 255);
    bool showCursorShadow_ = false;
    TShadowSize cursorShadowSize_ = TShadowSize::shLow;
    int cursorHorizontSpace_ = 300;
    int cursorVerticalSpace_ = 10;
    int cursorVerticalOffcet_ = 0;
    int markMenuItem_ = 0;
    bool showArrows_ = false;
    QColor arrowsColor_ = QColor(170, 213, 255);
    QColor arrowsColorUnderCursor_ = QColor(255, 255, 128);
    bool tracking_ = false;
    QImage shadows_[2][3]; // [shLow, shHigh][left, middle, right]
};
