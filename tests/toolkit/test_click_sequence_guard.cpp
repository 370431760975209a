#include "toolkit/ClickSequence.h"
#include "toolkit/ClickSequenceGuard.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A control that notes the mouse events it gets: p press, r release, d
// double click.
struct Control : QWidget {
    using QWidget::QWidget;
    QString log;
    void mousePressEvent(QMouseEvent*) override { log += 'p'; }
    void mouseReleaseEvent(QMouseEvent*) override { log += 'r'; }
    void mouseDoubleClickEvent(QMouseEvent*) override { log += 'd'; }
};

// Two controls side by side in a guarded window. Qt gives a double click's
// second press to the control under the pointer as a double click only.
struct GuardedWindow : ::testing::Test {
    QWidget window;
    Control* left = new Control(&window);
    Control* right = new Control(&window);
    ClickSequence sequence;

    GuardedWindow()
    {
        window.resize(200, 100);
        left->setGeometry(0, 0, 100, 100);
        right->setGeometry(100, 0, 100, 100);
        new ClickSequenceGuard(&window, sequence);
        window.show();
    }

    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(50, 50)); }
    static void secondClick(QWidget* control)
    {
        QTest::mouseDClick(control, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(50, 50));
    }
};

TEST_F(GuardedWindow, DoubleClickOnTheControlOfItsFirstPress)
{
    click(left);
    secondClick(left);
    EXPECT_EQ(left->log, "prdr");
}

TEST_F(GuardedWindow, SecondPressOnAnotherControlReachesNothing)
{
    click(left);
    secondClick(right);
    EXPECT_EQ(left->log, "pr");
    EXPECT_EQ(right->log, "");
    // The next click on it is a sequence of its own.
    click(right);
    secondClick(right);
    EXPECT_EQ(right->log, "prdr");
}

TEST_F(GuardedWindow, SecondPressAfterTheViewChangedReachesNothing)
{
    click(left);
    sequence.viewChanged();
    secondClick(left);
    EXPECT_EQ(left->log, "pr");
}

TEST_F(GuardedWindow, OtherWindowsAreLeftAlone)
{
    Control other;
    other.resize(100, 100);
    other.show();
    click(left);
    secondClick(&other);
    EXPECT_EQ(other.log, "dr");
}

} // namespace
