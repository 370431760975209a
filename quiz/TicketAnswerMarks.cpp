/*
 * Draws the outcome of an answered task onto controls that belong to the page. mark() takes the
 * right and the chosen variant from the result and hands each to markVariant(), which either loads
 * a picture into a zone or colours a line and places its tick or cross. The routes are separate:
 * they go through loadRoute() into two controls laid over the question picture, and hideRoutes()
 * takes them away, not clear().
 */
#include "quiz/TicketAnswerMarks.h"

#include "quiz/AnswerMark.h"
#include "quiz/TicketPage.h"
#include "quiz/TicketPageLayout.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketState.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/ScreenPictures.h"

#include <QLabel>

#include <utility>

namespace dorvela {

TicketAnswerMarks::TicketAnswerMarks(TicketPage& ui, PictureLoader loadPicture)
    : ui_(ui)
    , loadPicture_(std::move(loadPicture))
{
}

void TicketAnswerMarks::mark(const TicketState& state, const ScreenPictures& pictures, const ScreenLayout& layout)
{
    const int task = state.currentTask();
    if (task < 1 || task > 10)
        return;
    const TaskAnswer& entry = state.result().task(task);
    markVariant(entry.right, true, pictures, layout);
    if (entry.chosen != entry.right)
        markVariant(entry.chosen, false, pictures, layout);
}

void TicketAnswerMarks::markVariant(int v, bool right, const ScreenPictures& pictures, const ScreenLayout& layout)
{
    if (v < 1 || v > 5)
        return;
    // isHidden() tells whether the picture itself was hidden, so the choice also holds while the
    // page around it is not on screen yet.
    const bool pictureVariants = !ui_.variantsPicture->isHidden();
    QWidget* variant = pictureVariants ? static_cast<QWidget*>(ui_.variantZones[size_t(v - 1)])
                                       : ui_.variantLabels[size_t(v - 1)];
    // A screen reader hears which marked variant is the right one.
    variant->setAccessibleDescription(right ? tr("верный ответ") : tr("неверный ответ"));
    if (pictureVariants) {
        pictures.load(*ui_.variantZones[size_t(v - 1)],
                      right ? QStringLiteral("VarRight.BPF") : QStringLiteral("VarNoRight.BPF"),
                      PictureFailure::ReportAndClose);
        return;
    }
    const TicketPageLayout pageLayout(layout);
    pageLayout.setLabelColour(ui_.variantLabels[size_t(v - 1)],
                              right ? TicketScreen::RightTextColour : TicketScreen::WrongColour, true);
    AnswerMark* mark = ui_.variantMarks[size_t(v - 1)];
    mark->setKind(right ? AnswerMark::Kind::Right : AnswerMark::Kind::Wrong);
    mark->setAccessibleName(right ? tr("Галочка: верный ответ") : tr("Крестик: неверный ответ"));
    pageLayout.placeMark(ui_, v);
    mark->show();
}

// Leaves the zones alone and does not reset the colours set on the lines.
void TicketAnswerMarks::hide()
{
    for (AnswerMark* mark : ui_.variantMarks)
        mark->hide();
    for (QLabel* label : ui_.variantLabels)
        label->setAccessibleDescription(QString());
}

void TicketAnswerMarks::clear()
{
    hide();
    for (ClickablePicture* zone : ui_.variantZones) {
        zone->clearPicture();
        zone->setAccessibleDescription(QString());
    }
}

// A route is an arrow or two on a clear canvas of the question picture's
// size; its control holds only the part that is drawn. A file that does not
// load leaves the control as it was.
bool TicketAnswerMarks::loadRoute(PictureView& route, const QString& name)
{
    // The control may still have the smaller frame of an earlier route, so it goes back to the
    // picture's corner before loading; the saved frame undoes that move on failure.
    const QRect shown = route.geometry();
    route.move(ui_.questionPicture->pos());
    if (!loadPicture_(route, name)) {
        route.setGeometry(shown);
        return false;
    }
    route.dropClearEdges();
    return true;
}

void TicketAnswerMarks::showChosenRoute(const QString& name)
{
    loadRoute(*ui_.routePicture, name);
    ui_.routePicture->show();
}

void TicketAnswerMarks::showRightRoute(const QString& name)
{
    // Recoloured only after a fresh load: on failure the control still holds its earlier image,
    // which has been through rightRouteImage() already.
    if (loadRoute(*ui_.rightRoutePicture, name))
        ui_.rightRoutePicture->setImage(rightRouteImage(ui_.rightRoutePicture->image()));
    ui_.rightRoutePicture->show();
}

void TicketAnswerMarks::hideRoutes()
{
    ui_.routePicture->hide();
    // Emptied as well as hidden, because the show functions show the control even when loading
    // fails, and an old route would come back.
    ui_.routePicture->clearPicture();
    ui_.rightRoutePicture->hide();
    ui_.rightRoutePicture->clearPicture();
}

} // namespace dorvela
