#include "shell/Logo_U.h"

#include "shell/PointerVisibility.h"
#include "toolkit/ControlFlags.h"
#include "toolkit/Image.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/PumpDelay.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/TabSheet.h"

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
    MarkGraphicControl(ShapeBackground);
    ImgLogo = new TImage(TabSheet_Logo, QStringLiteral("ImgLogo"));
    L_Site = new QLabel(kSite, TabSheet_Logo);
    L_Site->setObjectName(QStringLiteral("L_Site"));
    MarkGraphicControl(L_Site);
    TimerLogo = new QTimer(this);
    TimerLogo->setObjectName(QStringLiteral("TimerLogo"));
    TimerLogo->setInterval(100);
    connect(TimerLogo, &QTimer::timeout, this, &TFormLogo::TimerLogoTimer);
    connect(TabSheet_Logo, &TTabSheet::Shown, this, &TFormLogo::TabSheet_LogoShow);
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
    SetDoubleBuffered(TabSheet_Logo, true);
    ShapeBackground->setGeometry(0, 0, l.MonitorWidth, l.MonitorHeight);

    Pictures().Load(*ImgLogo, QStringLiteral("LOGO.BPF"), TPictureFailure::Report);
    ImgLogo->move(l.MonitorWidth / 2 - ImgLogo->width() / 2, l.MonitorHeight / 2 - ImgLogo->height() / 2);

    L_Site->setAutoFillBackground(true);
    L_Site->setFont(LabelFont(Scaled(-16)));
    SetSiteColour(Qt::white);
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
    return QColor(n * 10, n * 10, n * 10);
}

void TFormLogo::TabSheet_LogoShow()
{
    TimerLogo->start();
}

void TFormLogo::TimerLogoTimer()
{
    TimerLogo->stop();
    PumpDelay(500);
    for (int n = 25; n >= 10; --n) {
        SetSiteColour(FadeColour(n));
        PumpDelay(32);
    }
    PumpDelay(2000);
    Host().ShowPage(Host().ScreenPage(TScreen::Menu));
    Host().CentreCursor();
    SetCursorVisible(true);
}
