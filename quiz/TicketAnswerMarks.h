#pragma once

#include <QCoreApplication>

#include <functional>

namespace dorvela {

class PictureView;
class ScreenPictures;
struct ScreenLayout;
class TicketPage;
class TicketState;

// The marks of an answered task: the right variant and the chosen wrong one,
// a picture variant's zone in its picture, a text variant's line on a plate
// in its colour with a tick or a cross beside it (placed by
// TicketPageLayout), and the words a screen reader hears of each; and the
// routes over the question picture, the chosen way and the right one.
class TicketAnswerMarks {
    Q_DECLARE_TR_FUNCTIONS(TicketAnswerMarks)
public:
    // The routes are read by loadPicture, as the screen reads the task's
    // pictures (false when it did not load).
    using PictureLoader = std::function<bool(PictureView&, const QString&)>;
    TicketAnswerMarks(TicketPage& ui, PictureLoader loadPicture);

    // The right and the chosen variant of the task on screen marked.
    void mark(const TicketState& state, const ScreenPictures& pictures, const ScreenLayout& layout);
    // The ticks and crosses hidden, the lines' words dropped.
    void hide();
    // All marks gone, the zones' pictures too.
    void clear();

    // The chosen way (or the man's) and the right route, in the right
    // colour; a route that does not load leaves its control as it was.
    void showChosenRoute(const QString& name);
    void showRightRoute(const QString& name);
    void hideRoutes();

private:
    // Variant v marked as the right or the wrong answer.
    void markVariant(int v, bool right, const ScreenPictures& pictures, const ScreenLayout& layout);

    bool loadRoute(PictureView& route, const QString& name);

    TicketPage& ui_;
    PictureLoader loadPicture_;
};

} // namespace dorvela
