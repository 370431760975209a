/*
 * Runs the quiz's real ticket screen and ticket state for a ticket nobody plays, to take a picture
 * of a task or to find texts that do not fit. layOut has to succeed first, since it fills the
 * layout and prepares the page; show then drives the state to a task and perhaps an answer, and
 * image grabs the page. The cut-text checks share cutOn, which shows task after task through the
 * same calls and asks the screen what it could not place.
 */
#include "quiz/TicketPreview.h"

#include "quiz/ExplanationPlate.h"
#include "quiz/TicketScreen.h"
#include "quiz/TicketState.h"

#include <QLabel>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace dorvela {

// The screen and the state refer to each other, so the state is built on the finished screen and
// then handed back to it.
TicketPreview::TicketPreview(const QString& appFolder)
    : appFolder_(appFolder)
    , screen_(std::make_unique<TicketScreen>(*this))
    , state_(std::make_unique<TicketState>(*screen_, ticket_, result_, TicketHooks{}))
{
    screen_->setTicketState(state_.get());
}

TicketPreview::~TicketPreview()
{
    // Members are destroyed in reverse order, state_ before screen_, so the screen must let go of
    // the state first.
    screen_->setTicketState(nullptr);
}

bool TicketPreview::layOut(const QSize& monitor)
{
    if (!detectScreenLayout({{QRect(QPoint(0, 0), monitor), true}}, layout_))
        return false;
    // Emptied before prepareScreen, so that a report made while preparing stays readable until the
    // next show.
    errors_.clear();
    page()->resize(monitor);
    screen_->prepareScreen();
    return true;
}

void TicketPreview::show(const Ticket& ticket, int n, int answer)
{
    errors_.clear();
    ticket_ = ticket;
    state_->startTicket();
    // Comes after startTicket, so that no time limit runs on while a preview stands still.
    screen_->stopTimeLimitTimer();
    state_->showTask(n);
    // Any other answer, the default 0 included, leaves the task shown as a question.
    if (answer >= 1 && answer <= 5) {
        state_->selectVariant(answer);
        state_->applyAnswer();
    }
}

QWidget* TicketPreview::page() const
{
    return screen_->page();
}

QImage TicketPreview::image() const
{
    return page()->grab().toImage();
}

namespace {

// The text without blanks: the plate may break a line after a hyphen.
QString withoutBlanks(const QString& text)
{
    QString s = text;
    // simplified turns tabs and line breaks into spaces, which the last remove takes out: "a b", a
    // line break and "c" become "abc".
    s.remove(QLatin1Char(' '));
    return s.simplified().remove(QLatin1Char(' '));
}

// The texts preview, laid out for a tier, cuts short; only task onlyTask
// when it is not 0.
void cutOn(TicketPreview& preview, const Ticket& ticket, int onlyTask,
           const std::function<void(int, const QString&, const QString&)>& note)
{
    TicketScreen& screen = preview.screen();
    // Only the texts are judged: the task's pictures are left unread.
    screen.setTaskPicturesShown(false);
    // Runs on every way out, so a later show on this preview draws its pictures again.
    const auto shownAgain = qScopeGuard([&screen] { screen.setTaskPicturesShown(true); });
    const ScreenLayout& l = preview.layout();
    const int designRight = l.designX() + l.designWidth;
    for (int n = 1; n <= std::min<int>(Ticket::TaskCount, int(ticket.tasks.size())); ++n) {
        if (onlyTask != 0 && n != onlyTask)
            continue;
        const Task& task = ticket.task(n);
        preview.show(ticket, n);
        if (screen.questionCutShort())
            note(n, columnName(TaskField::Question), task.question);
        // With picture variants the variant fields hold picture names, which have no text width to
        // judge.
        if (!task.hasPictureVariants()) {
            for (int v = 1; v <= 5; ++v) {
                if (!task.variant(v).isEmpty() && screen.variantTextRight(v) > designRight)
                    note(n, columnName(variantField(v)), task.variant(v));
            }
        }
        if (task.explanation.isEmpty())
            continue;
        const int right = int(uint8_t(task.rightAnswer));
        // Both kinds of feedback are checked: a right answer of 3 is shown with 3 and then 1, a
        // right answer of 1 with 1 and then 2.
        for (const int answer : {right, right == 1 ? 2 : 1}) {
            preview.show(ticket, n, answer);
            const QString shown = screen.explanationLines().join(QLatin1Char(' '));
            if (withoutBlanks(shown) != withoutBlanks(task.explanation))
                note(n, columnName(TaskField::Explanation), shown);
        }
    }
}

} // namespace

QList<CutText> textsCutShort(TicketPreview& preview, const Ticket& ticket)
{
    QList<CutText> cut;
    for (const LayoutTier& tier : layoutTiers()) {
        const QSize monitor(tier.width, tier.height);
        preview.layOut(monitor);
        // Only the first report of a task and column is kept, so monitor names the earliest tier
        // that cuts it. The preview is left in the layout of the last tier; call layOut and show
        // again before taking an image.
        cutOn(preview, ticket, 0, [&](int task, const QString& column, const QString& shown) {
            for (const CutText& c : std::as_const(cut)) {
                if (c.task == task && c.column == column)
                    return;
            }
            cut.append({task, column, monitor, shown});
        });
    }
    return cut;
}

// Lays nothing out itself: the order of laidOut decides which monitor is reported.
QList<CutText> textsCutShortOn(const QList<TicketPreview*>& laidOut, const Ticket& ticket, int task)
{
    QList<CutText> cut;
    for (TicketPreview* preview : laidOut) {
        const QSize monitor(preview->layout().monitorWidth, preview->layout().monitorHeight);
        cutOn(*preview, ticket, task, [&](int n, const QString& column, const QString& shown) {
            for (const CutText& c : std::as_const(cut)) {
                if (c.task == n && c.column == column)
                    return;
            }
            cut.append({n, column, monitor, shown});
        });
    }
    return cut;
}

} // namespace dorvela
