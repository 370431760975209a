/*
 * Shows, hides and steers a yes/no question made of a picture and a list laid over it. A key goes
 * in two steps: actionFor asks the rule what it means in the present state and changes nothing,
 * then apply carries the result out on the widgets. No open flag is stored; the list's own hidden
 * state serves as one, so list and picture must be shown and hidden together through setOpen.
 */
#include "toolkit/YesNoPanel.h"

#include "toolkit/AccessibleControl.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenStyle.h"
#include "toolkit/YesNoList.h"

namespace dorvela {

namespace {
// The list's character height in design pixels.
constexpr int kDesignFontHeight = -27;
} // namespace

YesNoPanel::YesNoPanel(QWidget* page, const QString& pictureName, const QString& listName, const QString& question)
    : QObject(page)
    , picture_(new PictureView(page, pictureName))
    , list_(new YesNoList(page, listName))
{
    picture_->hide();
    setAccessible(list_, QAccessible::List, question);
    list_->setFont(screenFont(QStringLiteral("Arial"), kDesignFontHeight, true));
    connect(list_, &YesNoList::doubleClicked, this, &YesNoPanel::answered);
}

void YesNoPanel::layOut(double scale)
{
    QFont font = list_->font();
    font.setFamily(QStringLiteral("MText"));
    // The design height is negative and setPixelSize wants a positive number, hence the minus: at
    // scale 2, -27 becomes -54 and then 54.
    font.setPixelSize(-scaled(kDesignFontHeight, scale));
    list_->setFont(font);
    list_->move(picture_->x() + picture_->width() / 2 - list_->width() / 2,
                picture_->y() + picture_->height() / 2 - list_->height() / 2);
    setOpen(false);
}

bool YesNoPanel::isOpen() const
{
    // isHidden stays false for an opened list even while its page is not on screen, where
    // isVisible would report it closed.
    return !list_->isHidden();
}

void YesNoPanel::setOpen(bool open)
{
    if (open)
        list_->setCursorPos(1);
    list_->setVisible(open);
    picture_->setVisible(open);
    // The question takes the keyboard focus as it opens; when it closes,
    // the screen gives the focus back to a button.
    if (open)
        focusControl(list_);
}

YesNoPanelAction YesNoPanel::actionFor(QKeyCombination key, bool spaceIsEnter) const
{
    return yesNoPanelAction(key, {isOpen(), list_->cursorPos(), spaceIsEnter});
}

void YesNoPanel::apply(YesNoPanelAction action)
{
    switch (action) {
    case YesNoPanelAction::No:
        setOpen(false);
        list_->setCursorPos(1);
        break;
    case YesNoPanelAction::OpenPanel:
        setOpen(true);
        break;
    case YesNoPanelAction::ClosePanel:
        setOpen(false);
        break;
    case YesNoPanelAction::MoveUp:
        list_->moveCursorUp();
        break;
    case YesNoPanelAction::MoveDown:
        list_->moveCursorDown();
        break;
    case YesNoPanelAction::None:
    case YesNoPanelAction::Yes:
    case YesNoPanelAction::ClosedEnter:
        break;
    }
}

} // namespace dorvela
