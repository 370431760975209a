#include "shell/LearnScreen.h"
#include "shell/LearnSignals.h"
#include "sound/Speaker.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/Fonts.h"
#include "toolkit/PictureView.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "support/Controls.h"
#include "support/FakeScreenHost.h"
#include "support/PageImage.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dorvela;

namespace {

// What the screen asks the speaker, in order: "stop" or the parts said.
class RecordingSpeaker final : public Speaker {
public:
    void say(const QStringList& parts) override { log << parts.join(QStringLiteral(" | ")); }
    void stop() override { log << QStringLiteral("stop"); }
    QStringList take() { return std::exchange(log, {}); }
    QStringList log;
};

struct Learn {
    FakeScreenHost host;
    LearnScreen learn{host};
    int returns = 0;
    Learn()
    {
        learn.onReturnToMenu = [this] { ++returns; };
        learn.prepareScreen();
    }
    void press(QKeyCombination key)
    {
        learn.handleKey(key);
        while (learn.flashing())
            QTest::qWait(5);
        learn.keyUp(key);
    }
    QWidget* tab(int n) const { return control(learn.page(), QAccessible::Button, LearnSignals::tabName(n)); }
    QWidget* back() const { return control(learn.page(), QAccessible::Button, "В меню"); }
    // The texts of the walker and the driver, which a screen reader reads
    // after the words "Пешеход" and "Водитель".
    QLabel* text(const char* who) const
    {
        return part<QLabel>(learn.page(), QString::fromUtf8(who) == QStringLiteral("Пешеход") ? "walkerText" : "driverText");
    }
};

struct LearnScreenTest : ::testing::Test {
    void SetUp() override
    {
        installAccessibleControls();
        useMonitor(800, 600);
        testAppFolder = builtAppFolder();
        // The texts in the face the program draws them in, as it fits them.
        static const bool readingFont = installReadingFont(testAppFolder);
        ASSERT_TRUE(readingFont);
    }
    QTemporaryDir empty;
};

double luminance(QColor c)
{
    const auto channel = [](double s) { return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The page on every tier: every text whole in its place, the cards and the
// back button within the monitor, each text at least 4.5:1 against the
// ground it is drawn on; on the reference tiers, as the reference pictures
// show it.
TEST_F(LearnScreenTest, EverySignalFitsEveryTier)
{
    const struct { int w, h; bool reference; } cases[] = {
        {800, 600, true},   {1024, 768, false}, {1280, 1024, false}, {1366, 768, true},
        {1920, 1080, true}, {2560, 1440, false}, {3840, 2160, false}, {1280, 800, false},
        {1920, 1200, false}, {1600, 1200, false},
    };
    for (const auto& c : cases) {
        useMonitor(c.w, c.h);
        Learn l;
        EXPECT_TRUE(l.host.errors.empty()) << c.w;
        const QRect monitor(0, 0, c.w, c.h);
        for (int n = 1; n <= LearnSignals::Count; ++n) {
            l.learn.showSignal(n);
            for (QLabel* label : l.learn.page()->findChildren<QLabel*>()) {
                const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height();
                EXPECT_LE(needed, label->height()) << label->objectName().toStdString() << " at " << c.w << "x" << c.h
                                                   << ", signal " << n;
                if (!label->wordWrap()) {
                    EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString() << " at "
                                                                          << c.w;
                }
                EXPECT_TRUE(monitor.contains(QRect(label->mapTo(l.learn.page(), QPoint()), label->size())))
                    << label->objectName().toStdString() << " at " << c.w;
            }
            for (const char* name : {"walkerPicture", "driverPicture"}) {
                auto* picture = part<PictureView>(l.learn.page(), name);
                ASSERT_NE(picture, nullptr);
                EXPECT_FALSE(picture->image().isNull());
                EXPECT_TRUE(picture->parentWidget()->rect().contains(picture->geometry())) << name << " at " << c.w;
            }
            EXPECT_TRUE(QRect(testLayout.designX(), testLayout.designY(), testLayout.designWidth,
                              testLayout.designHeight)
                            .contains(l.back()->geometry()))
                << c.w;
        }
        l.learn.showSignal(1);
        // Each text against what lies under it on the page as drawn.
        l.learn.page()->resize(c.w, c.h);
        QImage shown(c.w, c.h, QImage::Format_RGB32);
        shown.fill(Qt::black);
        l.learn.page()->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        for (QLabel* label : l.learn.page()->findChildren<QLabel*>()) {
            const QPoint corner = label->mapTo(l.learn.page(), QPoint(label->width() / 2, 1));
            const QColor ground = shown.pixelColor(corner);
            const QColor ink = label->palette().color(QPalette::WindowText);
            EXPECT_GE(contrast(ink, ground), 4.5) << label->objectName().toStdString() << " at " << c.w;
        }
        if (c.reference) {
            EXPECT_TRUE(looksLike(l.learn.page(), QStringLiteral("shell/reference/learn-%1x%2.png").arg(c.w).arg(c.h)));
            l.learn.showSignal(3);
            EXPECT_TRUE(
                looksLike(l.learn.page(), QStringLiteral("shell/reference/learn-forward-%1x%2.png").arg(c.w).arg(c.h)));
        }
    }
}

TEST_F(LearnScreenTest, EveryMissingPictureIsReported)
{
    ASSERT_TRUE(empty.isValid());
    testAppFolder = empty.path() + QLatin1Char('/');
    Learn l;
    EXPECT_EQ(reportedFaces(l.host.errors), (std::vector<QString>{"BtnBackDefault", "LEARN_UP_W", "LEARN_UP_D"}));
    l.host.errors.clear();
    l.press(Qt::Key_2);
    EXPECT_EQ(reportedFaces(l.host.errors), (std::vector<QString>{"LEARN_SIDES_W", "LEARN_SIDES_D"}));
    l.host.errors.clear();
    l.press(Qt::Key_Escape);
    EXPECT_EQ(reportedFaces(l.host.errors), (std::vector<QString>{"BtnBackHover", "BtnBackPressed", "BtnBackHover",
                                                                  "BtnBackDefault"}))
        << "Escape flashes the back button";
    EXPECT_EQ(l.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Menu)}));
}

// The digits choose a signal, the arrows step through them round and round,
// a click on a tab shows its signal; other keys change nothing. Each shows
// the signal's words and pictures, and the screen reader hears the tab.
TEST_F(LearnScreenTest, KeysAndTabsChooseTheSignal)
{
    Learn l;
    QWidget window;
    l.learn.page()->setParent(&window);
    window.resize(800, 600);
    window.show();
    EXPECT_EQ(l.learn.signalShown(), 1);
    const QImage first = part<PictureView>(l.learn.page(), "walkerPicture")->image();
    const struct { QKeyCombination key; int signal; } steps[] = {
        {Qt::Key_3, 3}, {Qt::Key_Right, 4}, {Qt::Key_Right, 1}, {Qt::Key_Left, 4}, {Qt::Key_5, 4},
        {Qt::Key_G, 4}, {Qt::Key_2, 2}, {QKeyCombination(Qt::ControlModifier, Qt::Key_1), 2}, {Qt::Key_1, 1},
    };
    for (const auto& s : steps) {
        l.press(s.key);
        EXPECT_EQ(l.learn.signalShown(), s.signal) << QKeySequence(s.key).toString().toStdString();
        const LearnSignal& shown = LearnSignals::all().at(size_t(s.signal - 1));
        EXPECT_EQ(part<QLabel>(l.learn.page(), "headingLabel")->text(), shown.heading);
        EXPECT_EQ(l.text("Пешеход")->text(), shown.walker);
        EXPECT_EQ(l.text("Водитель")->text(), shown.driver);
        EXPECT_EQ(window.focusWidget(), l.tab(s.signal));
    }
    l.press(Qt::Key_2);
    EXPECT_NE(part<PictureView>(l.learn.page(), "walkerPicture")->image(), first);
    QTest::mouseClick(l.tab(4), Qt::LeftButton);
    EXPECT_EQ(l.learn.signalShown(), 4);
    EXPECT_TRUE(l.host.shown.empty());
    EXPECT_EQ(l.returns, 0);

    // Up and Down walk the tab, the two texts and the back button.
    l.press(Qt::Key_Down);
    EXPECT_EQ(window.focusWidget(), l.text("Пешеход"));
    l.press(Qt::Key_Down);
    EXPECT_EQ(window.focusWidget(), l.text("Водитель"));
    l.press(Qt::Key_Down);
    EXPECT_EQ(window.focusWidget(), l.back());
    l.press(Qt::Key_Down);
    EXPECT_EQ(window.focusWidget(), l.tab(4));
    l.learn.page()->setParent(nullptr);
}

TEST_F(LearnScreenTest, EscapeAndTheBackButtonReturnToTheMenu)
{
    {
        Learn l;
        l.press(Qt::Key_Escape);
        EXPECT_EQ(l.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Menu)}));
        EXPECT_EQ(l.returns, 1);
    }
    {
        Learn l;
        l.learn.page()->resize(800, 600);
        l.learn.page()->show();
        const QPoint inButton(l.back()->width() / 2, l.back()->height() / 2);
        QTest::mouseClick(l.back(), Qt::LeftButton, {}, inButton);
        EXPECT_EQ(l.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Menu)}));
        EXPECT_EQ(l.returns, 1);
        // While a signal sounds, keys and clicks are dropped.
        l.host.signalPlaying = true;
        l.press(Qt::Key_Escape);
        QTest::mouseClick(l.back(), Qt::LeftButton, {}, inButton);
        EXPECT_EQ(l.returns, 1);
    }
}

// The read-aloud key reads the signal on view: its heading, then what it
// tells the walker and the driver; any other key silences it; with reading
// aloud off nothing is said.
TEST_F(LearnScreenTest, TheReadAloudKeyReadsTheSignal)
{
    RecordingSpeaker speaker;
    Learn l;
    l.learn.setReadAloud(ReadAloud::OnRequest, &speaker);
    l.press(Qt::Key_2);
    EXPECT_EQ(speaker.take(), QStringList{"stop"});
    l.press(readAloudKey());
    const QStringList said = speaker.take();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("Руки в стороны или опущены. | Пешеходу: Стоит к тебе боком")))
        << said.first().toStdString();
    EXPECT_TRUE(said.first().contains(QStringLiteral(" | Водителю: Машины с его боков")));
    l.press(Qt::Key_Escape);
    EXPECT_EQ(speaker.take(), (QStringList{"stop", "stop"})) << "leaving the page silences it";

    Learn quiet;
    quiet.learn.setReadAloud(ReadAloud::Off, &speaker);
    quiet.press(readAloudKey());
    EXPECT_EQ(speaker.take(), QStringList{"stop"});
}

} // namespace
