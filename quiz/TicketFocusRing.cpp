/*
 * Moves the keyboard focus over the ticket page in two ways. walk sorts the keys: Tab goes to
 * move, which steps through tabStops and draws the ring, while arrows after an answer go to
 * browseAnswered, which moves the focus without a ring. chosen_ remembers only what Tab reached,
 * and take hands it out once and forgets it.
 */
#include "quiz/TicketFocusRing.h"

#include "quiz/TicketPage.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace dorvela {

TicketFocusRing::TicketFocusRing(TicketPage& ui)
    : ui_(ui)
{
}

bool TicketFocusRing::walk(QKeyCombination key, bool answerShown, double scale)
{
    // Shift is the one modifier allowed, so Ctrl+Tab is left to others and hides the ring below.
    if (key.key() == Qt::Key_Tab && !(key.keyboardModifiers() & ~Qt::ShiftModifier)) {
        move(key.keyboardModifiers() & Qt::ShiftModifier ? -1 : 1, scale);
        return true;
    }
    // Shift pressed alone keeps the ring, or it would vanish at the start of each Shift+Tab.
    if (key.key() != Qt::Key_Shift)
        hide();
    if (answerShown && !key.keyboardModifiers()
        && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Left
            || key.key() == Qt::Key_Right)) {
        browseAnswered(key.key() == Qt::Key_Up || key.key() == Qt::Key_Left ? -1 : 1);
        return true;
    }
    return false;
}

void TicketFocusRing::browseAnswered(int step)
{
    QList<QWidget*> stops;
    const bool pictureVariants = !ui_.variantsPicture->isHidden();
    for (int n = 1; n <= 5; ++n) {
        QWidget* v = pictureVariants ? static_cast<QWidget*>(ui_.variantZones[size_t(n - 1)])
                                     : ui_.variantLabels[size_t(n - 1)];
        if (!v->isHidden())
            stops << v;
    }
    // Never hidden from this list, so the list has at least one entry and the remainder below
    // never divides by zero.
    stops << ui_.skipPicture;
    qsizetype at = stops.indexOf(QApplication::focusWidget());
    // Adding the size keeps the sum from going negative: from stop 0 of 6, a step of -1 gives (0 -
    // 1 + 6) % 6 = 5. If the focus is elsewhere, the walk enters at the near end.
    at = at < 0 ? (step > 0 ? 0 : stops.size() - 1) : (at + step + stops.size()) % stops.size();
    stops.at(at)->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> TicketFocusRing::tabStops() const
{
    QList<QWidget*> stops;
    for (PictureView* button : ui_.questionButtons)
        stops << button;
    if (ui_.speakPicture)
        stops << ui_.speakPicture;
    const bool pictureVariants = !ui_.variantsPicture->isHidden();
    for (int n = 1; n <= 5; ++n) {
        QWidget* v = pictureVariants ? static_cast<QWidget*>(ui_.variantZones[size_t(n - 1)])
                                     : ui_.variantLabels[size_t(n - 1)];
        stops << v;
    }
    stops << ui_.applyPicture << ui_.skipPicture;
    stops.removeIf([](const QWidget* w) { return w->isHidden() || !w->isEnabled(); });
    return stops;
}

void TicketFocusRing::move(int step, double scale)
{
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return;
    // If the control chosen before has since been hidden or disabled, it is not in the list and
    // the walk starts anew from an end.
    qsizetype at = stops.indexOf(chosen_ ? chosen_.data() : QApplication::focusWidget());
    at = at < 0 ? (step > 0 ? 0 : stops.size() - 1) : (at + step + stops.size()) % stops.size();
    chosen_ = stops.at(at);
    chosen_->setFocus(Qt::TabFocusReason);
    // Scale 2 gives 14 pixels; scale 0.5 would give 4 and is raised to 6.
    const int margin = std::max(6, int(std::lround(7 * scale)));
    ui_.focusRing->setGeometry(chosen_->geometry().adjusted(-margin, -margin, margin, margin));
    ui_.focusRing->show();
    ui_.focusRing->raise();
}

void TicketFocusRing::hide()
{
    chosen_ = nullptr;
    ui_.focusRing->hide();
}

TicketFocusRing::Chosen TicketFocusRing::take()
{
    // Read before hide, which clears chosen_.
    QWidget* chosen = chosen_;
    hide();
    if (!chosen || chosen->isHidden() || !chosen->isEnabled() || chosen != QApplication::focusWidget())
        return {};
    for (int n = 1; n <= 10; ++n) {
        if (chosen == ui_.questionButtons[size_t(n - 1)])
            return {Control::QuestionButton, n};
    }
    for (int n = 1; n <= 5; ++n) {
        if (chosen == ui_.variantLabels[size_t(n - 1)])
            return {Control::TextVariant, n};
        if (chosen == ui_.variantZones[size_t(n - 1)])
            return {Control::PictureVariant, n};
    }
    if (chosen == ui_.speakPicture)
        return {Control::Speak, 0};
    if (chosen == ui_.applyPicture)
        return {Control::Apply, 0};
    if (chosen == ui_.skipPicture)
        return {Control::Skip, 0};
    return {};
}

} // namespace dorvela
