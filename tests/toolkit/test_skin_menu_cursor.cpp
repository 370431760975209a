#include "toolkit/SkinMenuCursor.h"
#include "toolkit/SkinMenuMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lines from a pattern: one character a line, '-' a separator.
std::vector<bool> Lines(const std::string& pattern)
{
    std::vector<bool> lines;
    for (char c : pattern)
        lines.push_back(c == '-');
    return lines;
}

// A list set up as the screens set theirs: cursor, visible count, lines.
struct Menu {
    TSkinMenuCursor c;
    int moves = 0;
    Menu(const std::string& pattern, int visible, int cursor, bool cycle = true)
    {
        c.CursorCycleMoving = cycle;
        c.SetCursorPos(cursor);
        c.SetMenuLinesCount(visible);
        c.SetLines(Lines(pattern));
        c.SetCursorPos(cursor);
        c.Moved = [this] { ++moves; };
    }
    std::string View() const
    {
        return std::to_string(c.TopLine()) + ".." + std::to_string(c.BottomLine()) + "@"
               + std::to_string(c.CursorPos());
    }
};

TEST(SkinMenuCursor, MovesWrapOrStopAtTheEnds)
{
    const struct { const char* pattern; bool cycle; int from; bool down; int to; } cases[] = {
        {"yn", true, 2, true, 1},
        {"yn", true, 1, false, 2},
        {"yn", true, 1, true, 2},
        {"yn", false, 2, true, 2},
        {"yn", false, 1, false, 1},
        {"a-b", true, 1, true, 3},   // the separator is skipped
        {"a-b", true, 3, false, 1},
        {"a-b", false, 1, true, 3},
        {"ab-", true, 2, true, 1},   // over the separator and round to the top
        {"-ab", true, 2, false, 3},  // over the separator and round to the bottom
    };
    for (const auto& t : cases) {
        Menu m(t.pattern, int(std::string(t.pattern).size()), t.from, t.cycle);
        if (t.down)
            m.c.MoveCursorDown();
        else
            m.c.MoveCursorUp();
        EXPECT_EQ(m.c.CursorPos(), t.to) << t.pattern << " from " << t.from << (t.down ? " down" : " up");
    }
}

TEST(SkinMenuCursor, TheWindowFollowsTheCursorThroughFiveLines)
{
    Menu m("abcde", 2, 2);
    EXPECT_EQ(m.View(), "1..2@2");
    m.c.MoveCursorDown();
    EXPECT_EQ(m.View(), "2..3@3");
    m.c.MoveCursorUp();
    EXPECT_EQ(m.View(), "2..3@2");
    m.c.MoveCursorUp();
    EXPECT_EQ(m.View(), "1..2@1");
    m.c.MoveCursorUp(); // wraps to the last line, which scrolls into view
    EXPECT_EQ(m.View(), "4..5@5");
    m.c.SetCursorPos(0);
    EXPECT_EQ(m.View(), "4..5@5");
    m.c.SetCursorPos(9);
    EXPECT_EQ(m.View(), "1..2@1");
}

TEST(SkinMenuCursor, EveryAssignmentIsReportedEvenToTheSameLine)
{
    Menu m("yn", 2, 1);
    m.c.SetCursorPos(1);
    EXPECT_EQ(m.moves, 1);
    m.c.MoveCursorDown();
    EXPECT_EQ(m.moves, 2);
}

TEST(SkinMenuCursor, LongRunsOfSeparatorsEndOnTheFirstLineInView)
{
    // Four separators after line 2: the fourth step gives up and goes to 1.
    Menu m("ab----c", 2, 2);
    m.c.MoveCursorDown();
    EXPECT_EQ(m.View(), "1..2@1");
    // Three separators are passed over.
    Menu n("ab---c", 2, 2);
    n.c.MoveCursorDown();
    EXPECT_EQ(n.View(), "5..6@6");
}

TEST(SkinMenuCursor, VisibleCountAndLines)
{
    // More visible lines than lines: the count drops to the lines.
    Menu few("ab", 5, 1);
    EXPECT_EQ(few.c.MenuLinesCount(), 2);
    EXPECT_EQ(few.View(), "1..2@1");
    // A count below 1 is ignored.
    EXPECT_FALSE(few.c.SetMenuLinesCount(0));
    EXPECT_EQ(few.c.MenuLinesCount(), 2);
    // New lines with the cursor beyond the visible count put it on line 1.
    Menu m("abcde", 2, 4);
    EXPECT_EQ(m.View(), "3..4@4");
    m.c.SetLines(Lines("xyz"));
    EXPECT_EQ(m.View(), "1..2@1");
    // No lines: the cursor is put on the first line number, nothing breaks.
    TSkinMenuCursor empty;
    empty.MoveCursorDown();
    empty.MoveCursorUp();
    EXPECT_EQ(empty.LineCount(), 0);
}

TEST(SkinMenuCursor, LineAtSplitsTheHeightAmongTheVisibleLines)
{
    Menu m("ab-de", 2, 4); // lines 3 and 4 on view
    ASSERT_EQ(m.View(), "3..4@4");
    const struct { int y, height, line; } cases[] = {
        {0, 80, 0},    // line 3 is a separator
        {39, 80, 0},
        {40, 80, 4},
        {79, 80, 4},
        {80, 80, 5},   // below the control: the next line if there is one
        {120, 80, 0},  // beyond the last line
        {-1, 80, 0},   // truncates toward zero: still line 3
        {-41, 80, 2},  // dragged above: the line above the window
        {-200, 80, 0}, // far above: no line (the index would be below 1)
        {10, 1, 1},    // too small to split: line 1
    };
    for (const auto& t : cases)
        EXPECT_EQ(m.c.LineAt(t.y, t.height), t.line) << "y " << t.y << " height " << t.height;
    TSkinMenuCursor none;
    EXPECT_EQ(none.LineAt(5, 80), 1) << "no visible count: line 1";
}

TEST(SkinMenuMarkup, GroupsAreRemovedAndNamed)
{
    const struct { const char* line; bool marked; const char* text; const char* first; const char* second; } cases[] = {
        {"[clYellow][clWhite]Да", true, "Да", "clYellow", "clWhite"},
        {"Д[clRed]а[$FF0000]!", true, "Да!", "clRed", "$FF0000"},
        {"Нет", false, "Нет", "", ""},
        {"[clRed]Да", true, "Да", "clRed", ""},
        {"a[b", false, "a[b", "", ""},
        {"a]b[c", true, "a]b[c", "", ""},
        {"[]x", true, "x", "", ""},
    };
    for (const auto& t : cases) {
        const QString line = QString::fromUtf8(t.line);
        EXPECT_EQ(HasMarkup(line), t.marked) << t.line;
        EXPECT_EQ(StripMarkup(line), QString::fromUtf8(t.text)) << t.line;
        EXPECT_EQ(MarkupGroup(line, 1), QString::fromUtf8(t.first)) << t.line;
        EXPECT_EQ(MarkupGroup(line, 2), QString::fromUtf8(t.second)) << t.line;
    }
}

TEST(SkinMenuMarkup, ColoursByNameOrNumber)
{
    const struct { const char* text; std::optional<uint32_t> rgb; } cases[] = {
        {"clYellow", 0xFFFF00},
        {"CLWHITE", 0xFFFFFF},
        {"clNavy", 0x000080},
        {"255", 0xFF0000},       // numbers are 0x00BBGGRR
        {"$FF0000", 0x0000FF},
        {"0x00FF00", 0x00FF00},
        {" clRed ", 0xFF0000},
        {"", std::nullopt},
        {"clNoSuch", std::nullopt},
        {"-16777201", std::nullopt}, // a system colour number
        {"$1000000", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& t : cases)
        EXPECT_EQ(ColourFromText(QString::fromUtf8(t.text)), t.rgb) << t.text;
}

} // namespace
