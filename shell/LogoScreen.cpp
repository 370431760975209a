/*
 * Runs the opening show: a white page with a centred picture and a line of text that darkens step
 * by step before the menu takes over. Preparing the screen loads and places everything with the
 * text still invisible; showing the page starts a timer, and each timeout does one step and sets
 * the wait for the next. The step counter alone decides what a timeout does.
 */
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

// The background is created first, so the picture and the label, its later siblings, lie above it.
LogoScreen::LogoScreen(ScreenHost& host, QObject* parent)
    : Screen(host, QStringLiteral("logoPage"), parent)
{
    backgroundShape_ = new QWidget(page());
    backgroundShape_->setObjectName(QStringLiteral("backgroundShape"));
    backgroundShape_->setStyleSheet(QStringLiteral("background: #ffffff;"));
    backgroundShape_->setAttribute(Qt::WA_StyledBackground);
    logoPicture_ = new PictureView(page(), QStringLiteral("ImgLogo"));
    siteLabel_ = new QLabel(kSite, page());
    siteLabel_->setObjectName(QStringLiteral("siteLabel"));
    fadeTimer_ = new QTimer(this);
    fadeTimer_->setObjectName(QStringLiteral("fadeTimer"));
    fadeTimer_->setTimerType(Qt::PreciseTimer);
    // Single shot, because the waits differ: fadeStep starts the timer again with the length each
    // step needs.
    fadeTimer_->setSingleShot(true);
    connect(fadeTimer_, &QTimer::timeout, this, &LogoScreen::fadeStep);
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
    backgroundShape_->setGeometry(0, 0, l.monitorWidth, l.monitorHeight);

    pictures().load(*logoPicture_, QStringLiteral("LOGO.BPF"), PictureFailure::Report);
    // Needs the view's size, so it follows the load: a 400 wide picture on a 1920 wide monitor
    // starts at 960 - 200 = 760.
    logoPicture_->move(l.monitorWidth / 2 - logoPicture_->width() / 2, l.monitorHeight / 2 - logoPicture_->height() / 2);

    siteLabel_->setAutoFillBackground(true);
    siteLabel_->setFont(labelFont(scaled(-16)));
    // White on white: the text stays unseen until the first fade step.
    setSiteColour(Qt::white);
    // After the font is set, since the label's size depends on it.
    siteLabel_->adjustSize();
    siteLabel_->move(scaled(310) + l.designX(), scaled(84) + l.monitorHeight / 2);
}

void LogoScreen::setSiteColour(const QColor& colour)
{
    setFillColour(siteLabel_, Qt::white);
    setTextColour(siteLabel_, colour);
    siteLabel_->repaint();
}

QColor LogoScreen::fadeColour(int n)
{
    // Step 25 gives 250, almost white, and step 10 gives 100, a mid grey. Above 25 the value would
    // pass 255, the limit of a colour channel.
    return QColor(n * 10, n * 10, n * 10);
}

void LogoScreen::pageShown()
{
    step_ = 0;
    fadeTimer_->start(100);
}

void LogoScreen::fadeStep()
{
    // The event loop runs between the steps, so the window keeps painting.
    constexpr int kFirstFade = 25, kLastFade = 10;
    // The first timeout draws nothing; it only sets the counter to 25 and waits again.
    if (step_ == 0) {
        step_ = kFirstFade;
        fadeTimer_->start(500);
        return;
    }
    if (step_ >= kLastFade) {
        setSiteColour(fadeColour(step_));
        --step_;
        // Tests the counter already lowered: after step 10 is drawn it is 9, so the finished text
        // stays for 2032 ms.
        fadeTimer_->start(step_ >= kLastFade ? 32 : 32 + 2000);
        return;
    }
    fadeTimer_->stop();
    host().showPage(host().screenPage(ScreenId::Menu));
    // Centred before it is made visible, so that where the platform allows the move the pointer
    // appears in the middle of the menu.
    host().centreCursor();
    setCursorVisible(true);
}

} // namespace dorvela
