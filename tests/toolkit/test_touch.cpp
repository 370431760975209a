// A tap on an interactive board reaches the controls as the mouse does:
// Qt turns touches that no control takes as touches into mouse presses and
// releases, and the drawn buttons, the clickable labels and the yes/no list
// act on them.
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickSignal.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/PictureButton.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/YesNoList.h"
#include "toolkit/YesNoPanel.h"

#include <QLabel>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Faces that draw nothing; the test looks only at the action.
class NoFaces : public TButtonFaces {
public:
    void Show(TButtonFace) override {}
};

class Touch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, 800, 600), true}}, ScreenLayout));
        Scale = ScaleOf(ScreenLayout);
        page.resize(400, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // A tap: one finger down and up at the middle of control.
    void Tap(QWidget* control)
    {
        const QPoint at = control->mapTo(&page, control->rect().center());
        QTest::touchEvent(&page, screen).press(0, at, &page);
        QTest::touchEvent(&page, screen).release(0, at, &page);
        QCoreApplication::processEvents();
    }

    QPointingDevice* screen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QWidget page;
};

TEST_F(Touch, ATapActsOnAPictureButtonAndAClickableLabel)
{
    NoFaces faces;
    int acted = 0;
    TPictureButton button(faces, TReleaseRule::WhenArmed, [&] { ++acted; },
                          [](int32_t, std::function<void()> then) { then(); });
    auto* control = new TImageMouse(&page, QStringLiteral("Button"));
    control->AutoSize = false;
    control->setGeometry(10, 10, 80, 40);
    AttachPictureButton(*control, button);
    control->show();

    auto* label = new QLabel(QStringLiteral("1. Стоять."), &page);
    label->setGeometry(10, 100, 120, 30);
    int clicked = 0;
    QObject::connect(TClickSignal::Of(label), &TClickSignal::Clicked, label, [&] { ++clicked; });
    label->show();

    Tap(control);
    EXPECT_EQ(acted, 1);
    Tap(label);
    EXPECT_EQ(clicked, 1);
}

TEST_F(Touch, TapsMoveTheYesNoCursorAndADoubleTapChooses)
{
    auto* panel = new dorvela::YesNoPanel(&page, QStringLiteral("Panel"), QStringLiteral("List_Touch"), QStringLiteral("?"));
    panel->picture()->resize(page.size());
    panel->layOut();
    panel->setOpen(true);
    dorvela::YesNoList* list = panel->list();
    int chosen = 0;
    QObject::connect(panel, &dorvela::YesNoPanel::answered, list, [&] { chosen = list->cursorPos(); });

    const QPoint no = list->mapTo(&page, QPoint(list->width() / 2, list->height() * 3 / 4));
    QTest::touchEvent(&page, screen).press(0, no, &page);
    QTest::touchEvent(&page, screen).release(0, no, &page);
    EXPECT_EQ(list->cursorPos(), 2) << "a tap on \"Нет\" moves the cursor there";
    QTest::touchEvent(&page, screen).press(0, no, &page);
    QTest::touchEvent(&page, screen).release(0, no, &page);
    EXPECT_EQ(chosen, 2) << "a second quick tap is the list's double click";
}

} // namespace
