#pragma once

#include <QKeyCombination>
#include <QList>
#include <QPointer>

class QWidget;

namespace dorvela {

class TicketPage;

// The keyboard's walk over the ticket page. Tab and Shift+Tab take the
// focus and its ring (TicketPage::focusRing) to the next (or the last)
// control a mouse can use: the question buttons, the speaker button, the
// variants, Apply and Skip; Enter or Space then uses it. After an answer the
// arrows take the focus from variant to variant and to the continue button.
// The ticket screen owns it and does what the chosen control's click does.
class TicketFocusRing {
public:
    explicit TicketFocusRing(TicketPage& ui);

    // What Tab has reached, for Enter or Space to use.
    enum class Control { None, QuestionButton, TextVariant, PictureVariant, Speak, Apply, Skip };
    struct Chosen {
        Control control = Control::None;
        int n = 0; // the question button's or the variant's number
    };

    // The focus and the ring a step on; the ring keeps a margin of the
    // page's scale around the control.
    void move(int step, double scale);
    void hide();
    // The control Tab reached, if it still has the focus and may be used;
    // the ring goes either way.
    Chosen take();
    // The keys of the walk: Tab and Shift+Tab move the ring, any other key
    // but Shift hides it, and after an answer the arrows take the focus.
    // Whether the key was the walk's.
    bool walk(QKeyCombination key, bool answerShown, double scale);

private:
    // The arrows after an answer: the focus a step on over the variants
    // shown and the continue button, each telling its verdict.
    void browseAnswered(int step);
    QList<QWidget*> tabStops() const;

    TicketPage& ui_;
    QPointer<QWidget> chosen_;
};

} // namespace dorvela
