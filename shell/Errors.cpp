/*
 * Provides a modal error window and the helpers around it: a choice between two language texts, a
 * warning box and copying to the clipboard. ShowText fills the field, resets the closing flag and
 * waits in exec; the button or a closing key leads to CloseByProgram, which ends that wait. The
 * event filter on the child controls sends their key presses to FormKeyDown and turns wheel events
 * into steps of the separate scroll bar, whose signals keep the text field in line. ShowText also
 * moves the system key lock to this window and hands it back after exec returns.
 */
#include "shell/Errors.h"

#include "shell/SystemKeyLock.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

QString ChooseLangText(const QString& russian, const QString& belarusian)
{
    // 1 selects the second argument, every other value the first.
    return InterfaceLanguage == 1 ? belarusian : russian;
}

void WarningBox(const QString& title, const QString& message, bool terminate)
{
    // A lone CR separates lines in the message; the box shows it as a break.
    QString shown = message;
    // The order matters: once the pairs are gone, each CR left stands for one break. In the
    // reverse order a CR LF would end up as two line feeds.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The parent is null when no window of the application is active; the box then stands alone.
    QMessageBox box(QMessageBox::Warning, QStringLiteral(" ") + title, shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    if (terminate)
        QCoreApplication::quit();
}

void CopyToClipboard(const QString& text)
{
    // Uses the default clipboard mode, so on X11 the primary selection is left untouched.
    QGuiApplication::clipboard()->setText(text);
}

namespace {

constexpr int kClientWidth = 402;
// The height is used up as 8 above the field, 105 for it, a gap of 16, 27 for the button and 13
// below, 169 in all. The window cannot be resized, so a further row of controls needs a larger
// constant.
constexpr int kClientHeight = 169;

QFont DialogFont(bool bold)
{
    // Qt substitutes another family where this one is not installed; the size of 14 pixels still
    // holds.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(14);
    font.setBold(bold);
    return font;
}

// The first selector is compared with the class name in the meta-object, so it has to follow a
// renaming of the class. The other rules reach the children because a style sheet set on the
// dialog also applies to its descendants.
const char* const kStyle = R"(
TFrm_Error { background: #eef3fb; }
QPlainTextEdit {
    background: #ffffff; color: #000000;
    border: 1px solid #9fb3d1; border-radius: 4px; padding: 2px;
    selection-background-color: #3b78d8; selection-color: #ffffff;
}
QScrollBar:vertical {
    background: #dde6f3; border: 1px solid #9fb3d1; border-radius: 4px; width: 19px;
}
QScrollBar::handle:vertical { background: #7d9cc9; border-radius: 3px; min-height: 16px; margin: 2px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }
QPushButton {
    color: #242424; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #d7e2f2);
    border: 1px solid #7d9cc9; border-radius: 6px;
}
QPushButton:focus { border: 2px solid #3b78d8; }
QPushButton:pressed { background: #c4d4ec; }
)";

} // namespace

TFrm_Error::TFrm_Error(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowStaysOnTopHint)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Frm_Error"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setStyleSheet(QString::fromLatin1(kStyle));
    setWindowTitle(ChooseLangText(QStringLiteral("ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ"),
                                  QStringLiteral("ПАМЫЛКА ПРЫ ВЫКАНАННІ ПРАГРАМЫ")));
    // Alt+F4 is taken by an invisible action so it does not reach the window
    // manager's close; a close request that still arrives is refused.
    auto* altF4 = new QAction(this);
    altF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    addAction(altF4);

    MemErrMsg = new QPlainTextEdit(this);
    MemErrMsg->setObjectName(QStringLiteral("MemErrMsg"));
    MemErrMsg->setReadOnly(true);
    MemErrMsg->setGeometry(9, 8, 365, 105);
    MemErrMsg->setFont(DialogFont(false));
    // The inner bar is hidden but still works: it computes the range and value that the visible
    // bar follows.
    MemErrMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemErrMsg->setContextMenuPolicy(Qt::CustomContextMenu);
    // Focus by click alone keeps Tab from moving into the field.
    MemErrMsg->setFocusPolicy(Qt::ClickFocus);

    bsSkinScrollBar = new QScrollBar(Qt::Vertical, this);
    bsSkinScrollBar->setObjectName(QStringLiteral("bsSkinScrollBar"));
    bsSkinScrollBar->setGeometry(373, 8, 19, 105);
    bsSkinScrollBar->setFocusPolicy(Qt::NoFocus);
    // The separate bar mirrors the field's own (hidden) vertical bar.
    QScrollBar* inner = MemErrMsg->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, bsSkinScrollBar, &QScrollBar::setRange);
    connect(inner, &QScrollBar::valueChanged, bsSkinScrollBar, &QScrollBar::setValue);
    // No endless loop arises with the connection above: the second setValue finds the value
    // already set and emits no signal.
    connect(bsSkinScrollBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    bsSkinButton_Close = new QPushButton(QStringLiteral("Закрыть"), this);
    bsSkinButton_Close->setObjectName(QStringLiteral("bsSkinButton_Close"));
    bsSkinButton_Close->setGeometry(143, 129, 116, 27);
    bsSkinButton_Close->setFont(DialogFont(true));
    // Keeps QDialog from treating the button as an auto-default one; Enter is handled by
    // FormKeyDown.
    bsSkinButton_Close->setAutoDefault(false);
    connect(bsSkinButton_Close, &QPushButton::clicked, this, &TFrm_Error::CloseByProgram);

    bsSkinPopupMenu = new QMenu(this);
    QAction* copy = bsSkinPopupMenu->addAction(QStringLiteral("Копировать"));
    copy->setObjectName(QStringLiteral("Pop_Copy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    bsSkinPopupMenu->addSeparator();
    QAction* selectAll = bsSkinPopupMenu->addAction(QStringLiteral("Выделить все"));
    selectAll->setObjectName(QStringLiteral("Pop_SelectAll"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(copy, &QAction::triggered, this, &TFrm_Error::Pop_CopyClick);
    connect(selectAll, &QAction::triggered, this, &TFrm_Error::Pop_SelectAllClick);
    connect(MemErrMsg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { bsSkinPopupMenu->popup(MemErrMsg->mapToGlobal(pos)); });

    // The dialog's key handler sees every key first, whichever control has
    // the focus, and the wheel moves the bar one step a notch.
    for (QWidget* w : {static_cast<QWidget*>(MemErrMsg), MemErrMsg->viewport(),
                       static_cast<QWidget*>(bsSkinButton_Close),
                       static_cast<QWidget*>(bsSkinScrollBar)})
        w->installEventFilter(this);
}

void TFrm_Error::ShowText(const QString& message)
{
    const WId remembered = LastKeyLockWindow();
    // Asking for winId() before the window is shown forces the native window into existence, so
    // the lock gets a real id.
    RepointSystemKeyLock(winId());
    // appendPlainText adds a paragraph to what is there, so without the clear a reused window
    // would show the previous message too.
    MemErrMsg->clear();
    MemErrMsg->appendPlainText(message);
    // Makes a long message start at its first line, whatever position the field was left in.
    MemErrMsg->moveCursor(QTextCursor::Start);
    setCursor(Qt::ArrowCursor);
    QApplication::beep();
    // Has to precede exec: a flag left true by the last closing would let a window manager's close
    // through.
    closingByProgram_ = false;
    bsSkinButton_Close->setFocus();
    // Runs a nested event loop until done is called, so the lock is restored below after the
    // window has closed.
    exec();
    RepointSystemKeyLock(remembered);
}

QString TFrm_Error::ClipboardBlock() const
{
    const QString rule(58, QLatin1Char('-'));
    const QString crlf = QStringLiteral("\r\n");
    QString text = rule + crlf;
    // A block's text comes without its line ending, so CR LF is added here. Two lines "a" and "b"
    // give 60 + 3 + 3 + 60 = 126 characters.
    for (QTextBlock b = MemErrMsg->document()->begin(); b.isValid(); b = b.next())
        text += b.text() + crlf;
    text += rule + crlf;
    return text;
}

void TFrm_Error::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bsSkinButton_Close->setFocus();
    if (mainWindow_) {
        const QRect main = mainWindow_->geometry();
        // The halves are cut to whole pixels separately: over a main window of 1920 x 1080 at 0, 0
        // the result is 960 - 201 = 759 and 540 - 84 = 456. Without a main window the position
        // stays as QDialog chose it.
        move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
    }
    raise();
}

void TFrm_Error::closeEvent(QCloseEvent* event)
{
    if (closingByProgram_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TFrm_Error::CloseByProgram()
{
    // Set before done, so that a close event arriving from here on is accepted.
    closingByProgram_ = true;
    done(QDialog::Accepted);
}

void TFrm_Error::keyPressEvent(QKeyEvent* event)
{
    // Catches keys that reached no filtered child or that the child ignored. The base handler is
    // left out, so Escape ends in CloseByProgram and not in QDialog's reject.
    FormKeyDown(event);
}

bool TFrm_Error::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Has to come before FormKeyDown, which would leave Ctrl+A to the focused control; the
        // close button does nothing with it.
        if (key->matches(QKeySequence::SelectAll)) {
            Pop_SelectAllClick();
            return true;
        }
        FormKeyDown(key);
        // FormKeyDown reports through the accepted flag: true ends the event here, false hands it
        // to the watched control.
        return key->isAccepted();
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Turning towards the user gives a negative delta, so -120 becomes 1 and moves the text
        // one step down. Deltas smaller than 120 truncate to 0.
        const int notches = -wheel->angleDelta().y() / 120;
        if (notches != 0)
            WheelNotches(notches);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Error::FormKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        CloseByProgram();
        return;
    }
    // The letter C, whatever the layout and modifiers, copies the whole text.
    if (key == Qt::Key_C || key == 0x0421 /* Cyrillic ES, on the C key */
        || event->nativeScanCode() == 54 /* the C key on X11 */) {
        event->accept();
        CopyToClipboard(ClipboardBlock());
        return;
    }
    event->ignore();
}

void TFrm_Error::WheelNotches(int notches)
{
    // Values beyond either end are clamped by the bar, and the field follows through the signal
    // connected in the constructor.
    bsSkinScrollBar->setValue(bsSkinScrollBar->value() + notches);
}

void TFrm_Error::Pop_CopyClick()
{
    // Takes the selection alone, unlike the letter C, which copies the whole text between two
    // rules.
    const QString selected = MemErrMsg->textCursor().selectedText();
    // Paragraph separators of a selection become line breaks.
    QString text = selected;
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    CopyToClipboard(text);
}

void TFrm_Error::Pop_SelectAllClick()
{
    MemErrMsg->selectAll();
}
