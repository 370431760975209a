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

    TTabSheet* TabSheet_Logo;
    QWidget* ShapeBackground;
    TImage* ImgLogo;
    QLabel* L_Site;
    QTimer* TimerLogo;

    void TabSheet_LogoShow();
    void TimerLogoTimer();

    // The web address's grey for fade step n (25 down to 10).
    static QColor FadeColour(int n);
    void SetSiteColour(const QColor& colour);
};
