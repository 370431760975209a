#pragma once

#include "toolkit/ButtonFaces.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/PictureButton.h"
#include "toolkit/RxLabel.h"
#include "toolkit/ScreenForm.h"
#include "toolkit/SkinMenu.h"
#include "toolkit/TabSheet.h"

#include <functional>

// The menu: a full-screen picture, the start button above the quit button in
// the lower left corner of the design area, a secret picture and the maker's
// notice. Start begins a ticket; quit opens a yes/no panel whose "Да" ends
// the program. A click on a button takes the path of its key (start: Enter,
// quit: Escape) through the main window.
class TFormMenu : public TScreenForm {
    Q_OBJECT
public:
    explicit TFormMenu(TScreenHost& host, QObject* parent = nullptr);

    void PrepareScreen() override;
    void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift) override;

    void StartFromMenu();
    void RevealSecret();
    void FlashStartPress() { startButton_.FlashPress(); }
    void FlashStartRelease() { startButton_.FlashRelease(); }
    void FlashQuitPress() { quitButton_.FlashPress(); }
    void FlashQuitRelease() { quitButton_.FlashRelease(); }

    // The quit panel is open when its list is.
    bool QuitPanelOpen() const;
    int QuitCursorPos() const;
    bool SecretRevealed() const { return secretRevealed_; }

    // Page and controls, in drawing order from bottom to top.
    TTabSheet* TabSheet_Menu = Page();
    TImage* Img_Background = new TImage(TabSheet_Menu, QStringLiteral("Img_Background"));
    TImageMouse* ImgMenu_Start = new TImageMouse(TabSheet_Menu, QStringLiteral("ImgMenu_Start"));
    TImageMouse* ImgMenu_Close = new TImageMouse(TabSheet_Menu, QStringLiteral("ImgMenu_Close"));
    TImage* Img_Secret = new TImage(TabSheet_Menu, QStringLiteral("Img_Secret"));
    TImage* Img_MenuClose = new TImage(TabSheet_Menu, QStringLiteral("Img_MenuClose"));
    TSkinMenu* SkinMenu_Close = new TSkinMenu(TabSheet_Menu, QStringLiteral("SkinMenu_Close"));
    // Pointer blockers: they draw nothing and take the pointer in their area.
    QWidget* Sh_Vuale_1 = new QWidget(TabSheet_Menu);
    QWidget* Sh_Vuale_2 = new QWidget(TabSheet_Menu);
    TRxLabel* RxL_Copyr = new TRxLabel(TabSheet_Menu, QStringLiteral("RxL_Copyr"));

    // Runs what a start needs before the ticket page shows: the start signal
    // and the new ticket.
    std::function<void()> OnStartTicket;
    // Runs before the program ends through the quit question: the close signal.
    std::function<void()> OnQuit;

private:
    void SetQuitPanelOpen(bool open);
    void SkinMenu_CloseDblClick();

    bool KeyReady = true;
    bool KeyFromMouse = false;
    bool secretRevealed_ = false;
    uint8_t secretCount_ = 0;
    TFileButtonFaces startFaces_;
    TFileButtonFaces quitFaces_;
    TPictureButton startButton_;
    TPictureButton quitButton_;
};
