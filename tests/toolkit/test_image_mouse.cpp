/*
 * Checks the picture button chain at several levels: a control's signals, a button attached to the
 * control, and the faces that the button shows. Some tests send enter and leave events straight to
 * the control, while others move the pointer through a shown window so that Qt works out the
 * crossings itself. PointerOverPage records each face as a letter in a log, and FileButton tells
 * faces apart by the control's width. File-backed faces depend on two globals, AppFolder and
 * ScreenLayout, which have to be set before a face is written or loaded. The last test reads faces
 * from the rows of a bitmap strip.
 */
#include "toolkit/AppFolder.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/Cursors.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/PicClip.h"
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

namespace {

// Hands the event directly to the widget and returns after it was handled, so the control needs
// neither a shown window nor a real pointer. Position (1, 1) is arbitrary.
void Enter(QWidget& w)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(&w, &event);
}

void Leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &event);
}

// The enter and leave pair runs twice, first enabled and then disabled. Both counts must stay at
// 1, so the second pair may add nothing.
TEST(ImageMouse, EnterAndLeaveOnlyWhileEnabled)
{
    TImageMouse control;
    QSignalSpy entered(&control, &TImageMouse::MouseEnter);
    QSignalSpy left(&control, &TImageMouse::MouseLeave);
    Enter(control);
    Leave(control);
    control.setEnabled(false);
    Enter(control);
    Leave(control);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    // Repeats the count as an assertion because at(0) below needs an entry, and the EXPECT above
    // would let the test run on without one.
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).value<TImageMouse*>(), &control);
}

TEST(ImageMouse, TopmostEnabledControlTakesThePointer)
{
    QWidget page;
    page.resize(100, 100);
    TImageMouse below(&page), above(&page);
    // Both controls cover the same square from 10 to 59, so the point (20, 20) lies in both. The
    // one created later, above, is stacked on top.
    for (TImageMouse* c : {&below, &above}) {
        c->AutoSize = false;
        c->setGeometry(10, 10, 50, 50);
    }
    page.show();
    EXPECT_EQ(page.childAt(20, 20), &above);
    above.setEnabled(false);
    // Disabling uncovers the control underneath, and enabling gives the point back. The answer has
    // to follow each change of the enabled state.
    EXPECT_EQ(page.childAt(20, 20), &below);
    above.setEnabled(true);
    EXPECT_EQ(page.childAt(20, 20), &above);
}

TEST(ImageMouse, ReportsPressAndReleaseWithButtonAndPosition)
{
    TImageMouse control;
    control.AutoSize = false;
    control.resize(40, 40);
    control.show();
    QSignalSpy down(&control, &TImageMouse::MouseDown);
    QSignalSpy up(&control, &TImageMouse::MouseUp);
    // Press and release use different points, so a release that reported the press position would
    // fail the (6, 8) check.
    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseRelease(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(6, 8));
    ASSERT_EQ(down.count(), 1);
    ASSERT_EQ(up.count(), 1);
    // The checks pick signal arguments by position: 1 is the button, 2 the shift state and 3 the
    // point. Reordering the signal's parameters breaks them.
    EXPECT_EQ(down.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(down.at(0).at(2).value<TShiftState>(), ssShift);
    EXPECT_EQ(up.at(0).at(3).value<QPoint>(), QPoint(6, 8));
}

TEST(ImageMouse, KeepsItsClicksFromThePageBelow)
{
    // Counts the presses that reach the page. Qt passes a mouse event that a child ignores on to
    // its parent, so a control that did not accept its press would raise this count.
    struct Page : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } page;
    page.resize(100, 100);
    TImageMouse control(&page);
    control.AutoSize = false;
    control.setGeometry(0, 0, 50, 50);
    page.show();
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, 5));
    // (80, 80) lies outside the 50 by 50 control, so this click belongs to the page and is the
    // single press expected.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(page.presses, 1);
}

// The pointer driven through the page, as the windowing system delivers it:
// the button learns enter and leave from the moves, and a press keeps the
// release for the pressed control.
class PointerOverPage : public ::testing::Test {
protected:
    // The face's number picks its letter: 0 is D, 1 is H, 2 is P and 3 is X. A change in the order
    // of TButtonFace would change the letters the tests compare.
    struct Faces : TButtonFaces {
        QStringList* log;
        void Show(TButtonFace face) override { *log << QString("DHPX"[int(face)]); }
    };

    void SetUp() override
    {
        page.resize(200, 200);
        control = new TImageMouse(&page);
        control->AutoSize = false;
        control->setGeometry(50, 50, 50, 50);
        // Show writes through this pointer, so it is set before the button is attached and could
        // ask for a face.
        faces.log = &log;
        AttachPictureButton(*control, button);
        page.show();
        // The moves go to the native window, so the page must be on screen first. Parking the
        // pointer outside then makes the first move to kOver a real entry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QTest::mouseMove(page.windowHandle(), kOutside);
    }

    // The control covers 50 to 99 in both directions: (60, 60) is on it, and (150, 150) is off it
    // but still on the 200 by 200 page.
    static constexpr QPoint kOutside{150, 150};
    static constexpr QPoint kOver{60, 60};
    QWidget page;
    TImageMouse* control = nullptr;
    QStringList log;
    Faces faces;
    // Built from faces, so it has to be declared after it. The last argument ignores the delay and
    // runs the continuation at once, which keeps timers out of the tests.
    TPictureButton button{faces, TReleaseRule::WhenArmed, [this] { log << "act"; }, [](int32_t, std::function<void()> then) { then(); }};
};

TEST_F(PointerOverPage, MovingOverAndAwayShowsHoverThenDefault)
{
    QTest::mouseMove(page.windowHandle(), kOver);
    QTest::mouseMove(page.windowHandle(), kOutside);
    EXPECT_EQ(log, QStringList({"H", "D"}));
}

TEST_F(PointerOverPage, DisabledButtonKeepsItsPicture)
{
    control->setEnabled(false);
    QTest::mouseMove(page.windowHandle(), kOver);
    // A click on the disabled button must neither change the face nor run the action, so the log
    // stays empty through the move, the click and the move away.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, kOver);
    QTest::mouseMove(page.windowHandle(), kOutside);
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
}

TEST_F(PointerOverPage, FaceFollowsThePointerThatMovedWhileDisabled)
{
    // Disabled with the pointer on it, enabled after the pointer left: the
    // default face; the pointer still on it: the hover face stays.
    QTest::mouseMove(page.windowHandle(), kOver);
    control->setEnabled(false);
    QTest::mouseMove(page.windowHandle(), kOutside);
    control->setEnabled(true);
    EXPECT_EQ(log, QStringList({"H", "D"}));
    QTest::mouseMove(page.windowHandle(), kOver);
    control->setEnabled(false);
    control->setEnabled(true);
    // The last "H" comes from moving back onto the button. Disabling and enabling it under a
    // resting pointer adds neither a "D" nor another "H".
    EXPECT_EQ(log, QStringList({"H", "D", "H"}));
}

TEST_F(PointerOverPage, PressDragOffAndReleaseDoesNothing)
{
    QTest::mouseMove(page.windowHandle(), kOver);
    QTest::mousePress(page.windowHandle(), Qt::LeftButton, {}, kOver);
    QTest::mouseMove(page.windowHandle(), kOutside);
    QTest::mouseRelease(page.windowHandle(), Qt::LeftButton, {}, kOutside);
    // Compares the first three entries and leaves open which faces the release adds; what matters
    // after them is that the action did not run.
    EXPECT_EQ(log.mid(0, 3), QStringList({"H", "P", "D"}));
    EXPECT_FALSE(log.contains("act"));
}

TEST_F(PointerOverPage, PressDragOffAndBackActs)
{
    QTest::mouseMove(page.windowHandle(), kOver);
    QTest::mousePress(page.windowHandle(), Qt::LeftButton, {}, kOver);
    QTest::mouseMove(page.windowHandle(), QPoint(170, 20));
    QTest::mouseMove(page.windowHandle(), kOver + QPoint(5, 5));
    QTest::mouseRelease(page.windowHandle(), Qt::LeftButton, {}, kOver + QPoint(5, 5));
    // Entry shows H, the press P, dragging off D and dragging back H rather than P. The release
    // shows H again before the action runs.
    EXPECT_EQ(log, QStringList({"H", "P", "D", "H", "H", "act"}));
}

// An application folder with a picture folder of button faces, each face a
// picture of its own width (default 10, hover 11, pressed 12 pixels).
class FileButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals outlive the test, so they are kept here and put back in TearDown. Otherwise
        // later tests would look for pictures in a deleted temporary folder.
        savedFolder = AppFolder;
        savedLayout = ScreenLayout;
        AppFolder = dir.path() + "/";
        ScreenLayout.PictureFolder = "FORM.A/";
        QDir(dir.path()).mkdir("FORM.A");
        for (int i = 0; i < 3; ++i)
            if (i != missing)
                WriteFace(files[i], 10 + i);
        control.AutoSize = true;
    }
    void TearDown() override
    {
        AppFolder = savedFolder;
        ScreenLayout = savedLayout;
    }
    // Builds the path from the two globals, so SetUp must have set them and made the folder first.
    // The width is what later identifies the face on the control.
    void WriteFace(const QString& name, int width)
    {
        QFile f(AppFolder + ScreenLayout.PictureFolder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*PackPictureFile(TPictureKind::Png, MakePng(PatternImage(width, 5, true)), name, PictureFormat::PictureKey));
    }

    QTemporaryDir dir;
    QString savedFolder;
    TScreenLayout savedLayout;
    std::array<QString, 3> files{"BtnStartDefault.BPF", "BtnStartHover.BPF", "BtnStartPressed.BPF"};
    // Index of the face file that is not written. With -1 no index matches and all three files
    // exist.
    int missing = -1;
    TImageMouse control;
    FakeScreenHost host;
    TScreenPictures pictures{host};
};

TEST_F(FileButton, ClickThroughTheControlFollowsTheFaces)
{
    RegisterHandCursor();
    TFileButtonFaces faces(control, pictures, files);
    int actions = 0;
    TPictureButton button(faces, TReleaseRule::WhenArmed, [&] { ++actions; }, [](int32_t, std::function<void()> then) { then(); });
    AttachPictureButton(control, button);
    // The test asks for the first face itself, which gives the control its starting width of 10.
    faces.Show(TButtonFace::Default);
    control.show();
    EXPECT_EQ(control.width(), 10);
    EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);

    Enter(control);
    EXPECT_EQ(control.width(), 11);
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(control.width(), 12);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(2, 2));
    // The pointer is still on the control after the release, so the width goes from 12 back to the
    // hover face's 11, not to 10.
    EXPECT_EQ(control.width(), 11);
    EXPECT_EQ(actions, 1);
    Leave(control);
    EXPECT_EQ(control.width(), 10);
    EXPECT_TRUE(host.errors.empty());
}

class FileButtonMissingHover : public FileButton {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, whose loop reads it while writing the files. Index
        // 1 is the hover face.
        missing = 1;
        FileButton::SetUp();
    }
};

TEST_F(FileButtonMissingHover, UnreadableFaceIsReportedAtEachAttemptAndTheFlashGoesOn)
{
    TFileButtonFaces faces(control, pictures, files);
    TPictureButton button(faces, TReleaseRule::WhenArmed, {}, [](int32_t, std::function<void()> then) { then(); });
    faces.Show(TButtonFace::Default);
    button.FlashPress();
    EXPECT_EQ(control.width(), 12); // the pressed face came after the failed hover
    button.FlashRelease();
    EXPECT_EQ(control.width(), 10);
    // Press and release of the flash each try the hover face once. The second report shows that a
    // failed load is tried and reported again.
    EXPECT_EQ(ReportedFaces(host.errors), (std::vector<QString>{"BtnStartHover", "BtnStartHover"}));
}

TEST(StripButton, FacesAreTheRowsOfColumnZero)
{
    // A 1 x 4 bitmap strip whose rows are 1 pixel each, coloured by row.
    TPicClip strip;
    strip.Cols = 1;
    strip.Rows = 4;
    strip.Masked = false;
    strip.Picture.Graphic = TPicture::TGraphic::Bitmap;
    // Two pixels wide and four high, so with one column and four rows each cell is 2 by 1. Row r
    // has the colour 0xFF000000 plus r times 0x111111.
    strip.Picture.Image = {2, 4, {0xFF000000, 0xFF000000, 0xFF111111, 0xFF111111, 0xFF222222, 0xFF222222, 0xFF333333, 0xFF333333}};
    TImage image;
    TStripButtonFaces faces(image, strip);
    for (TButtonFace face : {TButtonFace::Default, TButtonFace::Hover, TButtonFace::Pressed, TButtonFace::Disabled}) {
        faces.Show(face);
        EXPECT_EQ(image.Image().size(), QSize(2, 1));
        // The face's number is the row: Pressed is 2 and must give 0xFF222222.
        EXPECT_EQ(image.Image().pixel(0, 0), 0xFF000000u + 0x111111u * uint32_t(face));
    }

    // A strip that has lost its picture leaves the control as it was.
    strip.Picture.Clear();
    faces.Show(TButtonFace::Hover);
    // The loop ended with Disabled, row 3, so the image must still hold that row's colour although
    // Hover was asked for.
    EXPECT_EQ(image.Image().pixel(0, 0), 0xFF333333u);
    EXPECT_FALSE(ShowCell(strip, 0, 0, image));
}

} // namespace
