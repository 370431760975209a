#pragma once

#include "quiz/ReadAloudText.h"
#include "quiz/TicketResult.h"
#include "toolkit/Screen.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace dorvela {

class FileButtonFaces;
class PictureView;
class ClickablePicture;
class PictureButton;
class ShadowLabel;

class YesNoList;
class YesNoPanel;
class Speaker;

// The results screen: the ten tasks of the ended ticket, each with its
// number, the right and the chosen variant and a tick or a cross, the totals
// and the time spent. The retry button opens a yes/no panel whose "Да" goes
// back to the menu. The screen keeps no ticket data: showResults reads
// TicketResult when the ticket ends.
class ResultsScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int RowCount = 10;

    // result is the outcome of the ticket that the screen shows; it outlives
    // the screen.
    ResultsScreen(ScreenHost& host, const TicketResult& result, QObject* parent = nullptr);
    ~ResultsScreen() override;

    // Reading aloud: unless the mode is Off, the read-aloud key reads the
    // totals and the time; any other key silences it.
    void setReadAloud(ReadAloud mode, Speaker* speaker);

    void prepareScreen() override;
    // The picture files prepareScreen loads, in its order, for reading ahead.
    static QList<PrefetchFile> pictureFiles();
    QString viewName() const override { return QStringLiteral("results"); }

    // Fills the page from TicketResult; the caller shows the page.
    void showResults();
    void clearResults();
    void showTotals(uint8_t right, uint8_t wrong);
    void showTime(int32_t seconds);
    void layoutResultRows();
    // A flash of the retry button is under way: keys and clicks wait for its end.
    bool flashing() const override;

    // The retry panel is open when its list is.
    bool retryPanelOpen() const;

    // Runs before the menu is shown again: the open signal.
    std::function<void()> onReturnToMenu;

protected:
    void pageShown() override;

private:
    // What a key or click does to the retry question; flash: Enter and
    // Escape flash the retry button while it is on view.
    void command(QKeyCombination key, bool flash) override;
    // Unless reading aloud is off, the read-aloud key reads the totals and
    // the time; any other key silences the reading.
    void keyArrived(QKeyCombination key) override;
    // The rows, totals and time in words for a screen reader.
    void tellResults();
    // The keyboard focus: on the question while it is open, else on the
    // retry button.
    void placeFocus();
    // The ticket ended because the time ran out.
    bool timedOutResult() const;
    void browseRows(int step);
    // Controls, in drawing order from bottom to top. Row n of the table is
    // index n - 1 of the arrays.
    PictureView* backgroundPicture_;
    std::array<QLabel*, RowCount> taskNumberLabels_{};
    std::array<QLabel*, RowCount> chosenAnswerLabels_{};
    std::array<QLabel*, RowCount> rightAnswerLabels_{};
    std::array<PictureView*, RowCount> rowMarks_{};
    PictureView* totalRightMark_;
    QLabel* totalRightLabel_;
    QLabel* totalWrongLabel_;
    PictureView* totalWrongMark_;
    ShadowLabel* timeLabel_;
    ClickablePicture* retryPicture_;
    PictureView* retryPanelPicture_;
    YesNoList* retryList_;
    const TicketResult& result_;
    ReadAloud readAloud_ = ReadAloud::Off;
    Speaker* speaker_ = nullptr;
    std::unique_ptr<FileButtonFaces> retryFaces_;
    std::unique_ptr<PictureButton> retryButton_;
    YesNoPanel* retryPanel_;
};

} // namespace dorvela
