// Where the primary monitor lies in the virtual desktop does not move
// anything inside the full-screen window: every screen lays out the same
// controls at the same window positions for a monitor at (0, 0), to the
// right of another, or above and left of the origin.
#include "quiz/ResultsScreen.h"
#include "quiz/TicketScreen.h"
#include "shell/LogoScreen.h"
#include "shell/MenuScreen.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"

#include <QWidget>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace dorvela;

namespace {

using Geometries = std::map<QString, QRect>;

// Lays the four screens out for a primary monitor at this rectangle beside
// a second monitor, and records every control's geometry inside its page.
Geometries layOut(const QRect& primary)
{
    const QRect other = primary.translated(primary.left() >= 0 ? -1920 : 1920, 0);
    EXPECT_TRUE(detectScreenLayout({{QRect(other.topLeft(), QSize(1920, 1080)), false}, {primary, true}}, testLayout));

    FakeScreenHost host;
    LogoScreen logo(host);
    MenuScreen menu(host);
    TicketScreen ticket(host);
    TicketResult ticketResult;
    ResultsScreen finish(host, ticketResult);
    Geometries geometries;
    for (Screen* screen : std::initializer_list<Screen*>{&logo, &menu, &ticket, &finish}) {
        screen->prepareScreen();
        const QList<QWidget*> controls = screen->page()->findChildren<QWidget*>();
        for (int i = 0; i < controls.size(); ++i)
            geometries[screen->page()->objectName() + QLatin1Char('/') + controls[i]->objectName() + QLatin1Char('#')
                       + QString::number(i)] = controls[i]->geometry();
    }
    EXPECT_TRUE(host.errors.empty());
    return geometries;
}

TEST(MonitorPosition, ControlsSitWhereTheyDoForAMonitorAtTheOrigin)
{
    testAppFolder = builtAppFolder();
    const struct { int w, h; } sizes[] = {{800, 600}, {1280, 1024}, {1920, 1080}};
    for (const auto& size : sizes) {
        const Geometries atOrigin = layOut(QRect(0, 0, size.w, size.h));
        ASSERT_FALSE(atOrigin.empty());
        const QRect window(0, 0, size.w, size.h);
        for (const auto& [name, rect] : atOrigin) {
            // Full-screen backgrounds may reach past the window; everything
            // else lies inside it.
            if (rect.width() <= size.w && rect.height() <= size.h) {
                EXPECT_TRUE(window.contains(rect.topLeft())) << name.toStdString() << " at " << size.w;
            }
        }
        for (const QPoint corner : {QPoint(1920, 0), QPoint(-1024, -768), QPoint(2560, 360)}) {
            const Geometries moved = layOut(QRect(corner, QSize(size.w, size.h)));
            EXPECT_EQ(moved, atOrigin) << "monitor " << size.w << "x" << size.h << " at " << corner.x() << ","
                                       << corner.y();
            EXPECT_EQ(testLayout.designX(), testLayout.designLeft - corner.x());
        }
    }
}

} // namespace
