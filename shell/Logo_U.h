#pragma once

#include "toolkit/ScreenForm.h"

class QLabel;
class QTimer;
class TImage;

// The first page: the logo centred on white and the maker's web address
// fading in below the middle; after about three seconds it hands over to the
// menu. It takes no keys and no mouse input.
class TFormLogo : public TScreenForm {
    Q_OBJECT
public:
    explicit TFormLogo(TScreenHost& host, QObject* parent = nullptr);

    void PrepareScreen() override;
    // The picture files PrepareScreen loads, in its order, for reading ahead.
    static QList<TPrefetchFile> PictureFiles();
    QString viewName() const override { return QStringLiteral("logo"); }

    QWidget* TabSheet_Logo;
    QWidget* ShapeBackground;
    TImage* ImgLogo;
    QLabel* L_Site;
    // Drives the whole show: 100 ms after the page shows, then 500 ms, the
    // sixteen fade steps 32 ms apart, 2000 ms, and the menu.
    QTimer* TimerLogo;

    // The web address's grey for fade step n (25 down to 10).
    static QColor FadeColour(int n);
    void SetSiteColour(const QColor& colour);

protected:
    void pageShown() override;

private:
    void TimerLogoTimer();

    // The step the next timeout takes: 0 the first wait, 25 to 10 the fade,
    // 9 the menu.
    int step_ = 0;
};
