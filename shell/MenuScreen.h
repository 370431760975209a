#pragma once

#include "shell/ExitPassword.h"
#include "toolkit/Screen.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace dorvela {

class ExitPasswordPanel;
class FileButtonFaces;
class PictureView;
class ClickablePicture;
class PictureButton;
class ShadowLabel;

class YesNoList;
class YesNoPanel;

// The menu: a full-screen picture, the start button above the quit button in
// the lower left corner of the design area, a secret picture and the maker's
// notice. Start begins a ticket; quit opens a yes/no panel whose "Да" ends
// the program. Keys and clicks run the same actions; a click does without
// the key's flash.
class MenuScreen : public Screen {
    Q_OBJECT
public:
    explicit MenuScreen(ScreenHost& host, QObject* parent = nullptr);
    ~MenuScreen() override;

    void prepareScreen() override;
    // The picture files prepareScreen loads, in its order, for reading ahead.
    static QList<PrefetchFile> pictureFiles();
    QString viewName() const override { return QStringLiteral("menu"); }

    // Shows the page of the signals; flash: its button flashes first.
    void openLearnPage(bool flash);

    // Starts a ticket, or says why none can start; flash: the start button
    // flashes first.
    void startFromMenu(bool flash);

    // The password that "Да" of the quit question asks for before the
    // program ends; none by default.
    void setExitPassword(const ExitPassword& password) { exitPassword_ = password; }

    // The third button, to the page of the controller's signals (the
    // LearnPage setting): above the start button, also reached by L and F1.
    // Made before prepareScreen; without it the menu has its two buttons.
    void addLearnButton();
    bool hasLearnButton() const { return learnPicture_ != nullptr; }

    // The quit panel is open when its list is.
    bool quitPanelOpen() const;
    // The exit password is asked for.
    bool passwordPanelOpen() const;
    int quitCursorPos() const;
    // A button flash is under way: keys and clicks wait for its end.
    bool flashing() const override;

    // Runs what a start needs before the ticket page shows (the start signal
    // and the new ticket), then calls its argument, which shows the page.
    std::function<void(std::function<void()>)> onStartTicket;
    // Why no ticket can start (the ticket file's problem, in words for the
    // teacher), or empty text. With a reason, a start shows it in one error
    // window instead and the menu stays.
    std::function<QString()> ticketFileProblem;
    // Runs before the program ends through the quit question (the close
    // signal), then calls its argument, which closes the main window.
    std::function<void(std::function<void()>)> onQuit;
protected:
    void pageShown() override { placeFocus(); }

private:
    // The keyboard focus: on the quit question or the password field while
    // one is open, else on the start button.
    void placeFocus();
    // Ends the program through onQuit.
    void quit();
    // Enter and Escape while the exit password is asked for.
    void passwordCommand(QKeyCombination key);
    // Shows the start and quit buttons unless a panel covers them.
    void showButtons();
    // Enter starts (the start button flashes with flash) or answers the quit
    // question; Escape opens or closes it (the quit button flashes with
    // flash while it is on view).
    void command(QKeyCombination key, bool flash) override;
    // Controls, in drawing order from bottom to top.
    PictureView* backgroundPicture_;
    ClickablePicture* startPicture_;
    ClickablePicture* quitPicture_;
    PictureView* secretPicture_;
    PictureView* quitPanelPicture_;
    YesNoList* quitList_;
    // Pointer blockers: they draw nothing and take the pointer in their area.
    QWidget* veilTop_;
    QWidget* veilBottom_;
    ShadowLabel* copyrightLabel_;
    std::unique_ptr<FileButtonFaces> startFaces_;
    std::unique_ptr<FileButtonFaces> quitFaces_;
    std::unique_ptr<PictureButton> startButton_;
    std::unique_ptr<PictureButton> quitButton_;
    // The signals page's button, made by addLearnButton.
    ClickablePicture* learnPicture_ = nullptr;
    std::unique_ptr<FileButtonFaces> learnFaces_;
    std::unique_ptr<PictureButton> learnButton_;
    YesNoPanel* quitPanel_;
    ExitPasswordPanel* passwordPanel_;
    ExitPassword exitPassword_;
};

} // namespace dorvela
