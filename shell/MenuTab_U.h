#pragma once

#include "toolkit/ScreenForm.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TFileButtonFaces;
class TImage;
class TImageMouse;
class TPictureButton;
class TRxLabel;

namespace dorvela {
class YesNoList;
class YesNoPanel;
} // namespace dorvela

// The menu: a full-screen picture, the start button above the quit button in
// the lower left corner of the design area, a secret picture and the maker's
// notice. Start begins a ticket; quit opens a yes/no panel whose "Да" ends
// the program. Keys and clicks run the same actions; a click does without
// the key's flash.
class TFormMenu : public TScreenForm {
    Q_OBJECT
public:
    explicit TFormMenu(TScreenHost& host, QObject* parent = nullptr);
    ~TFormMenu() override;

    void PrepareScreen() override;
    // The picture files PrepareScreen loads, in its order, for reading ahead.
    static QList<TPrefetchFile> PictureFiles();
    bool handleKey(Key key) override;
    QString viewName() const override { return QStringLiteral("menu"); }

    // Starts a ticket, or says why none can start; flash: the start button
    // flashes first.
    void StartFromMenu(bool flash);

    // The quit panel is open when its list is.
    bool QuitPanelOpen() const;
    int QuitCursorPos() const;
    // A button flash is under way: keys and clicks wait for its end.
    bool Flashing() const;

    // Page and controls, in drawing order from bottom to top.
    QWidget* TabSheet_Menu;
    TImage* Img_Background;
    TImageMouse* ImgMenu_Start;
    TImageMouse* ImgMenu_Close;
    TImage* Img_Secret;
    TImage* Img_MenuClose;
    dorvela::YesNoList* List_Close;
    // Pointer blockers: they draw nothing and take the pointer in their area.
    QWidget* Sh_Vuale_1;
    QWidget* Sh_Vuale_2;
    TRxLabel* RxL_Copyr;

    // Runs what a start needs before the ticket page shows (the start signal
    // and the new ticket), then calls its argument, which shows the page.
    std::function<void(std::function<void()>)> OnStartTicket;
    // Why no ticket can start (the ticket file's problem, in words for the
    // teacher), or empty text. With a reason, a start shows it in one error
    // window instead and the menu stays.
    std::function<QString()> TicketFileProblem;
    // Runs before the program ends through the quit question (the close
    // signal), then calls its argument, which closes the main window.
    std::function<void(std::function<void()>)> OnQuit;
    // A signal plays that drops keys.
    std::function<bool()> SignalPlaying;

private:
    // What a key that passed the screen's checks does; fromMouse: no flash.
    void Command(Key key, bool fromMouse);
    // A click acts unless a flash or a signal is under way; it ends a held
    // key's hold on Enter and Escape.
    void Click(Key key);
    bool TakesInput() const;
    std::unique_ptr<TFileButtonFaces> startFaces_;
    std::unique_ptr<TFileButtonFaces> quitFaces_;
    std::unique_ptr<TPictureButton> startButton_;
    std::unique_ptr<TPictureButton> quitButton_;
    dorvela::YesNoPanel* quitPanel_;
};
