#pragma once

#include <QList>

#include <optional>

class QColor;
class QLabel;
class QString;

namespace dorvela {

struct ScreenLayout;
class TicketPage;

// Where the widgets of the ticket page stand on the monitor's tier: the
// places prepareScreen gives them once their pictures are loaded, and the
// places that follow the task (the cursor and frame on a variant, the mark
// beside a text variant, the explanation of an answer).
class TicketPageLayout {
public:
    explicit TicketPageLayout(const ScreenLayout& layout);

    // Every widget in its place for the tier, sized by the pictures and
    // fonts it shows.
    void place(TicketPage& page) const;
    // The cursor level with text variant v, the frame over picture variant v.
    void placeCursorAt(TicketPage& page, int v) const;
    // The texts of the task on view laid out again for LargeText.
    void flowLargeText(TicketPage& page) const;
    void placeFrameAt(TicketPage& page, int v) const;
    // Variant v's mark just right of its line, level with its middle.
    void placeMark(TicketPage& page, int v) const;
    // The explanation shown below or beside the variants, clear of the
    // message and the continue button (see the definition for the order).
    void showExplanation(TicketPage& page, const QString& text) const;
    // A line's text colour; a marked line sits on a white plate a little
    // larger than its text, the text itself where it was.
    void setLabelColour(QLabel* label, const QColor& colour, bool plate = false) const;

private:
    // The lines an explanation takes at most in most places.
    static constexpr int kExplanationLines = 3;
    struct ExplanationPlace;

    int scaled(double designValue) const;
    // The lowest edge of what the current task shows below its question.
    static int variantsBottom(const TicketPage& page);
    int flowTextVariants(TicketPage& page, int questionWidth, bool close) const;
    QList<ExplanationPlace> explanationPlaces(const TicketPage& page, int top,
                                              std::optional<ExplanationPlace>& beside) const;
    std::optional<ExplanationPlace> largeTextPlace(const TicketPage& page, const QString& text) const;

    const ScreenLayout& layout_;
};

} // namespace dorvela
