#include "toolkit/SkinMenuCursor.h"

namespace {
// Separators skipped in one move before the cursor goes back to line 1.
constexpr int kMaxSeparatorSteps = 4;
} // namespace

void TSkinMenuCursor::SetLines(std::vector<bool> separators)
{
    separators_ = std::move(separators);
    if (LineCount() < menuLinesCount_)
        menuLinesCount_ = LineCount();
    if (menuLinesCount_ < cursorPos_)
        SetCursorPos(1);
    topLine_ = 1;
    bottomLine_ = menuLinesCount_;
}

bool TSkinMenuCursor::IsSeparator(int line) const
{
    return LineExists(line) && separators_[size_t(line - 1)];
}

void TSkinMenuCursor::SetCursorPos(int n)
{
    const int count = LineCount();
    if (CursorCycleMoving) {
        if (n < 1)
            n = count;
        if (n > count)
            n = 1;
    } else {
        if (n > count)
            n = count;
        if (n < 1)
            n = 1;
    }
    if (n < topLine_) {
        topLine_ = n;
        bottomLine_ = n + menuLinesCount_ - 1;
    }
    if (n > bottomLine_) {
        topLine_ = n - menuLinesCount_ + 1;
        bottomLine_ = n;
    }
    cursorPos_ = n;
    if (Moved)
        Moved();
}

void TSkinMenuCursor::MoveCursor(int step)
{
    SetCursorPos(cursorPos_ + step);
    if (!LineExists(cursorPos_))
        return;
    for (int steps = 0; IsSeparator(cursorPos_);) {
        SetCursorPos(cursorPos_ + step);
        if (++steps == kMaxSeparatorSteps) {
            // Too many separators in a row: back to the first line, scrolled
            // into view so that the cursor never leaves the visible window.
            SetCursorPos(1);
            break;
        }
    }
}

bool TSkinMenuCursor::SetMenuLinesCount(int m)
{
    if (m < 1)
        return false;
    menuLinesCount_ = m;
    if (cursorPos_ < 1 || cursorPos_ > m) {
        bottomLine_ = cursorPos_;
        topLine_ = cursorPos_ - m + 1;
    } else {
        topLine_ = 1;
        bottomLine_ = m;
    }
    return true;
}

int TSkinMenuCursor::LineAt(int y, int controlHeight) const
{
    if (menuLinesCount_ == 0 || controlHeight / menuLinesCount_ == 0)
        return 1;
    const int line = y / (controlHeight / menuLinesCount_) + topLine_;
    // A pointer dragged above the list gives no line, as one below it does.
    if (!LineExists(line) || IsSeparator(line))
        return 0;
    return line;
}
