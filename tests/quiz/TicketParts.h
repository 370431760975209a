/*
 * Gathers pointers to the widgets and timers of a ticket screen, so that a test can read their
 * state and click them. The constructor looks up each one by its object name: the widgets under
 * the screen's page, the timers under the screen itself. The pointers are not owned and hold just
 * as long as the screen keeps those objects, so an instance must not be used after the screen has
 * built its parts anew. The names are the link to the screen's code: one renamed there must be
 * renamed here.
 */
#pragma once

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/TicketScreen.h"
#include "support/Controls.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureStrip.h"
#include "toolkit/PictureView.h"
#include "toolkit/TiledPicture.h"

#include <QLabel>
#include <QTimer>

#include <array>

namespace dorvela {

// The parts of the ticket page a test looks at, found as they are now by
// their object names (part<T>), the timers of the screen by theirs. The
// screen keeps its widgets to itself; a test makes one of these where it
// needs them, after prepareScreen.
struct TicketParts {
    // Members are initialised in the order they are declared, not in the order of this list, so
    // ticketPage has to stay the first member: the other widgets are searched for under it.
    explicit TicketParts(const TicketScreen& screen)
        : ticketPage(screen.page())
        , bottomPanel(part(ticketPage, QStringLiteral("bottomPanel")))
        , backgroundTile(part<TiledPicture>(ticketPage, QStringLiteral("backgroundTile")))
        , taskTextPicture(part<PictureView>(ticketPage, QStringLiteral("taskTextPicture")))
        , clockPicture(part<PictureView>(ticketPage, QStringLiteral("clockPicture")))
        , questionPicture(part<PictureView>(ticketPage, QStringLiteral("questionPicture")))
        , routePicture(part<PictureView>(ticketPage, QStringLiteral("routePicture")))
        , rightRoutePicture(part<PictureView>(ticketPage, QStringLiteral("rightRoutePicture")))
        , questionLabel(part<QLabel>(ticketPage, QStringLiteral("questionLabel")))
        , variantFrame(part<PictureView>(ticketPage, QStringLiteral("variantFrame")))
        , variantsPicture(part<PictureView>(ticketPage, QStringLiteral("variantsPicture")))
        , variantCursor(part<ClickablePicture>(ticketPage, QStringLiteral("variantCursor")))
        , applyPicture(part<ClickablePicture>(ticketPage, QStringLiteral("applyPicture")))
        , skipPicture(part<ClickablePicture>(ticketPage, QStringLiteral("skipPicture")))
        , tipPicture(part<PictureView>(ticketPage, QStringLiteral("tipPicture")))
        , explanationPlate(part<ExplanationPlate>(ticketPage, QStringLiteral("explanationPlate")))
        , speakPicture(part<ClickablePicture>(ticketPage, QStringLiteral("speakPicture")))
        , cursorTimer(screen.findChild<QTimer*>(QStringLiteral("cursorAnimation")))
        , variantFrameTimer(screen.findChild<QTimer*>(QStringLiteral("variantFrameAnimation")))
        , timeLimitTimer(screen.findChild<QTimer*>(QStringLiteral("timeLimitTimer")))
    {
        // Object names count from 1 and the arrays from 0: questionButton10 lands in
        // questionButtons[9].
        for (int n = 1; n <= 10; ++n)
            questionButtons[size_t(n - 1)] = part<PictureView>(ticketPage, QStringLiteral("questionButton%1").arg(n));
        // Each answer variant has a text, a click zone and a mark under one number; variantZone3,
        // for example, goes to variantZones[2].
        for (int n = 1; n <= 5; ++n) {
            variantLabels[size_t(n - 1)] = part<QLabel>(ticketPage, QStringLiteral("variantLabel%1").arg(n));
            variantZones[size_t(n - 1)] = part<ClickablePicture>(ticketPage, QStringLiteral("variantZone%1").arg(n));
            variantMarks[size_t(n - 1)] = part<AnswerMark>(ticketPage, QStringLiteral("variantMark%1").arg(n));
        }
    }

    QWidget* ticketPage;
    QWidget* bottomPanel;
    TiledPicture* backgroundTile; // the header's band
    PictureView* taskTextPicture;
    PictureView* clockPicture;
    PictureView* questionPicture;
    PictureView* routePicture;
    PictureView* rightRoutePicture;
    QLabel* questionLabel;
    PictureView* variantFrame;
    PictureView* variantsPicture;
    ClickablePicture* variantCursor;
    ClickablePicture* applyPicture;
    ClickablePicture* skipPicture;
    PictureView* tipPicture;
    ExplanationPlate* explanationPlate;
    ClickablePicture* speakPicture;
    std::array<PictureView*, 10> questionButtons{};
    std::array<QLabel*, 5> variantLabels{};
    std::array<ClickablePicture*, 5> variantZones{};
    std::array<AnswerMark*, 5> variantMarks{};
    // Null when the screen has no timer of that name, as findChild() returns.
    QTimer* cursorTimer;
    QTimer* variantFrameTimer;
    QTimer* timeLimitTimer;
};

} // namespace dorvela
