#pragma once

#include "toolkit/PicturePrefetch.h"
#include "toolkit/PictureStrip.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <array>

class QLabel;
class QWidget;

namespace dorvela {

class AnswerMark;
class ClickablePicture;
class ExplanationPlate;
class PictureView;
class ScreenPictures;
struct ScreenLayout;
class TicketState;
class TiledPicture;
class YesNoPanel;

// The widgets of the ticket page and the picture strips they show, made on
// the page from the bottom up (a later sibling lies above an earlier one),
// each with its object name and, where a screen reader meets it, its role
// and name. The ticket screen owns one privately; TicketPageLayout places
// its widgets for the monitor's tier.
class TicketPage {
    Q_DECLARE_TR_FUNCTIONS(TicketPage)

public:
    explicit TicketPage(QWidget* page);

    // Adds the speaker button beside the question; a page that reads aloud
    // has one, made once.
    ClickablePicture* addSpeakButton();

    // The picture files loadFixedPictures reads, in its order, for reading
    // ahead.
    static QList<PrefetchFile> pictureFiles();
    // The page's own pictures and fonts for the tier; a picture that does
    // not load is reported and ends the program.
    void loadFixedPictures(const ScreenPictures& pictures, const ScreenLayout& layout);
    // The clock shows text ("mm:ss" or "--:--") in its digits.
    void drawClock(const QString& text);

    // What a screen reader is told of the page as the ticket stands: the
    // names and states of the question buttons and the variants, and where
    // the keyboard focus is.
    void describe(const TicketState& state);
    // Where the child is ("Задание 4 из 10, пропущенное"), and that with
    // the question and what its picture shows, as a screen reader is told
    // it when the task changes under a focus that stays.
    static QString heading(const TicketState& state);
    static QString spokenTask(const TicketState& state);
    // What a ticket's preview measures: whether the question has more lines
    // than its label holds, where the text of variant v ends.
    bool questionCutShort() const;
    int variantTextRight(int v) const;

    QWidget* page;
    QWidget* topPanel;
    QWidget* bottomPanel;
    TiledPicture* backgroundTile;
    PictureView* taskTextPicture;
    std::array<PictureView*, 10> questionButtons{};
    PictureView* clockPicture;
    PictureView* questionPicture;
    PictureView* routePicture;
    PictureView* rightRoutePicture; // the right route, over the chosen one
    PictureView* questionFrame;
    QLabel* questionLabel;
    PictureView* variantFrame;
    PictureView* variantsPicture;
    std::array<QLabel*, 5> variantLabels{};
    ClickablePicture* variantCursor;
    ClickablePicture* applyPicture;
    ClickablePicture* skipPicture;
    PictureView* tipPicture;
    std::array<ClickablePicture*, 5> variantZones{};
    // The tick or cross beside a marked text variant.
    std::array<AnswerMark*, 5> variantMarks{};
    // The task's explanation with the feedback of an answer.
    ExplanationPlate* explanationPlate;
    ClickablePicture* speakPicture = nullptr; // only when reading aloud
    // "Закончить билет?": Escape on a task asks it while a screen reader runs.
    YesNoPanel* leavePanel;
    // The frame drawn round the control Tab has reached.
    QWidget* focusRing;
    // How much larger than the design the texts are drawn (LargeText: 1.5).
    double textScale = 1.0;

    PictureStrip speakStrip;
    PictureStrip questionButtonStrip;
    PictureStrip clockStrip;
    PictureStrip cursorStrip;
    PictureStrip variantFrameStrip;
    PictureStrip applyStrip;
    PictureStrip skipStrip;

    // The cells of the variant cursor's and the variant frame's strips.
    static constexpr int CursorCells = 14;
    static constexpr int FrameCells = 6;
    // The hint shown when a variant is chosen, as a screen reader names it.
    static QString hintText();
    // The colour the cursor and frame strips leave where nothing is drawn.
    static constexpr uint32_t AnimationKey = 0xFF00FF;
};

} // namespace dorvela
