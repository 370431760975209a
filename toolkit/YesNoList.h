#pragma once

#include <QColor>
#include <QWidget>

namespace dorvela {

// The drawn "Да" / "Нет" list of a yes/no panel: both lines centred, a dark
// red bar with light yellow text under the cursor, white text otherwise, no
// ground of its own. Its screen moves the cursor from the keyboard; a left
// press or drag puts it on the line under the pointer, and a double click
// answers without moving it. It sizes itself to its font. A screen reader
// sees its two lines as items, selected under the cursor (AccessibleControl).
class YesNoList : public QWidget {
    Q_OBJECT
public:
    explicit YesNoList(QWidget* parent, const QString& name);

    // 1 for "Да", 2 for "Нет".
    int cursorPos() const { return cursor_; }
    void setCursorPos(int line);
    // One line on, wrapping round.
    void moveCursorUp() { setCursorPos(3 - cursor_); }
    void moveCursorDown() { setCursorPos(3 - cursor_); }

    // The text of line 1 or 2.
    static QString lineText(int line);

    // The line at height y inside the list; 0 for none.
    int lineAt(int y) const;

    // The measures of the current font: the text height, the bar's reach
    // beyond the text at each side and above and below it, the gap between
    // the lines.
    struct Measures {
        int textHeight, sideMargin, barReach, lineGap;
        int lineStep() const { return textHeight + lineGap; }
    };
    Measures measures() const;

signals:
    void cursorMoved();
    void doubleClicked();
    // The list was shown or hidden: its panel opened or closed.
    void openedOrClosed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void fitToText();
    void trackTo(int y);
    // Tells a screen reader that the line under the cursor has the focus.
    void tellFocusedLine();

    int cursor_ = 1;
    bool tracking_ = false;
};

} // namespace dorvela
