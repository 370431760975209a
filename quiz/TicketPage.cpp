#include "quiz/TicketPage.h"

#include "quiz/AnswerMark.h"
#include "quiz/ExplanationPlate.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/TiledPicture.h"

#include <QLabel>

namespace dorvela {

const QString TicketPage::HintText = QStringLiteral("Ответ выбран. Нажми «Ответить» или Enter");

namespace {

QWidget* newShape(QWidget* parent, const QString& name)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAutoFillBackground(true);
    return shape;
}

QLabel* newLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

PictureView* newHiddenView(QWidget* parent, const QString& name)
{
    auto* view = new PictureView(parent, name);
    view->hide();
    return view;
}

void setStripKey(PictureStrip& strip, bool masked, uint32_t colour)
{
    strip.masked = masked;
    strip.maskColor = colour;
}

} // namespace

TicketPage::TicketPage(QWidget* parent)
    : page(parent)
{
    topPanel = newShape(page, QStringLiteral("topPanel"));
    bottomPanel = newShape(page, QStringLiteral("bottomPanel"));
    backgroundTile = new TiledPicture(page, QStringLiteral("backgroundTile"));
    taskTextPicture = new PictureView(page, QStringLiteral("taskTextPicture"));
    for (int n = 1; n <= 10; ++n) {
        PictureView* button = new PictureView(page, QStringLiteral("questionButton%1").arg(n));
        setAccessible(button, QAccessible::Button, QStringLiteral("Вопрос %1").arg(n));
        button->setCursor(Qt::PointingHandCursor);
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
        setAccessible(label, QAccessible::RadioButton, QStringLiteral("Вариант %1").arg(n));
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
    for (int n = 1; n <= 5; ++n) {
        auto* zone = new ClickablePicture(page, QStringLiteral("variantZone%1").arg(n));
        setAccessible(zone, QAccessible::RadioButton, QStringLiteral("Вариант %1 на картинке").arg(n));
        zone->sizeToPicture = false;
        zone->scaledContents = true;
        zone->setCursor(Qt::PointingHandCursor);
        zone->hide();
        variantZones[size_t(n - 1)] = zone;
    }
    explanationPlate = new ExplanationPlate(page, QStringLiteral("explanationPlate"));
    setAccessible(questionLabel, QAccessible::StaticText, QStringLiteral("Задание"));
    questionLabel->setFocusPolicy(Qt::ClickFocus); // the question holds the focus until a variant is chosen
    setAccessible(clockPicture, QAccessible::StaticText, QStringLiteral("Осталось времени"));
    setAccessible(tipPicture, QAccessible::StaticText, HintText);
    setAccessible(explanationPlate, QAccessible::StaticText, QString());
    for (AnswerMark* mark : variantMarks)
        setAccessible(mark, QAccessible::Graphic, QString());
    setAccessible(applyPicture, QAccessible::Button, QStringLiteral("Ответить"));
    setAccessible(skipPicture, QAccessible::Button, QStringLiteral("Пропустить"));

    setStripKey(clockStrip, false, 0x000000);
    setStripKey(applyStrip, false, 0x000000);
    setStripKey(skipStrip, false, 0x000000);
    // The cursor and the frame stay on the lower half after an answer, when
    // it is green or red: their corners are keyed out, not painted blue.
    setStripKey(cursorStrip, true, AnimationKey);
    setStripKey(variantFrameStrip, true, AnimationKey);
    setStripKey(questionButtonStrip, true, 0xFFFFFF);
}

ClickablePicture* TicketPage::addSpeakButton()
{
    if (speakPicture)
        return speakPicture;
    speakPicture = new ClickablePicture(page, QStringLiteral("speakPicture"));
    // The button stays on the lower half when it turns green or red: its
    // corners are keyed out.
    setStripKey(speakStrip, true, AnimationKey);
    setAccessible(speakPicture, QAccessible::Button, QStringLiteral("Прочитать вслух"));
    return speakPicture;
}

} // namespace dorvela
