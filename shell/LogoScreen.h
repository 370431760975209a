#pragma once

#include "toolkit/Screen.h"

class QLabel;
class QTimer;

namespace dorvela {

class PictureView;

// The first page: the logo centred on white and the maker's web address
// fading in below the middle; after about three seconds it hands over to the
// menu. It takes no keys and no mouse input.
class LogoScreen : public Screen {
    Q_OBJECT
public:
    explicit LogoScreen(ScreenHost& host, QObject* parent = nullptr);

    void prepareScreen() override;
    // The picture files prepareScreen loads, in its order, for reading ahead.
    static QList<PrefetchFile> pictureFiles();
    QString viewName() const override { return QStringLiteral("logo"); }
    bool takesKeys() const override { return false; }

    // The web address's grey for fade step n (25 down to 10).
    static QColor fadeColour(int n);
    // Draws the web address in colour on the white: a step of the fade.
    void setSiteColour(const QColor& colour);

protected:
    void pageShown() override;

private:
    // The next step of the show.
    void fadeStep();

    QWidget* backgroundShape_;
    PictureView* logoPicture_;
    QLabel* siteLabel_;
    // Drives the whole show: 100 ms after the page shows, then 500 ms, the
    // sixteen fade steps 32 ms apart, 2000 ms, and the menu.
    QTimer* fadeTimer_;

    // The step the next timeout takes: 0 the first wait, 25 to 10 the fade,
    // 9 the menu.
    int step_ = 0;
};

} // namespace dorvela
