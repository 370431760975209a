#include "toolkit/PictureButton.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records faces and waits as one timeline: "H", "P", "D", "X" (disabled),
// "w50", and "act" for the action.
struct Timeline : TButtonFaces {
    std::vector<std::string> events;
    void Show(TButtonFace face) override { events.push_back(std::string(1, "DHPX"[int(face)])); }
};

struct ButtonFixture : ::testing::Test {
    Timeline timeline;
    int actions = 0;
    TPictureButton Make(TReleaseRule rule)
    {
        return TPictureButton(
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
    TPictureButton b = Make(TReleaseRule::WhenArmed);
    b.MouseEnter();
    EXPECT_EQ(b.Tag, 1);
    b.MouseLeave();
    EXPECT_EQ(b.Tag, 0);
    EXPECT_EQ(timeline.events, (Events{"H", "D"}));
}

TEST_F(ButtonFixture, ClickShowsPressedThenHoverAndActsOnce)
{
    TPictureButton b = Make(TReleaseRule::WhenArmed);
    b.MouseEnter();
    b.MouseDown(Qt::LeftButton);
    b.MouseUp(Qt::LeftButton);
    EXPECT_EQ(timeline.events, (Events{"H", "P", "H", "act"}));
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonFixture, RightAndMiddleButtonsDoNothing)
{
    for (TReleaseRule rule : {TReleaseRule::WhenArmed, TReleaseRule::Always}) {
        TPictureButton b = Make(rule);
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            b.MouseDown(button);
            b.MouseUp(button);
        }
        EXPECT_EQ(b.Tag, 0);
    }
    EXPECT_TRUE(timeline.events.empty());
    EXPECT_EQ(actions, 0);
}

struct DragCase {
    const char* what;
    TReleaseRule rule;
    bool dragBack;
    std::vector<std::string> expected;
};

TEST_F(ButtonFixture, PressDragOffAndRelease)
{
    const std::vector<DragCase> cases = {
        {"off: nothing", TReleaseRule::WhenArmed, false, {"H", "P", "D"}},
        {"off and back: acts", TReleaseRule::WhenArmed, true, {"H", "P", "D", "H", "H", "act"}},
        {"off, Apply: acts all the same", TReleaseRule::Always, false, {"H", "P", "D", "act"}},
        {"off and back, Apply", TReleaseRule::Always, true, {"H", "P", "D", "H", "H", "act"}},
    };
    for (const DragCase& c : cases) {
        timeline.events.clear();
        TPictureButton b = Make(c.rule);
        b.MouseEnter();
        b.MouseDown(Qt::LeftButton);
        b.MouseLeave();
        if (c.dragBack)
            b.MouseEnter();
        b.MouseUp(Qt::LeftButton);
        EXPECT_EQ(timeline.events, c.expected) << c.what;
    }
}

TEST_F(ButtonFixture, PressWithoutEnterArmsTheButton)
{
    // A press that arrives without an enter (the pointer was already there).
    TPictureButton b = Make(TReleaseRule::WhenArmed);
    b.MouseDown(Qt::LeftButton);
    EXPECT_EQ(b.Tag, 1);
    b.MouseUp(Qt::LeftButton);
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonFixture, FlashesGoDownAndUpOver200Ms)
{
    TPictureButton b = Make(TReleaseRule::WhenArmed);
    b.FlashPress();
    b.FlashRelease();
    EXPECT_EQ(timeline.events, (Events{"H", "w50", "P", "w50", "H", "w50", "D", "w50"}));
    EXPECT_EQ(actions, 0);
}

TEST_F(ButtonFixture, AFlashRunsOnTheEventLoopAndItsContinuationLast)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    TPictureButton b(timeline, TReleaseRule::WhenArmed, {});
    bool done = false;
    b.Flash([&] {
        EXPECT_FALSE(b.Flashing()) << "over when its continuation runs";
        done = true;
    });
    EXPECT_EQ(timeline.events, (Events{"H"})) << "the first face at once, the rest from the event loop";
    EXPECT_TRUE(b.Flashing());
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(done);
    EXPECT_EQ(timeline.events, (Events{"H", "P", "H", "D"}));
}

TEST(PictureButton, ErrorsInsideHandlersDoNotLeaveThem)
{
    struct Failing : TButtonFaces {
        void Show(TButtonFace) override { throw std::runtime_error("no picture"); }
    } faces;
    int actions = 0;
    TPictureButton b(faces, TReleaseRule::Always, [&] { ++actions; throw std::runtime_error("action"); },
                     [](int32_t, std::function<void()> then) { then(); });
    EXPECT_NO_THROW(b.MouseEnter());
    EXPECT_NO_THROW(b.MouseDown(Qt::LeftButton));
    EXPECT_NO_THROW(b.MouseUp(Qt::LeftButton));
    EXPECT_NO_THROW(b.MouseLeave());
    bool continued = false;
    EXPECT_NO_THROW(b.Flash([&] { continued = true; }));
    EXPECT_TRUE(continued);
}

} // namespace
