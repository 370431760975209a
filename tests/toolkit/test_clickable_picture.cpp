/*
 * Drives ClickablePicture controls with synthetic mouse input and checks the signals they send,
 * which of them takes the pointer and which faces a PictureButton shows. The plain tests send
 * events straight to a control, while PointerOverPage moves the pointer through the page's window
 * so that Qt itself works out enter and leave. FileButton writes picture files to a temporary
 * folder and tells the faces apart by the control's width. attachPictureButton ties a control's
 * input to a button, which draws through a ButtonFaces object. Each button gets a delay function
 * that calls its continuation at once, so a sequence of faces is over when the call returns.
 */
#include "toolkit/AppFolder.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureStrip.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenPictures.h"

#include "PictureSamples.h"
#include "support/FakeScreenHost.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

void enter(QWidget& w)
{
    // Local, scene and global position. sendEvent delivers before it returns, so the signal spies
    // can be read right after the call.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(&w, &event);
}

void leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &event);
}

TEST(ClickablePicture, EnterAndLeaveOnlyWhileEnabled)
{
    ClickablePicture control;
    QSignalSpy entered(&control, &ClickablePicture::mouseEnter);
    QSignalSpy left(&control, &ClickablePicture::mouseLeave);
    enter(control);
    leave(control);
    // From here on neither spy may grow: the enabled pair above gave one signal each, and the
    // disabled pair must add none.
    control.setEnabled(false);
    enter(control);
    leave(control);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    // The EXPECT above lets the test run on, so this ASSERT keeps at(0) from reading an empty
    // list.
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).value<ClickablePicture*>(), &control);
}

TEST(ClickablePicture, TopmostEnabledControlTakesThePointer)
{
    QWidget page;
    page.resize(100, 100);
    // The later child is stacked on top. Both get the same rectangle, so (20, 20) lies in each of
    // them.
    ClickablePicture below(&page), above(&page);
    for (ClickablePicture* c : {&below, &above}) {
        c->sizeToPicture = false;
        c->setGeometry(10, 10, 50, 50);
    }
    page.show();
    EXPECT_EQ(page.childAt(20, 20), &above);
    // Qt's childAt does not skip a widget for being disabled, so the control has to withdraw from
    // hit testing itself, and come back when enabled again.
    above.setEnabled(false);
    EXPECT_EQ(page.childAt(20, 20), &below);
    above.setEnabled(true);
    EXPECT_EQ(page.childAt(20, 20), &above);
}

TEST(ClickablePicture, ReportsPressAndReleaseWithButtonAndPosition)
{
    ClickablePicture control;
    control.sizeToPicture = false;
    control.resize(40, 40);
    control.show();
    QSignalSpy down(&control, &ClickablePicture::mouseDown);
    QSignalSpy up(&control, &ClickablePicture::mouseUp);
    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseRelease(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(6, 8));
    ASSERT_EQ(down.count(), 1);
    ASSERT_EQ(up.count(), 1);
    // Arguments 1, 2 and 3 are the button, the modifiers and the position. Press and release use
    // different points, so a release that repeated the press's (5, 7) would fail.
    EXPECT_EQ(down.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(down.at(0).at(2).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(up.at(0).at(3).value<QPoint>(), QPoint(6, 8));
}

TEST(ClickablePicture, KeepsItsClicksFromThePageBelow)
{
    // Qt passes a mouse event that a widget ignores on to its parent, so a press the control let
    // through would be counted here.
    struct Page : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } page;
    page.resize(100, 100);
    ClickablePicture control(&page);
    control.sizeToPicture = false;
    control.setGeometry(0, 0, 50, 50);
    page.show();
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, 5));
    // This point is outside the 50 x 50 control and shows that the page does count. A total of 2
    // would mean that the first click leaked through.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(page.presses, 1);
}

// The pointer driven through the page, as the windowing system delivers it:
// the button learns enter and leave from the moves, and a press keeps the
// release for the pressed control.
class PointerOverPage : public ::testing::Test {
protected:
    struct Faces : ButtonFaces {
        QStringList* log;
        // The enum's value indexes the letters, so they must keep the order of ButtonFace: D
        // default, H hover, P pressed, X disabled.
        void show(ButtonFace face) override { *log << QString("DHPX"[int(face)]); }
    };

    void SetUp() override
    {
        page_.resize(200, 200);
        control_ = new ClickablePicture(&page_);
        control_->sizeToPicture = false;
        control_->setGeometry(50, 50, 50, 50);
        // Set before the button is attached, since show writes through this pointer.
        faces_.log = &log_;
        attachPictureButton(*control_, button_);
        page_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
        // Starts from a known place off the control, so that a test's first move to kOver is a
        // real entry. This adds nothing to the log.
        QTest::mouseMove(page_.windowHandle(), kOutside);
    }

    // The control covers 50 to 99 in both directions, so (150, 150) is off it and (60, 60) on it.
    static constexpr QPoint kOutside{150, 150};
    static constexpr QPoint kOver{60, 60};
    QWidget page_;
    ClickablePicture* control_ = nullptr;
    QStringList log_;
    Faces faces_;
    // Declared after faces_ because members are built in the order of declaration and the button
    // is built on faces_. The action logs "act", which puts it in sequence with the faces.
    PictureButton button_{faces_, ReleaseRule::WhenArmed, [this] { log_ << "act"; }, [](int32_t, std::function<void()> then) { then(); }};
};

TEST_F(PointerOverPage, MovingOverAndAwayShowsHoverThenDefault)
{
    QTest::mouseMove(page_.windowHandle(), kOver);
    QTest::mouseMove(page_.windowHandle(), kOutside);
    EXPECT_EQ(log_, QStringList({"H", "D"}));
}

TEST_F(PointerOverPage, DisabledButtonKeepsItsPicture)
{
    control_->setEnabled(false);
    QTest::mouseMove(page_.windowHandle(), kOver);
    QTest::mouseClick(page_.windowHandle(), Qt::LeftButton, {}, kOver);
    QTest::mouseMove(page_.windowHandle(), kOutside);
    // Disabling shows no face either, not even X: the log stays empty through the moves and the
    // click.
    EXPECT_TRUE(log_.isEmpty()) << log_.join(' ').toStdString();
}

TEST_F(PointerOverPage, FaceFollowsThePointerThatMovedWhileDisabled)
{
    // Disabled with the pointer on it, enabled after the pointer left: the
    // default face; the pointer still on it: the hover face stays.
    QTest::mouseMove(page_.windowHandle(), kOver);
    control_->setEnabled(false);
    QTest::mouseMove(page_.windowHandle(), kOutside);
    control_->setEnabled(true);
    // Read only after enabling, so the test fixes that the default face has come by then, not at
    // which step.
    EXPECT_EQ(log_, QStringList({"H", "D"}));
    QTest::mouseMove(page_.windowHandle(), kOver);
    control_->setEnabled(false);
    control_->setEnabled(true);
    // Enabling under a resting pointer adds no second H.
    EXPECT_EQ(log_, QStringList({"H", "D", "H"}));
}

TEST_F(PointerOverPage, PressDragOffAndReleaseDoesNothing)
{
    QTest::mouseMove(page_.windowHandle(), kOver);
    QTest::mousePress(page_.windowHandle(), Qt::LeftButton, {}, kOver);
    QTest::mouseMove(page_.windowHandle(), kOutside);
    QTest::mouseRelease(page_.windowHandle(), Qt::LeftButton, {}, kOutside);
    // Only the first three entries are fixed. The release may add faces, but never the action.
    EXPECT_EQ(log_.mid(0, 3), QStringList({"H", "P", "D"}));
    EXPECT_FALSE(log_.contains("act"));
}

TEST_F(PointerOverPage, PressDragOffAndBackActs)
{
    QTest::mouseMove(page_.windowHandle(), kOver);
    QTest::mousePress(page_.windowHandle(), Qt::LeftButton, {}, kOver);
    QTest::mouseMove(page_.windowHandle(), QPoint(170, 20));
    QTest::mouseMove(page_.windowHandle(), kOver + QPoint(5, 5));
    QTest::mouseRelease(page_.windowHandle(), Qt::LeftButton, {}, kOver + QPoint(5, 5));
    // Entering gives H, the press P, dragging off D. Coming back gives H and not P, although the
    // mouse button is still held. The release shows H once more, and then the action runs.
    EXPECT_EQ(log_, QStringList({"H", "P", "D", "H", "H", "act"}));
}

// An application folder with a picture folder of button faces, each face a
// picture of its own width (default 10, hover 11, pressed 12 pixels).
class FileButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder and the layout are globals that outlive the fixture, so TearDown puts the
        // saved values back.
        savedFolder_ = testAppFolder;
        savedLayout_ = testLayout;
        testAppFolder = dir_.path() + "/";
        testLayout.pictureFolder = "FORM.A/";
        QDir(dir_.path()).mkdir("FORM.A");
        // Files 0, 1 and 2 get widths 10, 11 and 12. The index in missing_ is skipped so that
        // loading that face fails; -1 matches none and writes all three.
        for (int i = 0; i < 3; ++i)
            if (i != missing_)
                writeFace(files_[i], 10 + i);
        // Lets the control take the width of its picture, which is how the tests see the face
        // shown.
        control_.sizeToPicture = true;
    }
    void TearDown() override
    {
        testAppFolder = savedFolder_;
        testLayout = savedLayout_;
    }
    void writeFace(const QString& name, int width)
    {
        // Closed when it goes out of scope, so the data is on disk before a test loads it.
        QFile f(testAppFolder + testLayout.pictureFolder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*packPictureFile(PictureKind::Png, makePng(patternImage(width, 5, true)), name, PictureFormat::PictureKey));
    }

    QTemporaryDir dir_;
    QString savedFolder_;
    ScreenLayout savedLayout_;
    std::array<QString, 3> files_{"BtnStartDefault.BPF", "BtnStartHover.BPF", "BtnStartPressed.BPF"};
    int missing_ = -1;
    ClickablePicture control_;
    FakeScreenHost host_;
    ScreenPictures pictures_{host_};
};

TEST_F(FileButton, ClickThroughTheControlFollowsTheFaces)
{
    FileButtonFaces faces(control_, pictures_, files_);
    int actions = 0;
    PictureButton button(faces, ReleaseRule::WhenArmed, [&] { ++actions; }, [](int32_t, std::function<void()> then) { then(); });
    attachPictureButton(control_, button);
    // Attaching shows no face by itself, so the first one is asked for here.
    faces.show(ButtonFace::Default);
    control_.show();
    EXPECT_EQ(control_.width(), 10);
    EXPECT_EQ(control_.cursor().shape(), Qt::PointingHandCursor);

    enter(control_);
    EXPECT_EQ(control_.width(), 11);
    QTest::mousePress(&control_, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(control_.width(), 12);
    QTest::mouseRelease(&control_, Qt::LeftButton, {}, QPoint(2, 2));
    // Back to the hover face and not the default, as no leave has come yet.
    EXPECT_EQ(control_.width(), 11);
    EXPECT_EQ(actions, 1);
    leave(control_);
    EXPECT_EQ(control_.width(), 10);
    EXPECT_TRUE(host_.errors.empty());
}

class FileButtonMissingHover : public FileButton {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which writes the files.
        missing_ = 1;
        FileButton::SetUp();
    }
};

TEST_F(FileButtonMissingHover, UnreadableFaceIsReportedAtEachAttemptAndTheFlashGoesOn)
{
    FileButtonFaces faces(control_, pictures_, files_);
    PictureButton button(faces, ReleaseRule::WhenArmed, {}, [](int32_t, std::function<void()> then) { then(); });
    faces.show(ButtonFace::Default);
    // The continuation runs at once, so the hover and the pressed face have both been tried on
    // return.
    button.flashPress();
    EXPECT_EQ(control_.width(), 12); // the pressed face came after the failed hover
    button.flashRelease();
    EXPECT_EQ(control_.width(), 10);
    // One report for each attempt at the hover face: a first failure does not silence the next.
    EXPECT_EQ(reportedFaces(host_.errors), (std::vector<QString>{"BtnStartHover", "BtnStartHover"}));
}

TEST(StripButton, FacesAreTheRowsOfColumnZero)
{
    // A 1 x 4 bitmap strip whose rows are 1 pixel each, coloured by row.
    PictureStrip strip;
    strip.cols = 1;
    strip.rows = 4;
    strip.masked = false;
    strip.picture.graphic = Picture::Graphic::Bitmap;
    // Two pixels wide and four high, so each row is a cell of 2 x 1. Row n has the colour
    // 0xFF000000 + n * 0x111111.
    strip.picture.image = {2, 4, {0xFF000000, 0xFF000000, 0xFF111111, 0xFF111111, 0xFF222222, 0xFF222222, 0xFF333333, 0xFF333333}};
    PictureView image;
    StripButtonFaces faces(image, strip);
    for (ButtonFace face : {ButtonFace::Default, ButtonFace::Hover, ButtonFace::Pressed, ButtonFace::Disabled}) {
        faces.show(face);
        EXPECT_EQ(image.image().size(), QSize(2, 1));
        // The face's value is the row: Pressed is 2 and gives 0xFF222222.
        EXPECT_EQ(image.image().pixel(0, 0), 0xFF000000u + 0x111111u * uint32_t(face));
    }

    // A strip that has lost its picture leaves the control as it was.
    strip.picture.clear();
    faces.show(ButtonFace::Hover);
    // Still the colour of row 3, left by Disabled, the last face of the loop. Hover would have
    // given 0xFF111111.
    EXPECT_EQ(image.image().pixel(0, 0), 0xFF333333u);
    EXPECT_FALSE(showCell(strip, 0, 0, image));
}

} // namespace
