#pragma once

#include "quiz/ReadAloudText.h"
#include "toolkit/ScreenForm.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class TFileButtonFaces;
class TImage;
class TImageMouse;
class TPictureButton;
class TRxLabel;

namespace dorvela {
class YesNoList;
class YesNoPanel;
} // namespace dorvela
class TSpeaker;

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
    ~TFormFinish() override;

    // Reading aloud: unless the mode is Off, the read-aloud key reads the
    // totals and the time; any other key silences it.
    void SetReadAloud(TReadAloud mode, TSpeaker* speaker);

    void PrepareScreen() override;
    // The picture files PrepareScreen loads, in its order, for reading ahead.
    static QList<TPrefetchFile> PictureFiles();
    bool handleKey(Key key) override;
    QString viewName() const override { return QStringLiteral("results"); }

    // Fills the page from TicketResult; the caller shows the page.
    void ShowResults();
    void ClearResults();
    void ShowTotals(uint8_t right, uint8_t wrong);
    void ShowTime(int32_t seconds);
    void LayoutResultRows();
    // A flash of the retry button is under way: keys and clicks wait for its end.
    bool Flashing() const;

    // The retry panel is open when its list is.
    bool RetryPanelOpen() const;

    // Page and controls, in drawing order from bottom to top. Row n of the
    // table is index n - 1 of the arrays.
    QWidget* TabSheet_Finish;
    TImage* ImgFinish_Main;
    std::array<QLabel*, RowCount> L_TaskNo{};
    std::array<QLabel*, RowCount> L_CursAnswer{};
    std::array<QLabel*, RowCount> L_RightAnswer{};
    std::array<TImage*, RowCount> Res_Img{};
    TImage* ResImgYes;
    QLabel* L_TotalYes;
    QLabel* L_TotalNo;
    TImage* ResImgNo;
    TRxLabel* RxLabel_Time;
    TImageMouse* ImageMouse_ButtonRetry;
    TImage* Img_MenuRetry;
    dorvela::YesNoList* List_Retry;

    // Runs before the menu is shown again: the open signal.
    std::function<void()> OnReturnToMenu;

protected:
    void pageShown() override;

private:
    // What a key that passed the screen's checks does; flash: Enter and
    // Escape flash the retry button while it is on view.
    void Command(Key key, bool flash);
    TReadAloud readAloud_ = TReadAloud::Off;
    TSpeaker* speaker_ = nullptr;
    std::unique_ptr<TFileButtonFaces> retryFaces_;
    std::unique_ptr<TPictureButton> retryButton_;
    dorvela::YesNoPanel* retryPanel_;
};
