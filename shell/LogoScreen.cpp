#include "shell/LogoScreen.h"

#include "shell/PointerVisibility.h"
#include "toolkit/PictureView.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"

#include <QLabel>
#include <QTimer>

namespace dorvela {

namespace {
const QString kSite = QStringLiteral("www.dorvela.ru");
} // namespace

LogoScreen::LogoScreen(ScreenHost& host, QObject* parent)
    : Screen(host, QStringLiteral("TabSheet_Logo"), parent)
{
    tabSheetLogo = page();
    shapeBackground = new QWidget(tabSheetLogo);
    shapeBackground->setObjectName(QStringLiteral("ShapeBackground"));
    shapeBackground->setStyleSheet(QStringLiteral("background: #ffffff;"));
    shapeBackground->setAttribute(Qt::WA_StyledBackground);
    imgLogo = new PictureView(tabSheetLogo, QStringLiteral("ImgLogo"));
    lSite = new QLabel(kSite, tabSheetLogo);
    lSite->setObjectName(QStringLiteral("L_Site"));
    timerLogo = new QTimer(this);
    timerLogo->setObjectName(QStringLiteral("TimerLogo"));
    timerLogo->setTimerType(Qt::PreciseTimer);
    timerLogo->setSingleShot(true);
    connect(timerLogo, &QTimer::timeout, this, &LogoScreen::timerLogoTimer);
}

QList<PrefetchFile> LogoScreen::pictureFiles()
{
    return {
        {QStringLiteral("LOGO.BPF"), PrefetchUse::ImageControl},
    };
}

void LogoScreen::prepareScreen()
{
    const ScreenLayout& l = screenLayout;
    shapeBackground->setGeometry(0, 0, l.monitorWidth, l.monitorHeight);

    pictures().load(*imgLogo, QStringLiteral("LOGO.BPF"), PictureFailure::Report);
    imgLogo->move(l.monitorWidth / 2 - imgLogo->width() / 2, l.monitorHeight / 2 - imgLogo->height() / 2);

    lSite->setAutoFillBackground(true);
    lSite->setFont(labelFont(scaled(-16)));
    setSiteColour(Qt::white);
    lSite->adjustSize();
    lSite->move(scaled(310) + l.designX(), scaled(84) + l.monitorHeight / 2);
}

void LogoScreen::setSiteColour(const QColor& colour)
{
    setFillColour(lSite, Qt::white);
    setTextColour(lSite, colour);
    lSite->repaint();
}

QColor LogoScreen::fadeColour(int n)
{
    return QColor(n * 10, n * 10, n * 10);
}

void LogoScreen::pageShown()
{
    step_ = 0;
    timerLogo->start(100);
}

void LogoScreen::timerLogoTimer()
{
    // The event loop runs between the steps, so the window keeps painting.
    constexpr int kFirstFade = 25, kLastFade = 10;
    if (step_ == 0) {
        step_ = kFirstFade;
        timerLogo->start(500);
        return;
    }
    if (step_ >= kLastFade) {
        setSiteColour(fadeColour(step_));
        --step_;
        timerLogo->start(step_ >= kLastFade ? 32 : 32 + 2000);
        return;
    }
    timerLogo->stop();
    host().showPage(host().screenPage(ScreenId::Menu));
    host().centreCursor();
    setCursorVisible(true);
}

} // namespace dorvela
