#pragma once

#include <functional>
#include <vector>

// The cursor of a keyboard menu list and the window of visible lines that
// follows it. Lines are numbered from 1; a separator line cannot carry the
// cursor. Once the lines, the visible count and the cursor are set,
// TopLine <= CursorPos <= BottomLine and BottomLine - TopLine + 1 is the
// visible count.
class TSkinMenuCursor {
public:
    // Raised after every assignment of the cursor, also when it stays on the
    // same line: the list repaints and raises its own event.
    std::function<void()> Moved;

    // The cursor wraps from the last line to the first and back.
    bool CursorCycleMoving = true;

    // Takes new lines (true marks a separator). The visible count drops to
    // the number of lines if it was larger; a cursor below the visible count
    // goes back to line 1; the window starts at line 1.
    void SetLines(std::vector<bool> separators);
    int LineCount() const { return int(separators_.size()); }
    // False for lines that do not exist.
    bool IsSeparator(int line) const;
    bool LineExists(int line) const { return line >= 1 && line <= LineCount(); }

    int CursorPos() const { return cursorPos_; }
    // Puts the cursor on line n, wrapping or clamping it, and scrolls the
    // window so that it shows the line.
    void SetCursorPos(int n);
    // One line down or up, skipping separators.
    void MoveCursorDown() { MoveCursor(+1); }
    void MoveCursorUp() { MoveCursor(-1); }

    int MenuLinesCount() const { return menuLinesCount_; }
    // False (and nothing changed) for a count below 1.
    bool SetMenuLinesCount(int m);

    int TopLine() const { return topLine_; }
    int BottomLine() const { return bottomLine_; }

    // The line at height y of a list controlHeight pixels high, whose visible
    // lines share that height equally; 0 for none (below the last line, above
    // the first, or a separator).
    int LineAt(int y, int controlHeight) const;

private:
    void MoveCursor(int step);

    std::vector<bool> separators_;
    int cursorPos_ = 0;
    int menuLinesCount_ = 0;
    int topLine_ = 0;
    int bottomLine_ = 0;
};
