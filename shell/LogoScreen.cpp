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
    : Screen(host, QStringLiteral("logoPage"), parent)
{
    logoPage = page();
    backgroundShape = new QWidget(logoPage);
    backgroundShape->setObjectName(QStringLiteral("backgroundShape"));
    backgroundShape->setStyleSheet(QStringLiteral("background: #ffffff;"));
    backgroundShape->setAttribute(Qt::WA_StyledBackground);
    logoPicture = new PictureView(logoPage, QStringLiteral("ImgLogo"));
    siteLabel = new QLabel(kSite, logoPage);
    siteLabel->setObjectName(QStringLiteral("siteLabel"));
    fadeTimer = new QTimer(this);
    fadeTimer->setObjectName(QStringLiteral("fadeTimer"));
    fadeTimer->setTimerType(Qt::PreciseTimer);
    fadeTimer->setSingleShot(true);
    connect(fadeTimer, &QTimer::timeout, this, &LogoScreen::timerLogoTimer);
}

QList<PrefetchFile> LogoScreen::pictureFiles()
{
    return {
        {QStringLiteral("LOGO.BPF"), PrefetchUse::ImageControl},
    };
}

void LogoScreen::prepareScreen()
{
    const ScreenLayout& l = layout();
    backgroundShape->setGeometry(0, 0, l.monitorWidth, l.monitorHeight);

    pictures().load(*logoPicture, QStringLiteral("LOGO.BPF"), PictureFailure::Report);
    logoPicture->move(l.monitorWidth / 2 - logoPicture->width() / 2, l.monitorHeight / 2 - logoPicture->height() / 2);

    siteLabel->setAutoFillBackground(true);
    siteLabel->setFont(labelFont(scaled(-16)));
    setSiteColour(Qt::white);
    siteLabel->adjustSize();
    siteLabel->move(scaled(310) + l.designX(), scaled(84) + l.monitorHeight / 2);
}

void LogoScreen::setSiteColour(const QColor& colour)
{
    setFillColour(siteLabel, Qt::white);
    setTextColour(siteLabel, colour);
    siteLabel->repaint();
}

QColor LogoScreen::fadeColour(int n)
{
    return QColor(n * 10, n * 10, n * 10);
}

void LogoScreen::pageShown()
{
    step_ = 0;
    fadeTimer->start(100);
}

void LogoScreen::timerLogoTimer()
{
    // The event loop runs between the steps, so the window keeps painting.
    constexpr int kFirstFade = 25, kLastFade = 10;
    if (step_ == 0) {
        step_ = kFirstFade;
        fadeTimer->start(500);
        return;
    }
    if (step_ >= kLastFade) {
        setSiteColour(fadeColour(step_));
        --step_;
        fadeTimer->start(step_ >= kLastFade ? 32 : 32 + 2000);
        return;
    }
    fadeTimer->stop();
    host().showPage(host().screenPage(ScreenId::Menu));
    host().centreCursor();
    setCursorVisible(true);
}

} // namespace dorvela
