#include "toolkit/ClickSequence.h"

#include <gtest/gtest.h>

#include <string>

using namespace dorvela;

namespace {

// A sequence of mouse events written as "Pa R Db R": P a first press on a
// control, D a double click on one, R a release, V a change of the view.
// want lists, in order, whether each double click and release counts.
std::string counted(const std::string& events)
{
    static const int controls[2] = {};
    ClickSequence sequence;
    std::string counted;
    for (size_t i = 0; i < events.size(); ++i) {
        const char c = events[i];
        auto control = [&] { return &controls[events.at(++i) == 'a' ? 0 : 1]; };
        if (c == 'P')
            sequence.press(control());
        else if (c == 'D')
            counted += sequence.doubleClick(control()) ? '1' : '0';
        else if (c == 'R')
            counted += sequence.release() ? '1' : '0';
        else if (c == 'V')
            sequence.viewChanged();
    }
    return counted;
}

TEST(ClickSequence, DoubleClickCountsOnlyWhereItBeganAndWhileTheViewStays)
{
    const struct { const char* what; const char* events; const char* want; } cases[] = {
        {"both clicks on one control", "Pa R Da R", "111"},
        {"second press on what lies there now", "Pa R Db R", "100"},
        {"the first click changed the view", "Pa R V Da R", "100"},
        {"the view changed while the first press was held", "Pa V R Da R", "100"},
        {"the view changed by the double click itself", "Pa R Da V R", "111"},
        {"a double click without a press seen", "Db R", "00"},
        {"a new sequence after a dropped one", "Pa R V Db R Pb R Db R", "100111"},
        {"single clicks all count", "Pa R V Pb R Pa V R", "111"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(counted(c.events), c.want) << c.what;
}

} // namespace
