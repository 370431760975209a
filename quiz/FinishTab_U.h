#pragma once

#include "toolkit/ButtonFaces.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/PictureButton.h"
#include "toolkit/RxLabel.h"
#include "toolkit/ScreenForm.h"
#include "toolkit/SkinMenu.h"
#include "toolkit/TabSheet.h"

#include <QLabel>

#include <array>
#include <functional>

// The results screen: the ten tasks of the ended ticket, each with its
// number, the right and the chosen variant and a tick or a cross, the totals
// and the time spent. The retry button opens a yes/no panel whose "Да" goes
// back to the menu. The screen keeps no ticket data: ShowResults reads
// TicketResult when the ticket ends.
class TFormFinish : public TScreenForm {
    Q_OBJECT
public:
    static constexpr int RowCount = 10;

    explicit TFormFinish(TScreenHost& host, QObject* parent = nullptr);

    void PrepareScreen() override;
    void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift) override;

    // Fills the page from TicketResult; the caller shows the page.
    void ShowResults();
    void ClearResults();
    void ShowTotals(uint8_t right, uint8_t wrong);
    void ShowTime(int32_t seconds);
    void LayoutResultRows();
    void FlashRetryPress() { retryButton_.FlashPress(); }
    void FlashRetryRelease() { retryButton_.FlashRelease(); }

    // The retry panel is open when its list is.
    bool RetryPanelOpen() const;

    // Page and controls, in drawing order from bottom to top. Row n of the
    // table is index n - 1 of the arrays.
    TTabSheet* TabSheet_Finish = Page();
    TImage* ImgFinish_Main = new TImage(TabSheet_Finish, QStringLiteral("ImgFinish_Main"));
    std::array<QLabel*, RowCount> L_TaskNo = RowLabels(TabSheet_Finish, QStringLiteral("L_TaskNo_"));
    std::array<QLabel*, RowCount> L_CursAnswer = RowLabels(TabSheet_Finish, QStringLiteral("L_CursAnswer_"));
    std::array<QLabel*, RowCount> L_RightAnswer = RowLabels(TabSheet_Finish, QStringLiteral("L_RightAnswer_"));
    std::array<TImage*, RowCount> Res_Img = RowImages(TabSheet_Finish, QStringLiteral("Res_Img_"));
    TImage* ResImgYes = new TImage(TabSheet_Finish, QStringLiteral("ResImgYes"));
    QLabel* L_TotalYes = new QLabel(TabSheet_Finish);
    QLabel* L_TotalNo = new QLabel(TabSheet_Finish);
    TImage* ResImgNo = new TImage(TabSheet_Finish, QStringLiteral("ResImgNo"));
    TRxLabel* RxLabel_Time = new TRxLabel(TabSheet_Finish, QStringLiteral("RxLabel_Time"));
    TImageMouse* ImageMouse_ButtonRetry = new TImageMouse(TabSheet_Finish, QStringLiteral("ImageMouse_ButtonRetry"));
    TImage* Img_MenuRetry = new TImage(TabSheet_Finish, QStringLiteral("Img_MenuRetry"));
    TSkinMenu* SkinMenu_Retry = new TSkinMenu(TabSheet_Finish, QStringLiteral("SkinMenu_Retry"));

    // Runs before the menu is shown again: the open signal.
    std::function<void()> OnReturnToMenu;

private:
    // One control a row, named prefix followed by the row number.
    static std::array<QLabel*, RowCount> RowLabels(QWidget* page, const QString& prefix);
    static std::array<TImage*, RowCount> RowImages(QWidget* page, const QString& prefix);

    void SetRetryPanelOpen(bool open);
    void TabSheet_FinishShow();
    void SkinMenu_RetryDblClick();

    bool KeyReady = true;
    bool KeyFromMouse = false;
    TFileButtonFaces retryFaces_;
    TPictureButton retryButton_;
};
