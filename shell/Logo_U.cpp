/*
 * Builds the opening page and runs its timed show as a small state machine on one single-shot
 * timer. PrepareScreen loads and places everything with the address still invisible; pageShown
 * then starts the timer, and each timeout reads step_, does that step's work and sets the next
 * wait. The last timeout passes control to the menu page through the host.
 */
#include "shell/Logo_U.h"

#include "shell/PointerVisibility.h"
#include "toolkit/Image.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"

#include <QLabel>
#include <QTimer>

namespace {
const QString kSite = QStringLiteral("www.dorvela.ru");
} // namespace

TFormLogo::TFormLogo(TScreenHost& host, QObject* parent)
    : TScreenForm(host, QStringLiteral("TabSheet_Logo"), parent)
{
    TabSheet_Logo = Page();
    ShapeBackground = new QWidget(TabSheet_Logo);
    ShapeBackground->setObjectName(QStringLiteral("ShapeBackground"));
    ShapeBackground->setStyleSheet(QStringLiteral("background: #ffffff;"));
    ShapeBackground->setAttribute(Qt::WA_StyledBackground);
    ImgLogo = new TImage(TabSheet_Logo, QStringLiteral("ImgLogo"));
    L_Site = new QLabel(kSite, TabSheet_Logo);
    L_Site->setObjectName(QStringLiteral("L_Site"));
    TimerLogo = new QTimer(this);
    TimerLogo->setObjectName(QStringLiteral("TimerLogo"));
    TimerLogo->setTimerType(Qt::PreciseTimer);
    // Single shot because the waits differ: a step that does not start the timer again ends the
    // show.
    TimerLogo->setSingleShot(true);
    connect(TimerLogo, &QTimer::timeout, this, &TFormLogo::TimerLogoTimer);
}

QList<TPrefetchFile> TFormLogo::PictureFiles()
{
    return {
        {QStringLiteral("LOGO.BPF"), TPrefetchUse::ImageControl},
    };
}

void TFormLogo::PrepareScreen()
{
    const TScreenLayout& l = ScreenLayout;
    ShapeBackground->setGeometry(0, 0, l.MonitorWidth, l.MonitorHeight);

    Pictures().Load(*ImgLogo, QStringLiteral("LOGO.BPF"), TPictureFailure::Report);
    ImgLogo->move(l.MonitorWidth / 2 - ImgLogo->width() / 2, l.MonitorHeight / 2 - ImgLogo->height() / 2);

    L_Site->setAutoFillBackground(true);
    L_Site->setFont(LabelFont(Scaled(-16)));
    // White on white hides the address until the first fade step.
    SetSiteColour(Qt::white);
    // Comes after the font is set, since the label's size depends on it.
    L_Site->adjustSize();
    L_Site->move(Scaled(310) + l.DesignX(), Scaled(84) + l.MonitorHeight / 2);
}

void TFormLogo::SetSiteColour(const QColor& colour)
{
    SetFillColour(L_Site, Qt::white);
    SetTextColour(L_Site, colour);
    L_Site->repaint();
}

QColor TFormLogo::FadeColour(int n)
{
    // 25 gives 250, almost white, and 10 gives 100, a mid grey; from 26 up the channels would pass
    // 255 and the colour be invalid.
    return QColor(n * 10, n * 10, n * 10);
}

void TFormLogo::pageShown()
{
    step_ = 0;
    TimerLogo->start(100);
}

void TFormLogo::TimerLogoTimer()
{
    // The event loop runs between the steps, so the window keeps painting.
    constexpr int kFirstFade = 25, kLastFade = 10;
    if (step_ == 0) {
        step_ = kFirstFade;
        TimerLogo->start(500);
        return;
    }
    if (step_ >= kLastFade) {
        SetSiteColour(FadeColour(step_));
        --step_;
        // step_ is already lowered here: after step 10 it is 9, so the finished address stays for
        // 2032 ms.
        TimerLogo->start(step_ >= kLastFade ? 32 : 32 + 2000);
        return;
    }
    TimerLogo->stop();
    Host().ShowPage(Host().ScreenPage(TScreen::Menu));
    Host().CentreCursor();
    SetCursorVisible(true);
}
