/*
 * Draws a rounded panel with a password field and a line of text, and leaves judging the password
 * to its caller. layOut must give it a place and a scale before it is shown; open then empties it
 * and takes the focus. The caller reads typed() and answers with refuse, which keeps the panel
 * open for another try, or with close. An event filter on the field holds Tab back and reports key
 * releases.
 */
#include "shell/ExitPasswordPanel.h"

#include "toolkit/AccessibleControl.h"
#include "toolkit/ScreenStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace dorvela {

namespace {

// The quit panel's drawing on the 800x600 design: a 300 x 160 picture with
// the panel at (3, 3) and a shadow below it.
constexpr QSizeF kDesignSize(300, 160);
constexpr double kCornerRadius = 24;
constexpr double kEdgeWidth = 3;
const QColor kPanelTop(0x34, 0x66, 0x8F);
const QColor kPanelBottom(0x1F, 0x45, 0x66);
const QColor kShadow(0x0B, 0x24, 0x40, 89);
const QColor kCaption(0xFF, 0xEC, 0x8B);
const QColor kHint(0xE6, 0xEE, 0xF5);
const QColor kRefused(0xFF, 0xB0, 0xA0);
// Character heights in design pixels, kept negative as they are passed to screenFont; the code
// turns the sign before scaling and back afterwards.
constexpr int kCaptionHeight = -17;
constexpr int kFieldHeight = -20;
constexpr int kMessageHeight = -12;
// A password is short; a field full of dots says nothing more.
constexpr int kMaxLength = 128;

} // namespace

ExitPasswordPanel::ExitPasswordPanel(QWidget* page)
    : QWidget(page)
    , field_(new QLineEdit(this))
    , message_(new QLabel(this))
{
    setObjectName(QStringLiteral("ExitPasswordPanel"));
    field_->setObjectName(QStringLiteral("ExitPasswordField"));
    field_->setEchoMode(QLineEdit::Password);
    field_->setMaxLength(kMaxLength);
    field_->setAlignment(Qt::AlignCenter);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setFrame(false);
    field_->installEventFilter(this);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    setAccessibleHolder(this, QAccessible::Dialog, tr("Выход из игры"));
    setAccessible(field_, QAccessible::EditableText, tr("Пароль для выхода"));
    setAccessible(message_, QAccessible::StaticText, tr("Подсказка"));
    // Without an explicit hide() Qt would show this child together with its page, and isOpen()
    // would be true from the start.
    hide();
}

void ExitPasswordPanel::layOut(const QRect& place, double scale)
{
    scale_ = scale;
    setGeometry(place);
    // Rounds to nearest for positive values only, hence the double minus around the font heights:
    // at scale 1.25, -at(17) is -21, while at(-17) would cut -20.75 to -20.
    const auto at = [scale](double design) { return int(design * scale + 0.5); };
    const QFont fieldFont = screenFont(QStringLiteral("MText"), -at(-kFieldHeight), true);
    field_->setFont(fieldFont);
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #1F4566; border: none;"
                                         " border-radius: %1px; padding: 0 %2px; }")
                              .arg(at(8))
                              .arg(at(6)));
    // width() is already the new one, as setGeometry ran above. For a place 300 wide at scale 1
    // the field gets 300 - 96 = 204, with 48 free on either side.
    field_->setGeometry(at(48), at(48), width() - 2 * at(48), at(36));
    message_->setFont(screenFont(QStringLiteral("Arial"), -at(-kMessageHeight), true));
    message_->setGeometry(at(20), at(94), width() - 2 * at(20), at(48));
}

void ExitPasswordPanel::open()
{
    field_->clear();
    showMessage(tr("Enter — выйти, Esc — вернуться в меню"), kHint);
    // Undoes the name that refuse() may have left from the last time.
    field_->setAccessibleName(tr("Пароль для выхода"));
    show();
    raise();
    // Comes after show(), since a hidden field cannot hold the keyboard focus.
    focusField();
}

// Clearing keeps the typed password from staying in the hidden field. This shadows
// QWidget::close(), which is not virtual, so it must be called on an ExitPasswordPanel, not
// through a QWidget pointer.
void ExitPasswordPanel::close()
{
    field_->clear();
    hide();
}

void ExitPasswordPanel::refuse()
{
    field_->clear();
    showMessage(tr("Неверный пароль. Попробуйте ещё раз."), kRefused);
    // The refusal goes into the field's own name because the focus stays there, where a screen
    // reader is reading.
    field_->setAccessibleName(tr("Неверный пароль. Пароль для выхода"));
}

QString ExitPasswordPanel::typed() const
{
    return field_->text();
}

void ExitPasswordPanel::focusField()
{
    focusControl(field_);
}

void ExitPasswordPanel::showMessage(const QString& text, const QColor& colour)
{
    setTextColour(message_, colour);
    message_->setText(text);
}

bool ExitPasswordPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift+Tab arrives as Key_Backtab, so both have to be stopped before the field moves the
        // focus on.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    // The field takes the releases of every key, Enter's too, and no window
    // sees them.
    if (watched == field_ && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        emit keyReleased();
    return QWidget::eventFilter(watched, event);
}

void ExitPasswordPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is stretched to the widget: at 450x240 both factors are 1.5 and the panel is
    // 435x225 at (4.5, 4.5). The smaller factor sets radius and edge, so corners stay round when
    // the factors differ.
    const double sx = width() / kDesignSize.width();
    const double sy = height() / kDesignSize.height();
    const QRectF panel(3 * sx, 3 * sy, 290 * sx, 150 * sy);
    const double radius = kCornerRadius * std::min(sx, sy);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kShadow);
    // Painted first, so the panel covers all but the rim that sticks out. Its far corner, (296,
    // 158) in design units, still fits the 300x160.
    painter.drawRoundedRect(panel.translated(3 * sx, 5 * sy), radius, radius);
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0, kPanelTop);
    fill.setColorAt(1, kPanelBottom);
    painter.setBrush(fill);
    painter.drawRoundedRect(panel, radius, radius);
    QColor edge(Qt::white);
    edge.setAlphaF(0.9);
    // The pen straddles the outline, 1.5 design units to each side, which the margin of 3 leaves
    // room for.
    painter.setPen(QPen(edge, kEdgeWidth * std::min(sx, sy)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(panel, radius, radius);

    // The letters follow scale_ from layOut, not the widget's size, so they match the fonts of the
    // field and the message.
    painter.setFont(screenFont(QStringLiteral("MText"), -int(-kCaptionHeight * scale_ + 0.5), true));
    painter.setPen(kCaption);
    painter.drawText(QRectF(panel.left(), 10 * sy, panel.width(), 30 * sy), Qt::AlignCenter, tr("Пароль для выхода"));
}

} // namespace dorvela
