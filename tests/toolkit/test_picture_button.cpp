/*
 * Drives a button through pointer events and flashes, and compares everything it does with one
 * expected list. Faces, requested waits and the action land in the same vector in call order, so
 * one comparison checks sequence as well as content. The fixture's wait function runs its
 * continuation at once, which makes a flash synchronous; one test leaves that function out and
 * turns the Qt event loop instead. The last test swaps in faces and an action that throw.
 */
#include "toolkit/PictureButton.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dorvela;

namespace {

// Records faces and waits as one timeline: "H", "P", "D", "X" (disabled),
// "w50", and "act" for the action.
struct Timeline : ButtonFaces {
    std::vector<std::string> events;
    // The enum's number indexes the letters, so their order must follow ButtonFace: 0 gives "D", 2
    // gives "P".
    void show(ButtonFace face) override { events.push_back(std::string(1, "DHPX"[int(face)])); }
};

struct ButtonFixture : ::testing::Test {
    Timeline timeline;
    int actions = 0;
    // The lambdas capture the fixture, so the button must not outlive the test that made it.
    PictureButton make(ReleaseRule rule)
    {
        return PictureButton(
            timeline, rule,
            [this] {
                ++actions;
                timeline.events.push_back("act");
            },
            [this](int32_t ms, std::function<void()> then) {
                timeline.events.push_back("w" + std::to_string(ms));
                then();
            });
    }
    using Events = std::vector<std::string>;
};

TEST_F(ButtonFixture, PointerOverAndAwayShowsHoverThenDefault)
{
    PictureButton b = make(ReleaseRule::WhenArmed);
    b.mouseEnter();
    EXPECT_TRUE(b.armed);
    b.mouseLeave();
    EXPECT_FALSE(b.armed);
    EXPECT_EQ(timeline.events, (Events{"H", "D"}));
}

TEST_F(ButtonFixture, ClickShowsPressedThenHoverAndActsOnce)
{
    PictureButton b = make(ReleaseRule::WhenArmed);
    b.mouseEnter();
    b.mouseDown(Qt::LeftButton);
    b.mouseUp(Qt::LeftButton);
    // The hover face returns before the action runs, hence "act" comes last.
    EXPECT_EQ(timeline.events, (Events{"H", "P", "H", "act"}));
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonFixture, RightAndMiddleButtonsDoNothing)
{
    for (ReleaseRule rule : {ReleaseRule::WhenArmed, ReleaseRule::Always}) {
        PictureButton b = make(rule);
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            b.mouseDown(button);
            b.mouseUp(button);
        }
        EXPECT_FALSE(b.armed);
    }
    // Checked after both loops, because the timeline gathers the events of both rules.
    EXPECT_TRUE(timeline.events.empty());
    EXPECT_EQ(actions, 0);
}

struct DragCase {
    const char* what;
    ReleaseRule rule;
    bool dragBack;
    std::vector<std::string> expected;
};

TEST_F(ButtonFixture, PressDragOffAndRelease)
{
    // Enter, down, leave give H, P, D. Coming back with the button held shows H, not P, and the
    // release shows H again before "act". Released outside, the button changes no face; the rule
    // alone decides about "act".
    const std::vector<DragCase> cases = {
        {"off: nothing", ReleaseRule::WhenArmed, false, {"H", "P", "D"}},
        {"off and back: acts", ReleaseRule::WhenArmed, true, {"H", "P", "D", "H", "H", "act"}},
        {"off, Apply: acts all the same", ReleaseRule::Always, false, {"H", "P", "D", "act"}},
        {"off and back, Apply", ReleaseRule::Always, true, {"H", "P", "D", "H", "H", "act"}},
    };
    for (const DragCase& c : cases) {
        // The cases share one fixture, so events of the previous case would otherwise spoil the
        // comparison.
        timeline.events.clear();
        PictureButton b = make(c.rule);
        b.mouseEnter();
        b.mouseDown(Qt::LeftButton);
        b.mouseLeave();
        if (c.dragBack)
            b.mouseEnter();
        b.mouseUp(Qt::LeftButton);
        EXPECT_EQ(timeline.events, c.expected) << c.what;
    }
}

TEST_F(ButtonFixture, PressWithoutEnterArmsTheButton)
{
    // A press that arrives without an enter (the pointer was already there).
    PictureButton b = make(ReleaseRule::WhenArmed);
    b.mouseDown(Qt::LeftButton);
    EXPECT_TRUE(b.armed);
    b.mouseUp(Qt::LeftButton);
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonFixture, FlashesGoDownAndUpOver200Ms)
{
    PictureButton b = make(ReleaseRule::WhenArmed);
    b.flashPress();
    b.flashRelease();
    // Each face is followed by its own wait, and 4 x 50 ms make the 200.
    EXPECT_EQ(timeline.events, (Events{"H", "w50", "P", "w50", "H", "w50", "D", "w50"}));
    EXPECT_EQ(actions, 0);
}

TEST_F(ButtonFixture, AFlashRunsOnTheEventLoopAndItsContinuationLast)
{
    // QCoreApplication keeps a reference to argc, so argc is declared first and outlives it.
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    PictureButton b(timeline, ReleaseRule::WhenArmed, {});
    bool done = false;
    b.flash([&] {
        EXPECT_FALSE(b.flashing()) << "over when its continuation runs";
        done = true;
    });
    EXPECT_EQ(timeline.events, (Events{"H"})) << "the first face at once, the rest from the event loop";
    EXPECT_TRUE(b.flashing());
    QElapsedTimer clock;
    clock.start();
    // The limit of 5 s ends the loop if the continuation never comes; the check of done then fails
    // instead of the test hanging.
    while (!done && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(done);
    EXPECT_EQ(timeline.events, (Events{"H", "P", "H", "D"}));
}

TEST(PictureButton, ErrorsInsideHandlersDoNotLeaveThem)
{
    struct Failing : ButtonFaces {
        void show(ButtonFace) override { throw std::runtime_error("no picture"); }
    } faces;
    int actions = 0;
    PictureButton b(faces, ReleaseRule::Always, [&] { ++actions; throw std::runtime_error("action"); },
                     [](int32_t, std::function<void()> then) { then(); });
    EXPECT_NO_THROW(b.mouseEnter());
    EXPECT_NO_THROW(b.mouseDown(Qt::LeftButton));
    EXPECT_NO_THROW(b.mouseUp(Qt::LeftButton));
    EXPECT_NO_THROW(b.mouseLeave());
    bool continued = false;
    EXPECT_NO_THROW(b.flash([&] { continued = true; }));
    // The continuation has to run even though every face shown on the way threw.
    EXPECT_TRUE(continued);
}

} // namespace
