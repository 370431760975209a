/*
 * Builds the widgets of the ticket page, loads their pictures and keeps what a screen reader is
 * told in step with the ticket. The constructor makes everything but the speaker button;
 * addSpeakButton, if wanted, has to come before loadFixedPictures, which gives the button its face
 * only if it exists. drawClock paints into the image that loadFixedPictures made. describe takes a
 * TicketState and sets names, selection and focus from it, reading from variantsPicture whether
 * the variants are lines of text or zones on a picture.
 */
#include "quiz/TicketPage.h"

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "quiz/ReadAloudText.h"
#include "quiz/TicketScreenRules.h"
#include "quiz/TicketState.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenPictures.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/TiledPicture.h"
#include "toolkit/YesNoPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace dorvela {

namespace {

// The page's own pictures: a failure is reported and ends the program.
constexpr PictureFailure kFixed = PictureFailure::ReportAndClose;

QWidget* newShape(QWidget* parent, const QString& name)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    // A plain child widget paints no background of its own; this fills it with its palette's
    // colour.
    shape->setAutoFillBackground(true);
    return shape;
}

QLabel* newLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Task text is shown as written: a "<" in a question is not taken for the start of markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

PictureView* newHiddenView(QWidget* parent, const QString& name)
{
    auto* view = new PictureView(parent, name);
    view->hide();
    return view;
}

// A thick yellow frame with a dark edge, seen on the blue, the green and
// the red of the page alike.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        // The ring covers the control it surrounds, so clicks have to pass through it to that
        // control. It must not take the focus either, since it only marks where the focus is.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A ring 200 pixels high gets a line of 5, one below 120 the least width of 3. The dark
        // line is drawn first and is 2 wider, so a pixel of it shows on both sides of the yellow
        // one. Drawing w inside the edge keeps the whole stroke within the widget.
        const qreal w = std::max(3.0, height() / 40.0);
        painter.setPen(QPen(QColor(20, 20, 20), w + 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(w, w, -w, -w), w * 2, w * 2);
        painter.setPen(QPen(QColor(255, 214, 0), w));
        painter.drawRoundedRect(QRectF(rect()).adjusted(w, w, -w, -w), w * 2, w * 2);
    }
};

void setStripKey(PictureStrip& strip, bool masked, uint32_t colour)
{
    strip.masked = masked;
    strip.maskColor = colour;
}

} // namespace

TicketPage::TicketPage(QWidget* parent)
    : page(parent)
{
    // Siblings made later lie above earlier ones, so the order of creation in this constructor is
    // also the stacking order: the panels and the background first, the pictures and controls over
    // them.
    topPanel = newShape(page, QStringLiteral("topPanel"));
    bottomPanel = newShape(page, QStringLiteral("bottomPanel"));
    backgroundTile = new TiledPicture(page, QStringLiteral("backgroundTile"));
    taskTextPicture = new PictureView(page, QStringLiteral("taskTextPicture"));
    for (int n = 1; n <= 10; ++n) {
        PictureView* button = new PictureView(page, QStringLiteral("questionButton%1").arg(n));
        setAccessible(button, QAccessible::Button, tr("Вопрос %1").arg(n));
        button->setCursor(Qt::PointingHandCursor);
        // Numbers shown to the child start at 1, array places at 0; the same shift is used for
        // labels, marks and zones.
        questionButtons[size_t(n - 1)] = button;
    }
    clockPicture = new PictureView(page, QStringLiteral("clockPicture"));
    questionPicture = new PictureView(page, QStringLiteral("questionPicture"));
    routePicture = newHiddenView(page, QStringLiteral("routePicture"));
    rightRoutePicture = newHiddenView(page, QStringLiteral("rightRoutePicture"));
    questionFrame = new PictureView(page, QStringLiteral("questionFrame"));
    questionLabel = newLabel(page, QStringLiteral("questionLabel"));
    variantFrame = newHiddenView(page, QStringLiteral("variantFrame"));
    variantsPicture = newHiddenView(page, QStringLiteral("variantsPicture"));
    for (int n = 1; n <= 5; ++n) {
        QLabel* label = newLabel(page, QStringLiteral("variantLabel%1").arg(n));
        setAccessible(label, QAccessible::RadioButton, tr("Вариант %1").arg(n), true);
        label->hide(); // a line without text is not there for a screen reader either
        label->setCursor(Qt::PointingHandCursor);
        variantLabels[size_t(n - 1)] = label;
    }
    for (int n = 1; n <= 5; ++n)
        variantMarks[size_t(n - 1)] = new AnswerMark(page, QStringLiteral("variantMark%1").arg(n));
    variantCursor = new ClickablePicture(page, QStringLiteral("variantCursor"));
    variantCursor->hide();
    tipPicture = newHiddenView(page, QStringLiteral("tipPicture"));
    applyPicture = new ClickablePicture(page, QStringLiteral("applyPicture"));
    skipPicture = new ClickablePicture(page, QStringLiteral("skipPicture"));
    // Made after variantsPicture, so the zones lie over it and get the clicks meant for its parts.
    for (int n = 1; n <= 5; ++n) {
        auto* zone = new ClickablePicture(page, QStringLiteral("variantZone%1").arg(n));
        setAccessible(zone, QAccessible::RadioButton, tr("Вариант %1 на картинке").arg(n));
        // A zone takes its size from outside instead of from a picture, and whatever it shows is
        // stretched to that size.
        zone->sizeToPicture = false;
        zone->scaledContents = true;
        zone->setCursor(Qt::PointingHandCursor);
        zone->hide();
        variantZones[size_t(n - 1)] = zone;
    }
    explanationPlate = new ExplanationPlate(page, QStringLiteral("explanationPlate"));
    leavePanel = new YesNoPanel(page, QStringLiteral("leavePanel"), QStringLiteral("leaveList"), tr("Закончить билет?"));
    // Made after the other widgets, so it starts above them; TicketLeaveQuestion::ask later raises
    // the leave panel over the task.
    focusRing = new FocusRing(page);
    setAccessible(questionLabel, QAccessible::StaticText, tr("Задание"));
    questionLabel->setFocusPolicy(Qt::ClickFocus); // the question holds the focus until a variant is chosen
    setAccessible(clockPicture, QAccessible::StaticText, tr("Осталось времени"));
    setAccessible(tipPicture, QAccessible::StaticText, hintText());
    setAccessible(explanationPlate, QAccessible::StaticText, QString());
    for (AnswerMark* mark : variantMarks)
        setAccessible(mark, QAccessible::Graphic, QString());
    setAccessible(applyPicture, QAccessible::Button, tr("Ответить"));
    setAccessible(skipPicture, QAccessible::Button, tr("Пропустить"));

    setStripKey(clockStrip, false, 0x000000);
    setStripKey(applyStrip, false, 0x000000);
    setStripKey(skipStrip, false, 0x000000);
    // The cursor and the frame stay on the lower half after an answer, when
    // it is green or red: their corners are keyed out, not painted blue.
    setStripKey(cursorStrip, true, AnimationKey);
    setStripKey(variantFrameStrip, true, AnimationKey);
    setStripKey(questionButtonStrip, true, 0xFFFFFF);
}

QString TicketPage::hintText()
{
    return tr("Ответ выбран. Нажми «Ответить» или Enter");
}

ClickablePicture* TicketPage::addSpeakButton()
{
    // A second call gives back the same button. Until the first one speakPicture is null, and
    // other code tests for that, as loadFixedPictures and TicketFocusRing do.
    if (speakPicture)
        return speakPicture;
    speakPicture = new ClickablePicture(page, QStringLiteral("speakPicture"));
    // The button stays on the lower half when it turns green or red: its
    // corners are keyed out.
    setStripKey(speakStrip, true, AnimationKey);
    setAccessible(speakPicture, QAccessible::Button, tr("Прочитать вслух"));
    return speakPicture;
}

// These are names that loadFixedPictures loads, so a change there has to be made here as well.
// ImageControl marks those loaded straight into a view, Picture those that go into a strip or the
// background tile. BTNSPEAK.BPF, needed only with the speaker button, is not listed.
QList<PrefetchFile> TicketPage::pictureFiles()
{
    return {
        {QStringLiteral("BGRND.BPF"), PrefetchUse::Picture},
        {QStringLiteral("DUMMY.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("FRAME.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("TASK.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("QBD.BPF"), PrefetchUse::Picture},
        {QStringLiteral("DIGTM.BPF"), PrefetchUse::Picture},
        {QStringLiteral("ANICUR.BPF"), PrefetchUse::Picture},
        {QStringLiteral("ANIRECT.BPF"), PrefetchUse::Picture},
        {QStringLiteral("BTNAPPLY.BPF"), PrefetchUse::Picture},
        {QStringLiteral("BTNSKIP.BPF"), PrefetchUse::Picture},
        {QStringLiteral("HELP.BPF"), PrefetchUse::ImageControl},
        {QStringLiteral("PanelLeave.BPF"), PrefetchUse::ImageControl},
    };
}

void TicketPage::loadFixedPictures(const ScreenPictures& pictures, const ScreenLayout& layout)
{
    // The lambda hides the function of the same name, hence the qualified call inside it.
    const auto scaled = [&layout](double designValue) { return dorvela::scaled(designValue, scaleOf(layout)); };
    backgroundTile->setTileImage(true);
    pictures.load(backgroundTile->picture, QStringLiteral("BGRND.BPF"), kFixed);
    // The picture was loaded directly into the tile's member, so the tile has to be told that it
    // changed.
    backgroundTile->pictureChanged();
    pictures.load(*questionPicture, QStringLiteral("DUMMY.BPF"), kFixed);
    pictures.load(*questionFrame, QStringLiteral("FRAME.BPF"), kFixed);
    pictures.load(*taskTextPicture, QStringLiteral("TASK.BPF"), kFixed);
    pictures.loadStrip(questionButtonStrip, 12, 4, QStringLiteral("QBD.BPF"), kFixed);
    if (questionButtonStrip.picture.hasGraphic()) {
        // Button n takes column n of the strip's 12, in row 0; column 0 is not used here.
        for (int n = 1; n <= 10; ++n)
            showCell(questionButtonStrip, n, 0, *questionButtons[size_t(n - 1)]);
    }
    pictures.loadStrip(clockStrip, 13, 1, QStringLiteral("DIGTM.BPF"), kFixed);
    clockPicture->sizeToPicture = false;
    // Room for five cells side by side: cells of 20 by 30 make a clock of 100 by 30. It stays
    // black until drawClock paints the first time.
    clockPicture->resize(5 * clockStrip.width(), clockStrip.height());
    QImage clock(clockPicture->size(), QImage::Format_ARGB32_Premultiplied);
    clock.fill(Qt::black);
    clockPicture->setImage(clock);

    // A height of the design, no less than the tier's reading height (the
    // heights are negative: the lower, the larger), times LargeText's scale.
    const auto large = [this, &layout](int height) {
        // With a design height of -16, a reading height of -20 and a textScale of 1.5, min picks
        // -20 and the result is -30, the larger letters. max would pick the smaller ones.
        return int(std::lround(std::min(height, layout.fontHeightReading) * textScale));
    };
    questionLabel->setFont(readingFont(large(layout.fontHeightNormal)));
    questionLabel->setWordWrap(true);
    questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (speakPicture) {
        pictures.loadStrip(speakStrip, 1, 4, QStringLiteral("BTNSPEAK.BPF"), kFixed);
        showCell(speakStrip, 0, 0, *speakPicture);
    }
    for (QLabel* label : variantLabels)
        label->setFont(readingFont(large(scaled(-13))));
    pictures.loadStrip(cursorStrip, CursorCells, 1, QStringLiteral("ANICUR.BPF"), kFixed);
    pictures.loadStrip(variantFrameStrip, FrameCells, 1, QStringLiteral("ANIRECT.BPF"), kFixed);
    pictures.loadStrip(applyStrip, 1, 4, QStringLiteral("BTNAPPLY.BPF"), kFixed);
    showCell(applyStrip, 0, 0, *applyPicture);
    pictures.loadStrip(skipStrip, 1, 4, QStringLiteral("BTNSKIP.BPF"), kFixed);
    showCell(skipStrip, 0, 0, *skipPicture);
    pictures.load(*tipPicture, QStringLiteral("HELP.BPF"), kFixed);
    tipPicture->hide();
    // The last measure is kept at 1 or more, since a small scale could round it down to 0.
    explanationPlate->setPlateStyle(readingFont(large(scaled(-12))), scaled(5), scaled(4), scaled(9), std::max(1, scaled(2)));
    pictures.load(*leavePanel->picture(), QStringLiteral("PanelLeave.BPF"), kFixed);
}

// Text that timeTextCells does not accept leaves the clock as it was. Before loadFixedPictures
// there is no image to paint on, and the call does nothing.
void TicketPage::drawClock(const QString& text)
{
    const auto cells = timeTextCells(text);
    if (!cells)
        return;
    QImage clock = clockPicture->image();
    if (clock.isNull())
        return;
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the view gets it. A cell that cannot be fetched leaves the former digit in its place.
        QPainter painter(&clock);
        const int w = clockStrip.width();
        for (int p = 0; p < 5; ++p) {
            Picture cell;
            if (clockStrip.getCell((*cells)[size_t(p)], 0, cell))
                painter.drawImage(p * w, 0, toQImage(std::move(cell)));
        }
    }
    clockPicture->setImage(clock);
    clockPicture->setAccessibleName(tr("Осталось времени: %1").arg(text));
}

QString TicketPage::heading(const TicketState& state)
{
    const int current = state.currentTask();
    return taskHeading(current, state.taskSkipped(current), state.lastOpenTask(current));
}

// Joins the heading, ": " and the question, then the description of the picture; an empty question
// or description is left out along with the words that lead into it.
QString TicketPage::spokenTask(const TicketState& state)
{
    QString text = heading(state);
    const Task& task = state.shownTask();
    if (!task.question.isEmpty())
        text += QStringLiteral(": ") + task.question;
    if (!task.pictureDescription.isEmpty())
        text += QLatin1Char(' ') + tr("На картинке: %1").arg(task.pictureDescription);
    return text;
}

// Call it after the task's widgets have been shown or hidden, because the visibility of
// variantsPicture decides which set of variants is marked and focused. The focus moves last, when
// the names are already those of the new task, so a screen reader announces the right ones.
void TicketPage::describe(const TicketState& state)
{
    const int current = state.currentTask();
    questionLabel->setAccessibleName(heading(state));
    // What the question's picture shows, for a child who cannot see it.
    const QString about = state.shownTask().pictureDescription;
    setAccessibleAfterText(questionLabel, about.isEmpty() ? QString() : tr("На картинке: %1").arg(about));
    // A variant's name says its number once and its place among them.
    const Task& task = state.shownTask();
    const int count = state.variantCount();
    for (int n = 1; n <= 5; ++n) {
        // An empty variant gets its bare number. For text variants the place is counted among
        // those the task has, for zones among all five.
        const QString name = task.variant(n).isEmpty() ? tr("Вариант %1").arg(n) : variantName(n, count, task.variant(n), false);
        // A changed name is reported to the screen reader, so one that stayed the same is not set
        // again.
        if (variantLabels[size_t(n - 1)]->accessibleName() != name)
            variantLabels[size_t(n - 1)]->setAccessibleName(name);
        const QString zone = variantName(n, 5, task.variantDescriptions[size_t(n - 1)], true);
        if (variantZones[size_t(n - 1)]->accessibleName() != zone)
            variantZones[size_t(n - 1)]->setAccessibleName(zone);
    }
    for (int n = 1; n <= 10; ++n) {
        // An answered task overrides this: the current button then reads as right or wrong, not as
        // current.
        QuestionButtonState s = n == current ? QuestionButtonState::Current : QuestionButtonState::Open;
        if (state.taskAnswered(n))
            s = state.result().task(n).correct ? QuestionButtonState::Right : QuestionButtonState::Wrong;
        const QString name = questionButtonName(n, s);
        if (questionButtons[size_t(n - 1)]->accessibleName() != name)
            questionButtons[size_t(n - 1)]->setAccessibleName(name);
    }
    // A ticket started again from an answer's feedback has no task yet.
    const bool answered = state.answerShown() && current >= 1 && current <= 10;
    // Once answered, the mark comes from the stored result instead of the live selection.
    const int selected = answered ? state.result().task(current).chosen : state.selectedVariant();
    const bool pictureVariants = !variantsPicture->isHidden();
    for (int n = 1; n <= 5; ++n) {
        // Both sets are written each time, so marks from a task of the other kind are cleared:
        // with picture variants and variant 3 chosen, zone 3 is selected and no label is.
        setAccessibleSelected(variantLabels[size_t(n - 1)], !pictureVariants && n == selected);
        setAccessibleSelected(variantZones[size_t(n - 1)], pictureVariants && n == selected);
    }
    const TicketFocusTarget target = ticketFocus(state.answerShown(), state.selectedVariant(), state.variantCount());
    // The question is the fallback when the target is neither the continue button nor a variant.
    QWidget* control = questionLabel;
    if (target.control == TicketFocus::Continue)
        control = skipPicture;
    else if (target.control == TicketFocus::Variant)
        control = pictureVariants ? static_cast<QWidget*>(variantZones[size_t(target.variant - 1)])
                                  : variantLabels[size_t(target.variant - 1)];
    focusControl(control);
}

bool TicketPage::questionCutShort() const
{
    // The label's height is rounded from the design, so a pixel short of
    // the last line's descent still shows it.
    const QLabel* q = questionLabel;
    const double line = q->fontMetrics().lineSpacing();
    // Both heights are compared in whole lines. With lines of 20 pixels, a text needing 100 is 5
    // lines; a label 99 high also rounds to 5 and is not cut, while one 85 high rounds to 4 and
    // is. The label needs its font and width set beforehand.
    return std::lround(q->heightForWidth(q->width()) / line) > std::lround(q->height() / line);
}

int TicketPage::variantTextRight(int v) const
{
    // A number outside 1 to 5 is moved to the nearest end, so 0 stands for the first variant.
    const QLabel* label = variantLabels[size_t(std::clamp(v, 1, 5) - 1)];
    // Uses the width the label would like for its text, not the width it was given, so the result
    // follows the text.
    return label->x() + label->sizeHint().width();
}

} // namespace dorvela
