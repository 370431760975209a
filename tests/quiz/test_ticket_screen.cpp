#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketState.h"
#include "quiz/TicketTab_U.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/TileImage.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

namespace {

// Ten text tasks with three variants each, variant 2 right, the shipped
// question pictures; a test changes tasks as it needs.
struct FakeTicket : dorvela::Ticket {
    FakeTicket()
    {
        for (int n = 1; n <= 10; ++n)
            tasks.append({.question = QStringLiteral("Вопрос %1").arg(n),
                          .picture = QStringLiteral("Q%1").arg(n, 2, 10, QLatin1Char('0')),
                          .variants = {QStringLiteral("Ехать прямо"), QStringLiteral("2 шага назад"),
                                       QStringLiteral("Стоять.")},
                          .rightAnswer = 2});
    }
    void MakeGraphic(int n, const QString& varGraph = QStringLiteral("GVDIR"))
    {
        dorvela::Task& task = tasks[n - 1];
        task.variantPicture = varGraph;
        for (int v = 1; v <= 5; ++v)
            task.variants[size_t(v - 1)] = QStringLiteral("MVL_%1").arg(v);
    }
};

QImage Picture(const QString& fileName)
{
    TPicture picture;
    LoadScrambledPicture(picture, BuiltAppFolder() + ScreenLayout.PictureFolder + fileName, PictureFormat::PictureKey);
    return ToQImage(std::move(picture));
}

QImage Cell(const TPicClip& strip, int col, int row)
{
    TPicture cell;
    return strip.GetCell(col, row, cell) ? ToQImage(std::move(cell)) : QImage();
}

// Cell (col, row) of a strip file, cut as the screen cuts it.
QImage FileCell(const QString& fileName, int cols, int rows, int col, int row)
{
    TPicClip strip;
    strip.Cols = cols;
    strip.Rows = rows;
    strip.Masked = false;
    LoadScrambledPicture(strip.Picture, BuiltAppFolder() + ScreenLayout.PictureFolder + fileName,
                         PictureFormat::PictureKey);
    return Cell(strip, col, row);
}

QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

QColor ShapeColour(const QWidget* shape)
{
    return shape->palette().color(QPalette::Window);
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos = {2, 2}, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The pointer comes onto the control, is pressed there and dragged off it.
void PressAndDragOff(QWidget* w)
{
    QEnterEvent enter(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
    SendMouse(w, QEvent::MouseButtonPress);
    const QPointF off(-30, -30);
    QMouseEvent move(QEvent::MouseMove, off, w->mapToGlobal(off), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void Click(QWidget* w)
{
    SendMouse(w, QEvent::MouseButtonPress);
    SendMouse(w, QEvent::MouseButtonRelease);
}

class TicketScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppFolder = BuiltAppFolder();
        ASSERT_TRUE(InstallReadingFont());
        UseMonitor(800, 600);
        KeyReleased = 1;
        form.SetTicketState(&state);
        form.PrepareScreen();
        ASSERT_TRUE(host.errors.empty()) << host.errors[0].first.toStdString();
    }

    TTicketHooks Hooks()
    {
        TTicketHooks hooks;
        hooks.PlayWinSignal = [this](const std::function<void()>& then) {
            events << "win";
            then();
        };
        hooks.PlayLoseSignal = [this](const std::function<void()>& then) {
            events << "lose";
            then();
        };
        hooks.ShowResults = [this] { events << "results"; };
        hooks.ShowResultsPage = [this] { host.ShowPage(FakeScreenHost::PageOf(TScreen::Finish)); };
        hooks.ShowMenuPage = [this] { host.ShowPage(FakeScreenHost::PageOf(TScreen::Menu)); };
        return hooks;
    }

    // A key and, where it flashes a button, the flash and what follows it.
    void Down(uint16_t key)
    {
        form.handleKey(key);
        while (form.Flashing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    void Up(uint16_t key)
    {
        form.keyUp(key);
    }
    void Press(uint16_t key)
    {
        Down(key);
        Up(key);
    }
    // The clock as it shows text.
    QImage Clock(const QString& text)
    {
        QImage clock(form.Img_TimeData->size(), QImage::Format_ARGB32_Premultiplied);
        clock.fill(Qt::black);
        QPainter painter(&clock);
        for (int p = 0; p < 5; ++p) {
            const QChar c = text.at(p);
            const int cell = c.isDigit() ? c.digitValue() : c == QLatin1Char(':') ? 10 : 11;
            painter.drawImage(p * form.PicClipTimer.Width(), 0, Cell(form.PicClipTimer, cell, 0));
        }
        return clock;
    }

    FakeScreenHost host;
    FakeTicket fake;
    TTicketResult result;
    QStringList events;
    TFormTicket form{host};
    TTicketState state{form, fake, result, Hooks()};
};

TEST(TicketScreenLayout, ControlsArePlacedByTheLayoutOfEachTier)
{
    AppFolder = BuiltAppFolder();
    ASSERT_TRUE(InstallReadingFont());
    const struct { int w, h; } monitors[] = {{800, 600},   {1024, 768},  {1280, 1024},
                                             {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const auto& m : monitors) {
        UseMonitor(m.w, m.h);
        FakeScreenHost host;
        TFormTicket form(host);
        form.PrepareScreen();
        EXPECT_TRUE(host.errors.empty()) << m.w;
        const TScreenLayout& l = ScreenLayout;
        const int SW = m.w, SH = m.h, X0 = l.DesignLeft, Y0 = l.DesignTop, W = l.DesignWidth, H = l.DesignHeight;
        auto R = [](int c) { return Scaled(c); };
        SCOPED_TRACE(m.w);

        EXPECT_EQ(form.Sh_PanelTop->geometry(), QRect(0, 0, SW, SH / 2));
        EXPECT_EQ(form.Sh_PanelBottom->geometry(), QRect(0, SH / 2, SW, SH / 2 + 10));
        EXPECT_EQ(ShapeColour(form.Sh_PanelTop), QColor(58, 103, 138));
        EXPECT_EQ(ShapeColour(form.Sh_PanelBottom), QColor(111, 159, 196));
        EXPECT_EQ(form.TileImage_Background->geometry(), QRect(0, Y0, SW, Picture("BGRND.BPF").height()));
        EXPECT_TRUE(form.TileImage_Background->TileImage());

        const QSize q = Picture("DUMMY.BPF").size();
        ASSERT_FALSE(q.isEmpty());
        EXPECT_EQ(form.ImgQ->geometry(), QRect(SW / 2 - q.width() / 2, Y0 + R(70), q.width(), q.height()));
        EXPECT_EQ(form.ImgQFrame->pos(), form.ImgQ->pos());
        EXPECT_EQ(form.Img_Man->pos(), form.ImgQ->pos());
        EXPECT_TRUE(form.Img_Man->isHidden());
        EXPECT_EQ(form.Img_TaskText->pos(), QPoint(X0 + R(20), Y0 + R(1)));
        for (int n : {1, 2, 10}) {
            const TImage* b = form.Img_QButton[size_t(n - 1)];
            EXPECT_EQ(b->pos(), QPoint(X0 + R(140) + R(45) * (n - 1), Y0 + R(12))) << n;
            EXPECT_EQ(b->Image(), Cell(form.QButtonPicClip, n, 0)) << n;
        }

        const int cellW = form.PicClipTimer.Width();
        EXPECT_EQ(form.Img_TimeData->size(), QSize(5 * cellW, form.PicClipTimer.Height()));
        EXPECT_EQ(form.Img_TimeData->pos(), QPoint(X0 + W - R(26) - 5 * cellW, form.Img_TaskText->y() + R(2)));

        EXPECT_EQ(form.LQ->geometry(), QRect(SW / 2 - R(640) / 2, Y0 + R(328), R(640), R(32)));
        EXPECT_EQ(form.LQ->font().pixelSize(), -l.FontHeightNormal);
        EXPECT_TRUE(form.LQ->font().bold());
        EXPECT_TRUE(form.LQ->wordWrap());
        for (int n = 1; n <= 5; ++n) {
            const QLabel* label = form.L_Var[size_t(n - 1)];
            EXPECT_EQ(label->pos(), QPoint(X0 + R(180), Y0 + R(374) + R(30) * (n - 1))) << n;
            EXPECT_EQ(label->font().pixelSize(), -R(-13));
            EXPECT_TRUE(label->font().bold());
        }
        const TImageMouse* cursor = form.ImageMouse_VarCurs;
        EXPECT_EQ(cursor->size(), QSize(form.PicClip_AniCursor.Width(), form.PicClip_AniCursor.Height()));
        EXPECT_EQ(cursor->pos(), QPoint(X0 + R(180) - cursor->width() - R(10), Y0 + R(374)));

        EXPECT_EQ(form.ImgGraphVar->pos(), QPoint(form.ImgQ->x(), Y0 + R(370)));
        // A question of two lines stays clear of the picture variants below it.
        EXPECT_LE(form.LQ->y() + 2 * form.LQ->fontMetrics().lineSpacing(), form.ImgGraphVar->y());
        EXPECT_EQ(form.Img_VarRect->pos(), form.ImgGraphVar->pos());
        const QSize frame(form.PicClip_AniVerRect.Width(), form.PicClip_AniVerRect.Height());
        EXPECT_EQ(form.Img_VarRect->size(), frame);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(form.Img_SensVar[size_t(n - 1)]->geometry(),
                      QRect(QPoint(form.ImgQ->x() + (q.width() / 5) * (n - 1), Y0 + R(370)), frame))
                << n;
        }

        const QSize apply(form.PicClip_BtnApply.Width(), form.PicClip_BtnApply.Height());
        const int applyLeft = SW / 2 - apply.width() / 2;
        const int applyTop = Y0 + H - apply.height() + (l.LayoutTier == 0 ? 1 : 0);
        EXPECT_EQ(form.ImageMouse_Apply->geometry(), QRect(QPoint(applyLeft, applyTop), apply));
        EXPECT_EQ(form.ImageMouse_Skip->pos(), QPoint(applyLeft + apply.width() + R(12), applyTop));
        const QSize tip = Picture("HELP.BPF").size();
        EXPECT_EQ(form.Img_Tip->geometry(), QRect(QPoint(applyLeft - tip.width() - R(12), Y0 + H - tip.height()), tip));
        EXPECT_TRUE(form.Img_Tip->isHidden());

        // Every control lies inside the monitor.
        for (const QWidget* w : form.Page()->findChildren<QWidget*>())
            EXPECT_TRUE(QRect(0, 0, SW, SH + 10).contains(w->geometry()))
                << w->objectName().toStdString();
    }
}

TEST(TicketScreenLayout, InTheSmallestTierDesignCoordinatesAreUnscaled)
{
    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    FakeScreenHost host;
    TFormTicket form(host);
    form.PrepareScreen();
    EXPECT_EQ(form.ImgQ->pos(), QPoint(150, 70));
    EXPECT_EQ(form.Img_QButton[9]->pos(), QPoint(545, 12));
    EXPECT_EQ(form.Img_TimeData->pos(), QPoint(664, 3));
    EXPECT_EQ(form.LQ->geometry(), QRect(80, 328, 640, 32));
    EXPECT_EQ(form.L_Var[4]->pos(), QPoint(180, 494));
    EXPECT_EQ(form.ImageMouse_Apply->pos(), QPoint(315, 551));
    EXPECT_EQ(form.ImageMouse_Skip->pos(), QPoint(497, 551));
    EXPECT_EQ(form.Img_Tip->pos(), QPoint(23, 550));
}

TEST(TicketScreenLayout, AMissingFixedPictureIsReportedAndEndsTheProgram)
{
    QTemporaryDir empty;
    AppFolder = empty.path() + QLatin1Char('/');
    UseMonitor(800, 600);
    FakeScreenHost host;
    TFormTicket form(host);
    form.PrepareScreen(); // every load fails; the remaining steps still run
    QStringList reported;
    for (const auto& [message, close] : host.errors) {
        EXPECT_TRUE(close) << message.toStdString();
        reported << message;
    }
    const QString prefix = QStringLiteral("Ошибка чтения файла: ");
    for (const char* file : {"BGRND.BPF", "DUMMY.BPF", "FRAME.BPF", "TASK.BPF", "QBD.BPF", "DIGTM.BPF", "ANICUR.BPF",
                             "ANIRECT.BPF", "BTNAPPLY.BPF", "BTNSKIP.BPF", "HELP.BPF"})
        EXPECT_TRUE(reported.contains(prefix + QLatin1String(file))) << file;
    EXPECT_EQ(form.LQ->pos(), QPoint(80, 328));
    form.DrawTimeText(QStringLiteral("15:00")); // no strip, no clock: nothing happens
}

TEST_F(TicketScreenTest, TextVariantsAreNumberedAndCounted)
{
    fake.tasks[0].variants[3] = "";
    state.StartTicket();
    EXPECT_EQ(form.LQ->text(), QStringLiteral("Вопрос 1"));
    EXPECT_EQ(form.L_Var[0]->text(), QStringLiteral("1. Ехать прямо."));
    EXPECT_EQ(form.L_Var[1]->text(), QStringLiteral("2 шага назад."));
    EXPECT_EQ(form.L_Var[2]->text(), QStringLiteral("3. Стоять."));
    EXPECT_TRUE(form.L_Var[3]->text().isEmpty());
    EXPECT_TRUE(form.L_Var[4]->text().isEmpty());
    EXPECT_EQ(state.VariantCount(), 3);
    EXPECT_TRUE(form.ImgGraphVar->isHidden());
    for (const TImageMouse* zone : form.Img_SensVar)
        EXPECT_TRUE(zone->isHidden());
    EXPECT_EQ(form.ImgQ->Image(), Picture("Q01.BPF"));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(TicketScreenTest, GraphicVariantsShowTheirPictureAndFiveZones)
{
    fake.MakeGraphic(1);
    state.StartTicket();
    EXPECT_EQ(state.VariantCount(), 5);
    for (const QLabel* label : form.L_Var)
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_FALSE(form.ImgGraphVar->isHidden());
    EXPECT_EQ(form.ImgGraphVar->Image(), Picture("GVDIR.BPF"));
    for (const TImageMouse* zone : form.Img_SensVar)
        EXPECT_FALSE(zone->isHidden());

    // Selecting variant 3 by a click moves the frame and shows the man picture.
    Click(form.Img_SensVar[2]);
    EXPECT_EQ(state.SelectedVariant(), 3);
    EXPECT_FALSE(form.Img_VarRect->isHidden());
    EXPECT_EQ(form.Img_VarRect->x(), form.ImgGraphVar->x() + form.ImgGraphVar->width() / 5 * 2);
    EXPECT_FALSE(form.Img_Man->isHidden());
    EXPECT_EQ(form.Img_Man->Image(), Picture("MVL_3.BPF"));
    EXPECT_TRUE(form.ImageMouse_Apply->isEnabled());
    EXPECT_FALSE(form.Img_Tip->isHidden());
    EXPECT_TRUE(form.Timer_AniVarRect->isActive());
    EXPECT_TRUE(host.errors.empty());

    // Up and Down do nothing here; Right moves on; the labels take no clicks.
    Press(vk::Up);
    Press(vk::Down);
    Click(form.L_Var[0]);
    EXPECT_EQ(state.SelectedVariant(), 3);
    Press(vk::Right);
    EXPECT_EQ(state.SelectedVariant(), 4);
    EXPECT_EQ(form.Img_Man->Image(), Picture("MVL_4.BPF"));
}

TEST_F(TicketScreenTest, PicturesNamedByTheTicketOnlyInform)
{
    const QPoint questionPlace = form.ImgQ->pos();
    fake.tasks[1].picture = "GVDIR"; // another size: same top left corner
    fake.tasks[2].picture = "NOPE";
    fake.tasks[3].picture = "../FORM.A/Q01";
    fake.MakeGraphic(5, QStringLiteral("NOPE"));
    state.StartTicket();
    state.ShowTask(2);
    EXPECT_EQ(form.ImgQ->pos(), questionPlace);
    EXPECT_EQ(form.ImgQ->size(), Picture("GVDIR.BPF").size());
    EXPECT_TRUE(host.errors.empty());

    state.ShowTask(3);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: NOPE.BPF"), false));
    EXPECT_EQ(form.ImgQ->pos(), questionPlace);

    // A name that reaches outside the picture folder is not opened.
    state.ShowTask(4);
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_EQ(host.errors[1], std::make_pair(QStringLiteral("Ошибка чтения файла: ../FORM.A/Q01.BPF"), false));

    // A missing variants picture: the picture and zones keep their visibility.
    state.ShowTask(5);
    ASSERT_EQ(host.errors.size(), 3u); // the question picture Q05 exists
    EXPECT_EQ(host.errors[2], std::make_pair(QStringLiteral("Ошибка чтения файла: NOPE.BPF"), false));
    EXPECT_TRUE(form.ImgGraphVar->isHidden());
    EXPECT_EQ(state.VariantCount(), 5);
}

// A name no file can have is refused before anything is read, and the
// report shows only its beginning, whatever its length.
TEST_F(TicketScreenTest, AHugePictureNameIsReportedShort)
{
    fake.tasks[2].picture = QString(1000000, QLatin1Char('A'));
    state.StartTicket();
    state.ShowTask(3);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: ") + QString(40, QLatin1Char('A'))
                                                 + QChar(0x2026) + QStringLiteral(".BPF"),
                                             false));
    state.ShowTask(4);
    EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(TicketScreenTest, TheClockReadsDashesOutsideATicketAndCountsDown)
{
    EXPECT_EQ(form.Img_TimeData->Image(), Clock("--:--"));
    state.StartTicket();
    EXPECT_EQ(form.Img_TimeData->Image(), Clock("15:00"));
    EXPECT_TRUE(form.Timer_Control_Time_Limit->isActive());
    EXPECT_EQ(form.Timer_Control_Time_Limit->interval(), 1000);
    state.Timer_Control_Time_LimitTimer();
    EXPECT_EQ(form.Img_TimeData->Image(), Clock("14:59"));
    form.DrawTimeText(QStringLiteral("1:00")); // not five characters: unchanged
    EXPECT_EQ(form.Img_TimeData->Image(), Clock("14:59"));

    // Leaving the page stops the clock and shows the dashes.
    form.Page()->show();
    form.Page()->hide();
    EXPECT_FALSE(form.Timer_Control_Time_Limit->isActive());
    EXPECT_EQ(form.Img_TimeData->Image(), Clock("--:--"));
}

TEST_F(TicketScreenTest, TimeOutEndsTheTicketLost)
{
    state.StartTicket();
    Press('1');
    Press(vk::Return); // feedback on screen when the time runs out
    for (int i = 0; i < 900 && form.Timer_Control_Time_Limit->isActive(); ++i)
        state.Timer_Control_Time_LimitTimer();
    EXPECT_EQ(form.Img_TimeData->Image(), Clock("00:00"));
    EXPECT_EQ(events, QStringList({"lose", "results"}));
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back(), FakeScreenHost::PageOf(TScreen::Finish));
    EXPECT_EQ(result.TimeSpent, 900);
}

TEST_F(TicketScreenTest, AWrongTextAnswerMarksBothVariantsReadably)
{
    fake.tasks[0].rightAnswer = 3;
    state.StartTicket();
    Press('2');
    EXPECT_EQ(TextColour(form.L_Var[1]), QColor(58, 103, 138)) << "the selected variant";
    EXPECT_FALSE(form.ImageMouse_VarCurs->isHidden());
    const QLabel* selected = form.L_Var[1];
    EXPECT_EQ(form.ImageMouse_VarCurs->y(),
              selected->y() + selected->height() / 2 - form.ImageMouse_VarCurs->height() / 2);
    Press(vk::Return);

    EXPECT_TRUE(state.AnswerShown());
    EXPECT_EQ(ShapeColour(form.Sh_PanelBottom), QColor(211, 48, 69));
    EXPECT_EQ(TextColour(form.L_Var[2]), QColor(51, 147, 102));
    EXPECT_EQ(TextColour(form.L_Var[1]), QColor(211, 48, 69));
    EXPECT_EQ(TextColour(form.L_Var[0]), QColor(Qt::black));
    // The red text on the red half stays readable on a light plate.
    EXPECT_TRUE(form.L_Var[1]->autoFillBackground());
    EXPECT_EQ(form.L_Var[1]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(form.L_Var[0]->autoFillBackground());
    const QLabel* wrong = form.L_Var[1];
    EXPECT_EQ(wrong->mapToParent(wrong->contentsRect().topLeft()), QPoint(180, 404)) << "the text stays in place";
    EXPECT_TRUE(wrong->geometry().contains(QRect(QPoint(180, 404), wrong->contentsRect().size())));

    EXPECT_TRUE(form.ImageMouse_Apply->isHidden());
    EXPECT_FALSE(form.Img_Tip->isHidden());
    EXPECT_EQ(form.Img_Tip->Image(), Picture("MSGNOCORR.BPF"));
    EXPECT_TRUE(form.ImageMouse_Skip->isEnabled());
    EXPECT_EQ(form.ImageMouse_Skip->Image(), FileCell("BTNCONTNO.BPF", 1, 4, 0, 0));
    EXPECT_EQ(form.Img_QButton[0]->Image(), Cell(form.QButtonPicClip, 1, 3));
    EXPECT_FALSE(form.ImageMouse_VarCurs->isHidden()) << "the cursor stays where it was";

    // Going on: the question mode of task 2, Skip with its own pictures.
    Up(vk::Return);
    Press(vk::Return);
    EXPECT_FALSE(state.AnswerShown());
    EXPECT_EQ(state.CurrentTask(), 2);
    EXPECT_EQ(ShapeColour(form.Sh_PanelBottom), QColor(111, 159, 196));
    EXPECT_EQ(form.ImageMouse_Skip->Image(), FileCell("BTNSKIP.BPF", 1, 4, 0, 0));
    EXPECT_FALSE(form.ImageMouse_Apply->isHidden());
    EXPECT_FALSE(form.ImageMouse_Apply->isEnabled());
    EXPECT_EQ(form.ImageMouse_Apply->Image(), FileCell("BTNAPPLY.BPF", 1, 4, 0, 3));
    EXPECT_TRUE(form.Img_Tip->isHidden());
    for (const QLabel* label : form.L_Var) {
        EXPECT_EQ(TextColour(label), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
    }
    EXPECT_EQ(form.L_Var[1]->pos(), QPoint(180, 404));
    EXPECT_EQ(form.L_Var[1]->contentsMargins(), QMargins());
    EXPECT_EQ(form.Img_QButton[0]->Image(), Cell(form.QButtonPicClip, 1, 3)) << "answered keeps its look";
    EXPECT_EQ(form.Img_QButton[1]->Image(), Cell(form.QButtonPicClip, 2, 1));
    EXPECT_TRUE(host.errors.empty());
}

// Where the plate may not go: the message, the continue button, the
// variants and their marks; and it stays in the lower half of the design.
void ExpectPlateClear(const TFormTicket& form, const std::string& where)
{
    const QRect plate = form.L_Explanation->geometry();
    EXPECT_FALSE(plate.intersects(form.Img_Tip->geometry())) << where;
    EXPECT_FALSE(plate.intersects(form.ImageMouse_Skip->geometry())) << where;
    for (const QLabel* label : form.L_Var) {
        if (!label->text().isEmpty()) {
            EXPECT_FALSE(plate.intersects(label->geometry())) << where;
        }
    }
    for (const QWidget* mark : form.Img_VarMark) {
        if (!mark->isHidden()) {
            EXPECT_FALSE(plate.intersects(mark->geometry())) << where;
        }
    }
    if (!form.ImgGraphVar->isHidden()) {
        EXPECT_FALSE(plate.intersects(form.ImgGraphVar->geometry())) << where;
    }
    EXPECT_GE(plate.top(), ScreenLayout.MonitorHeight / 2) << where;
    EXPECT_LE(plate.bottom(), ScreenLayout.DesignY() + ScreenLayout.DesignHeight) << where;
    EXPECT_GE(plate.left(), ScreenLayout.DesignX()) << where;
    EXPECT_LE(plate.right(), ScreenLayout.DesignX() + ScreenLayout.DesignWidth) << where;
}

TEST_F(TicketScreenTest, TheExplanationShowsOnAPlateWithEitherAnswerAndGoesWithTheTask)
{
    const QString shortText = QStringLiteral("Регулировщик стоит к тебе грудью — это как стена: ехать нельзя.");
    const QString longText = QStringLiteral("Если регулировщик стоит к тебе боком и руки у него опущены или "
                                            "вытянуты в стороны, можно идти через дорогу перед его грудью и за "
                                            "его спиной, а машинам сбоку можно ехать прямо и направо; "
                                            "трамваю — прямо.")
                                .repeated(2);
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
        UseMonitor(w, h);
        form.PrepareScreen();
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        fake.tasks[0].explanation = shortText;
        fake.MakeGraphic(2);
        fake.tasks[1].rightAnswer = 4;
        fake.tasks[1].explanation = longText;
        fake.tasks[2].explanation = ""; // blanks only, as the store gives them
        state.StartTicket();
        EXPECT_TRUE(form.L_Explanation->isHidden()) << where;

        // Task 1, text variants, answered wrongly: plate, tick and cross.
        Press('1');
        Press(vk::Return);
        EXPECT_FALSE(form.L_Explanation->isHidden()) << where;
        EXPECT_EQ(form.L_Explanation->Text(), shortText) << where;
        EXPECT_LE(form.L_Explanation->Lines().size(), 3) << where;
        EXPECT_EQ(form.L_Explanation->Lines().join(' ').simplified(), shortText.simplified()) << where;
        EXPECT_FALSE(form.Img_VarMark[1]->isHidden()) << where;
        EXPECT_EQ(form.Img_VarMark[1]->Kind(), TAnswerMark::TKind::Right);
        EXPECT_FALSE(form.Img_VarMark[0]->isHidden()) << where;
        EXPECT_EQ(form.Img_VarMark[0]->Kind(), TAnswerMark::TKind::Wrong);
        EXPECT_TRUE(form.Img_VarMark[2]->isHidden()) << where;
        EXPECT_GT(form.Img_VarMark[0]->x(), form.L_Var[0]->geometry().right()) << "beside its line";
        ExpectPlateClear(form, where + " text");

        // Task 2, graphic variants, answered right: a long text, cut short.
        Up(vk::Return);
        Press(vk::Return);
        EXPECT_EQ(state.CurrentTask(), 2);
        EXPECT_TRUE(form.L_Explanation->isHidden()) << where << ": gone on the next task";
        for (const QWidget* mark : form.Img_VarMark)
            EXPECT_TRUE(mark->isHidden()) << where;
        Up(vk::Return);
        Press('4');
        Press(vk::Return);
        EXPECT_FALSE(form.L_Explanation->isHidden()) << where;
        EXPECT_LE(form.L_Explanation->Lines().size(), 3) << where;
        EXPECT_TRUE(form.L_Explanation->Lines().last().endsWith(QChar(0x2026))) << where << ": elided";
        const QFontMetrics fm(form.L_Explanation->font());
        for (const QString& line : form.L_Explanation->Lines())
            EXPECT_LE(fm.horizontalAdvance(line), form.L_Explanation->width()) << where;
        EXPECT_EQ(form.L_Explanation->font().family(), ReadingFace) << where;
        EXPECT_EQ(form.LQ->font().family(), ReadingFace) << where;
        EXPECT_EQ(form.L_Var[0]->font().family(), ReadingFace) << where;
        EXPECT_EQ(form.L_Explanation->font().pixelSize(), Scaled(12)) << where;
        ExpectPlateClear(form, where + " graphic");

        // Task 3 has only blanks: no plate, as without the column.
        Up(vk::Return);
        Press(vk::Return);
        Up(vk::Return);
        Press('1');
        Press(vk::Return);
        EXPECT_TRUE(state.AnswerShown());
        EXPECT_TRUE(form.L_Explanation->isHidden()) << where;
        Up(vk::Return);
        Press(vk::Escape);
        Up(vk::Escape);
    }
    UseMonitor(800, 600);
    EXPECT_TRUE(host.errors.empty());
}

TEST(RightRoute, YellowTurnsGreenShadeForShadeOtherColoursStay)
{
    const QRgb yellow = qRgb(0xFF, 0xC9, 0x3C);
    const QRgb kept[] = {qRgb(0x16, 0x30, 0x4D), qRgb(0xD3, 0x30, 0x45), qRgb(0xFF, 0xFF, 0xFF), qRgba(0, 0, 0, 0),
                         qRgb(0x80, 0x78, 0x70)};
    QImage route(2 + int(std::size(kept)), 1, QImage::Format_ARGB32);
    route.setPixel(0, 0, yellow);
    route.setPixel(1, 0, qRgba(0xFF, 0xC9, 0x3C, 128)); // a smoothed edge
    for (int i = 0; i < int(std::size(kept)); ++i)
        route.setPixel(2 + i, 0, kept[i]);
    route = route.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = RightRouteImage(route);
    EXPECT_EQ(right.format(), route.format());
    for (const int x : {0, 1}) {
        const QColor c = right.pixelColor(x, 0);
        EXPECT_NEAR(c.hsvHue(), 150, 3) << x;
        EXPECT_LT(c.value(), 200) << x << ": dark enough to stand apart from the yellow";
        EXPECT_NEAR(c.alpha(), route.pixelColor(x, 0).alpha(), 1) << x;
    }
    for (int i = 0; i < int(std::size(kept)); ++i)
        EXPECT_EQ(right.pixel(2 + i, 0), route.pixel(2 + i, 0)) << i;

    // A shipped route: no yellow left, as much green as there was yellow.
    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    const QImage shipped = Picture("MVL_4.BPF");
    const QImage green = RightRouteImage(shipped);
    auto count = [](const QImage& image, int hue) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.alpha() > 200 && c.hsvSaturation() > 150 && std::abs(c.hsvHue() - hue) < 10 ? 1 : 0;
            }
        return n;
    };
    const int yellowBefore = count(shipped, 44);
    EXPECT_GT(yellowBefore, 100);
    EXPECT_EQ(count(green, 44), 0);
    EXPECT_EQ(count(green, 150), yellowBefore);
}

TEST_F(TicketScreenTest, GraphicAnswersMarkTheZones)
{
    fake.MakeGraphic(1);
    fake.tasks[0].rightAnswer = 4;
    fake.MakeGraphic(2);
    fake.tasks[1].rightAnswer = 4;
    state.StartTicket();
    Press(vk::Left);
    Press(vk::Left);
    EXPECT_EQ(state.SelectedVariant(), 4);
    Press(vk::Left);
    Press(vk::Return);
    EXPECT_EQ(state.Result().Task(1).Chosen, 3);
    EXPECT_EQ(form.Img_SensVar[3]->Image(), Picture("VarRight.BPF"));
    EXPECT_EQ(form.Img_SensVar[2]->Image(), Picture("VarNoRight.BPF"));
    EXPECT_TRUE(form.Img_SensVar[0]->Image().isNull());
    // The question picture shows the chosen route and, over it, the right one in green.
    EXPECT_FALSE(form.Img_Man->isHidden());
    EXPECT_EQ(form.Img_Man->Image(), Picture("MVL_3.BPF"));
    EXPECT_FALSE(form.Img_ManRight->isHidden());
    EXPECT_EQ(form.Img_ManRight->pos(), form.ImgQ->pos());
    EXPECT_EQ(form.Img_ManRight->Image(), RightRouteImage(Picture("MVL_4.BPF")));

    // Clicks on zones and question buttons do nothing while the feedback shows.
    Click(form.Img_SensVar[0]);
    Click(form.Img_QButton[5]);
    EXPECT_EQ(state.SelectedVariant(), 3);
    EXPECT_EQ(state.CurrentTask(), 1);

    Up(vk::Return);
    Press(vk::Return);
    EXPECT_EQ(state.CurrentTask(), 2);
    for (const TImageMouse* zone : form.Img_SensVar)
        EXPECT_TRUE(zone->Image().isNull()) << "marks of the earlier answer are gone";
    EXPECT_TRUE(form.Img_Man->isHidden());
    EXPECT_TRUE(form.Img_ManRight->isHidden());
    Up(vk::Return);
    Press('4');
    Press(vk::Return);
    EXPECT_EQ(ShapeColour(form.Sh_PanelBottom), QColor(51, 147, 102));
    EXPECT_EQ(form.Img_SensVar[3]->Image(), Picture("VarRight.BPF"));
    int marked = 0;
    for (const TImageMouse* zone : form.Img_SensVar)
        marked += zone->Image().isNull() ? 0 : 1;
    EXPECT_EQ(marked, 1) << "a right answer has only the right mark";
    EXPECT_EQ(form.ImageMouse_Skip->Image(), FileCell("BTNCONTYES.BPF", 1, 4, 0, 0));
    EXPECT_EQ(form.Img_Tip->Image(), Picture("MSGCORR.BPF"));
}

TEST_F(TicketScreenTest, HoldingEnterAppliesOnce)
{
    state.StartTicket();
    Press('2');
    Down(vk::Return);
    EXPECT_TRUE(state.AnswerShown());
    Down(vk::Return); // the key repeats without a release
    Down(vk::Return);
    EXPECT_TRUE(state.AnswerShown());
    EXPECT_EQ(state.CurrentTask(), 1);
    Up(vk::Return);
    Down(vk::Return);
    EXPECT_FALSE(state.AnswerShown());
    EXPECT_EQ(state.CurrentTask(), 2);
    EXPECT_EQ(result.RightCount, 1);
}

std::vector<QString> ViewLines;
void CaptureViewLine(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (context.category && std::string(context.category) == "dorvela.view")
        ViewLines.push_back(text);
}

TEST_F(TicketScreenTest, KeysDuringAFlashAreDroppedAndEachTaskOnViewIsLogged)
{
    ViewLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("dorvela.view.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(CaptureViewLine);
    form.Page()->show();
    state.StartTicket();
    Press('2');
    form.handleKey(vk::Return);
    ASSERT_TRUE(form.Flashing());
    EXPECT_FALSE(state.AnswerShown()) << "the answer follows the flash";
    // Keys while Apply flashes go nowhere.
    form.keyUp(vk::Return);
    for (uint16_t dropped : {uint16_t('3'), uint16_t(vk::Escape), uint16_t(vk::Return)})
        form.handleKey(dropped);
    while (form.Flashing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_TRUE(state.AnswerShown());
    EXPECT_EQ(result.RightCount + result.WrongCount, 1);
    EXPECT_EQ(state.CurrentTask(), 1) << "the dropped Enter did not continue";
    Press(vk::Return); // continue: the next task
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});
    EXPECT_EQ(state.CurrentTask(), 2);
    EXPECT_EQ(ViewLines, (std::vector<QString>{"page=ticket task=1", "page=ticket task=2"}));
}

TEST_F(TicketScreenTest, KeysThatSelectNothing)
{
    state.StartTicket();
    for (uint16_t key : {uint16_t('4'), uint16_t('0'), uint16_t(vk::Numpad0 + 2), vk::Left, vk::Right, vk::Space})
        Press(key);
    EXPECT_EQ(state.SelectedVariant(), 0);
    EXPECT_FALSE(form.ImageMouse_Apply->isEnabled());
    Press(vk::Up);
    EXPECT_EQ(state.SelectedVariant(), 3) << "Up with nothing selected takes the last";
    Press(vk::Down);
    EXPECT_EQ(state.SelectedVariant(), 1);
    // A click on an empty label selects nothing.
    Click(form.L_Var[4]);
    EXPECT_EQ(state.SelectedVariant(), 1);
    Click(form.L_Var[2]);
    EXPECT_EQ(state.SelectedVariant(), 3);
    // Answering shows the feedback; variant keys are ignored there.
    Press(vk::Return);
    Press('1');
    Press(vk::Up);
    Click(form.L_Var[0]);
    EXPECT_EQ(state.SelectedVariant(), 3);
}

TEST_F(TicketScreenTest, ThirdF10LeavesTheTicketAndCountsAgainNextTime)
{
    for (int ticket = 0; ticket < 2; ++ticket) {
        host.shown.clear();
        state.StartTicket();
        Press(vk::F10);
        Press(vk::F10);
        EXPECT_TRUE(host.shown.empty());
        Press(vk::F10);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0], FakeScreenHost::PageOf(TScreen::Menu));
    }
    Press(vk::F10);
    EXPECT_EQ(state.F10Count(), 3);
    EXPECT_EQ(host.shown.size(), 2u);
}

TEST_F(TicketScreenTest, EscapeOnTheFeedbackLeavesUnlessAllAreAnswered)
{
    state.StartTicket();
    Press('1');
    Press(vk::Return);
    Press(vk::Escape);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], FakeScreenHost::PageOf(TScreen::Menu));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TicketScreenTest, TheLastTaskGreysSkipAndEscapeOnTheTenthFeedbackFinishes)
{
    state.StartTicket();
    for (int n = 1; n <= 9; ++n) {
        Press('2');
        Press(vk::Return);
        Press(vk::Return);
    }
    EXPECT_EQ(state.CurrentTask(), 10);
    EXPECT_FALSE(form.ImageMouse_Skip->isEnabled());
    const QImage greyed = FileCell("BTNSKIP.BPF", 1, 4, 0, 3);
    EXPECT_EQ(form.ImageMouse_Skip->Image(), greyed);
    Press(vk::Return); // nothing selected: the task stays, Skip stays greyed
    EXPECT_EQ(state.CurrentTask(), 10);
    EXPECT_FALSE(state.AnswerShown());
    EXPECT_EQ(form.ImageMouse_Skip->Image(), greyed);

    Press('1');
    Press(vk::Return);
    EXPECT_FALSE(form.Timer_Control_Time_Limit->isActive()) << "the clock stops at the tenth answer";
    EXPECT_EQ(result.TimeSpent, state.ElapsedSeconds());
    EXPECT_EQ(result.RightCount, 9);
    EXPECT_EQ(result.WrongCount, 1);
    Press(vk::Escape);
    EXPECT_EQ(events, QStringList({"win", "results"}));
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back(), FakeScreenHost::PageOf(TScreen::Finish));
    EXPECT_FALSE(form.ImageMouse_Skip->isEnabled());
}

TEST_F(TicketScreenTest, ApplyActsOnAnyReleaseSkipOnlyOnACompletedClick)
{
    state.StartTicket();
    // Skip: press, drag off, release does nothing; a whole click skips.
    PressAndDragOff(form.ImageMouse_Skip);
    SendMouse(form.ImageMouse_Skip, QEvent::MouseButtonRelease, {-30, -30});
    EXPECT_EQ(state.CurrentTask(), 1);
    EXPECT_EQ(form.ImageMouse_Skip->Image(), FileCell("BTNSKIP.BPF", 1, 4, 0, 0));
    Click(form.ImageMouse_Skip);
    EXPECT_EQ(state.CurrentTask(), 2);

    // A right click on Apply does nothing; a press dragged off still applies.
    Click(form.L_Var[0]);
    ASSERT_TRUE(form.ImageMouse_Apply->isEnabled());
    SendMouse(form.ImageMouse_Apply, QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
    SendMouse(form.ImageMouse_Apply, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
    EXPECT_FALSE(state.AnswerShown());
    PressAndDragOff(form.ImageMouse_Apply);
    EXPECT_EQ(form.ImageMouse_Apply->Image(), FileCell("BTNAPPLY.BPF", 1, 4, 0, 0)) << "dragged off";
    SendMouse(form.ImageMouse_Apply, QEvent::MouseButtonRelease, {-30, -30});
    EXPECT_TRUE(state.AnswerShown());
    EXPECT_EQ(result.Task(2).Chosen, 1);

    // The continue button by mouse: no flash, the next task.
    Click(form.ImageMouse_Skip);
    EXPECT_FALSE(state.AnswerShown());
    EXPECT_EQ(state.CurrentTask(), 3);
}

TEST_F(TicketScreenTest, QuestionButtonsShowOnlyUnansweredOtherTasks)
{
    state.StartTicket();
    Click(form.Img_QButton[4]);
    EXPECT_EQ(state.CurrentTask(), 5);
    EXPECT_EQ(form.Img_QButton[0]->Image(), Cell(form.QButtonPicClip, 1, 0));
    EXPECT_EQ(form.Img_QButton[4]->Image(), Cell(form.QButtonPicClip, 5, 1));
    Press('1');
    Press(vk::Return);
    Press(vk::Return);
    EXPECT_EQ(state.CurrentTask(), 6);
    Click(form.Img_QButton[4]);
    EXPECT_EQ(state.CurrentTask(), 6) << "an answered task cannot be shown again";
    EXPECT_EQ(form.Img_QButton[4]->Image(), Cell(form.QButtonPicClip, 5, 3));
    SendMouse(form.Img_QButton[0], QEvent::MouseButtonPress, {2, 2}, Qt::RightButton);
    SendMouse(form.Img_QButton[0], QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
    EXPECT_EQ(state.CurrentTask(), 6);
}

TEST_F(TicketScreenTest, TheCursorAnimatesAndLeavingThePageHidesIt)
{
    state.StartTicket();
    Press('1');
    EXPECT_TRUE(form.Timer_AniCursor->isActive());
    EXPECT_EQ(form.Timer_AniCursor->interval(), 60);
    EXPECT_EQ(form.ImageMouse_VarCurs->Image(), Cell(form.PicClip_AniCursor, 0, 0));
    form.Timer_AniCursorTimer();
    EXPECT_EQ(form.ImageMouse_VarCurs->Image(), Cell(form.PicClip_AniCursor, 0, 0));
    form.Timer_AniCursorTimer();
    EXPECT_EQ(form.ImageMouse_VarCurs->Image(), Cell(form.PicClip_AniCursor, 1, 0));

    form.Page()->show();
    form.Page()->hide();
    EXPECT_TRUE(form.ImageMouse_VarCurs->isHidden());
    EXPECT_FALSE(form.Timer_AniCursor->isActive());
    EXPECT_EQ(state.SelectedVariant(), 0);
    // A release on Apply after the page went applies nothing.
    SendMouse(form.ImageMouse_Apply, QEvent::MouseButtonRelease);
    EXPECT_FALSE(state.AnswerShown());
    EXPECT_FALSE(result.Task(1).Answered);
}

TEST_F(TicketScreenTest, PictureNamesAreFoundWithoutRegardToCase)
{
    fake.tasks[1].picture = "gvDir";
    fake.MakeGraphic(3, QStringLiteral("gvdir"));
    state.StartTicket();
    state.ShowTask(2);
    EXPECT_EQ(form.ImgQ->Image(), Picture("GVDIR.BPF"));
    state.ShowTask(3);
    EXPECT_EQ(form.ImgGraphVar->Image(), Picture("GVDIR.BPF"));
    EXPECT_TRUE(host.errors.empty());
}

} // namespace
