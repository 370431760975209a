#pragma once

#include "quiz/Ticket.h"
#include "quiz/TicketResult.h"
#include "toolkit/ScreenHost.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace dorvela {

class TicketScreen;
class TicketState;

// The quiz's own ticket screen drawn for a ticket that does not run: the
// teacher's preview of a task and the checks of what the screen really
// shows. Its pictures come from the application folder given and from the
// ticket's own pictures; nothing is played, recorded or reported in a
// window (reports are kept in errors()).
class TicketPreview : public ScreenHost {
public:
    explicit TicketPreview(const QString& appFolder);
    ~TicketPreview() override;
    TicketPreview(const TicketPreview&) = delete;
    TicketPreview& operator=(const TicketPreview&) = delete;

    // Lays the screen out for a monitor of this size; false below 800x600.
    bool layOut(const QSize& monitor);
    // Shows task n (1 to 10) of ticket, as a question or, with answer 1 to
    // 5, as the feedback after that answer.
    void show(const Ticket& ticket, int n, int answer = 0);
    // The screen as the child sees it, at the monitor's size.
    QImage image() const;

    TicketScreen& screen() { return *screen_; }
    QWidget* page() const;
    // The picture reports of the last show, in order.
    const QStringList& errors() const { return errors_; }

    void showError(const QString& message, bool) override { errors_ << message; }
    void showPage(QWidget*) override {}
    QWidget* screenPage(ScreenId) const override { return nullptr; }
    void closeMainWindow() override {}
    void centreCursor() override {}
    const ScreenLayout& layout() const override { return layout_; }
    QString appFolder() const override { return appFolder_; }

private:
    QString appFolder_;
    ScreenLayout layout_;
    Ticket ticket_;
    TicketResult result_;
    QStringList errors_;
    std::unique_ptr<TicketScreen> screen_;
    std::unique_ptr<TicketState> state_;
};

// A text of a task that the quiz would not show whole.
struct CutText {
    int task = 0;    // 1 to 10
    QString column;  // its column: QText, VarText_1 .. VarText_5, Explanation
    QSize monitor;   // the smallest monitor of the tier where it is cut
    QString shown;   // what the screen shows of it there

    bool operator==(const CutText&) const = default;
};

// The texts of the first ten tasks that the ticket screen cuts short on the
// monitor of some layout tier, each once (at the first such tier): a
// question that runs out of its lines, a text variant that runs past the
// screen's design area, an explanation that the plate ends in "…" after a
// right or after a wrong answer.
QList<CutText> textsCutShort(TicketPreview& preview, const Ticket& ticket);
// The same on previews each laid out already (smallest tier first), for
// task task only when it is not 0: for checking as a teacher types.
QList<CutText> textsCutShortOn(const QList<TicketPreview*>& laidOut, const Ticket& ticket, int task = 0);

} // namespace dorvela
