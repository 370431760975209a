#pragma once

#include "quiz/ReadAloudText.h"
#include "toolkit/Screen.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace dorvela {

class ClickablePicture;
class FileButtonFaces;
class PictureButton;
class PictureView;
class Speaker;

// The page of the controller's signals, to learn them before a ticket: one
// signal at a time, chosen on its tab (a click, the digits 1 to 4 or the
// left and right arrows), drawn as the walking child and as the driver see
// it with what it allows. The read-aloud key reads the signal on view;
// Escape or the back button goes back to the menu.
class LearnScreen : public Screen {
    Q_OBJECT
public:
    explicit LearnScreen(ScreenHost& host, QObject* parent = nullptr);
    ~LearnScreen() override;

    void prepareScreen() override;
    // The picture files prepareScreen loads, in its order, for reading ahead.
    static QList<PrefetchFile> pictureFiles();
    QString viewName() const override { return QStringLiteral("learn"); }

    // Reading aloud: unless the mode is Off, the read-aloud key reads the
    // signal on view; any other key silences it.
    void setReadAloud(ReadAloud mode, Speaker* speaker);

    // The signal on view, 1 to 4.
    int signalShown() const { return shown_; }
    void showSignal(int n);

    bool flashing() const override;

    // Runs before the menu is shown again.
    std::function<void()> onReturnToMenu;

protected:
    void pageShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void command(QKeyCombination key, bool flash) override;
    void keyArrived(QKeyCombination key) override;
    void returnToMenu(bool flash);
    // Up and Down take the focus along the tab, the two texts and the back
    // button, each read by a screen reader.
    void browse(int step);

    QWidget* backdrop_;
    QLabel* titleLabel_;
    std::array<QLabel*, 4> tabs_{};
    QLabel* headingLabel_;
    std::array<QWidget*, 2> cards_{};
    std::array<QLabel*, 2> captions_{};
    std::array<PictureView*, 2> pictures_{};
    std::array<QLabel*, 2> texts_{};
    QLabel* hintLabel_;
    ClickablePicture* backPicture_;
    std::unique_ptr<FileButtonFaces> backFaces_;
    std::unique_ptr<PictureButton> backButton_;
    ReadAloud readAloud_ = ReadAloud::Off;
    Speaker* speaker_ = nullptr;
    int shown_ = 1;
    bool prepared_ = false;
};

} // namespace dorvela
