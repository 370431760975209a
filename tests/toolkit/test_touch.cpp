// A tap on an interactive board reaches the controls as the mouse does:
// Qt turns touches that no control takes as touches into mouse presses and
// releases, and the drawn buttons, the clickable labels and the yes/no list
// act on them.
#include "support/ScreenSetup.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickSignal.h"
#include "toolkit/PictureView.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureButton.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"

#include <QLabel>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Faces that draw nothing; the test looks only at the action.
class NoFaces : public ButtonFaces {
public:
    void show(ButtonFace) override {}
};

class Touch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, 800, 600), true}}, testLayout));
        page_.resize(400, 300);
        page_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
    }

    // A tap: one finger down and up at the middle of control.
    void tap(QWidget* control)
    {
        const QPoint at = control->mapTo(&page_, control->rect().center());
        QTest::touchEvent(&page_, screen_).press(0, at, &page_);
        QTest::touchEvent(&page_, screen_).release(0, at, &page_);
        QCoreApplication::processEvents();
    }

    QPointingDevice* screen_ = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QWidget page_;
};

TEST_F(Touch, ATapActsOnAPictureButtonAndAClickableLabel)
{
    NoFaces faces;
    int acted = 0;
    PictureButton button(faces, ReleaseRule::WhenArmed, [&] { ++acted; },
                          [](int32_t, std::function<void()> then) { then(); });
    auto* control = new ClickablePicture(&page_, QStringLiteral("Button"));
    control->sizeToPicture = false;
    control->setGeometry(10, 10, 80, 40);
    attachPictureButton(*control, button);
    control->show();

    auto* label = new QLabel(QStringLiteral("1. Стоять."), &page_);
    label->setGeometry(10, 100, 120, 30);
    int clicked = 0;
    QObject::connect(ClickSignal::of(label), &ClickSignal::clicked, label, [&] { ++clicked; });
    label->show();

    tap(control);
    EXPECT_EQ(acted, 1);
    tap(label);
    EXPECT_EQ(clicked, 1);
}

TEST_F(Touch, TapsMoveTheYesNoCursorAndADoubleTapChooses)
{
    auto* panel = new YesNoPanel(&page_, QStringLiteral("Panel"), QStringLiteral("List_Touch"), QStringLiteral("?"));
    panel->picture()->resize(page_.size());
    panel->layOut(scaleOf(testLayout));
    panel->setOpen(true);
    YesNoList* list = panel->list();
    int chosen = 0;
    QObject::connect(panel, &YesNoPanel::answered, list, [&] { chosen = list->cursorPos(); });

    const QPoint no = list->mapTo(&page_, QPoint(list->width() / 2, list->height() * 3 / 4));
    QTest::touchEvent(&page_, screen_).press(0, no, &page_);
    QTest::touchEvent(&page_, screen_).release(0, no, &page_);
    EXPECT_EQ(list->cursorPos(), 2) << "a tap on \"Нет\" moves the cursor there";
    QTest::touchEvent(&page_, screen_).press(0, no, &page_);
    QTest::touchEvent(&page_, screen_).release(0, no, &page_);
    EXPECT_EQ(chosen, 2) << "a second quick tap is the list's double click";
}

} // namespace
