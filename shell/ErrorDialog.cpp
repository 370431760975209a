/*
 * Shows messages to the user in two ways: a one-off message box, and a modal error window that is
 * built once and shown again for each text. showText fills the field, lends the system key lock to
 * this window and blocks in exec() until closeByProgram ends it. Keys and wheel turns aimed at the
 * child controls pass through eventFilter, which hands them to handleKey and wheelNotches.
 * closingByProgram_ ties the closing together: closeByProgram sets it, closeEvent refuses a close
 * without it, and showText clears it before each run.
 */
#include "shell/ErrorDialog.h"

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

namespace dorvela {

void warningBox(const QString& title, const QString& message, bool terminate)
{
    // A lone CR separates lines in the message; the box shows it as a break.
    QString shown = message;
    // The pair goes first: were single CRs replaced before it, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // activeWindow() is null when no window of the program is active, and the box then stands
    // without a parent.
    QMessageBox box(QMessageBox::Warning, QStringLiteral(" ") + title, shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    // quit() only asks the event loop to end; control still returns to the caller, which must not
    // count on the process having stopped.
    if (terminate)
        QCoreApplication::quit();
}

void copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

namespace {

constexpr int kClientWidth = 402;
constexpr int kClientHeight = 169;

// The size is in pixels, not points, so the letters keep their proportion to the fixed pixel
// geometry whatever the screen's DPI.
QFont dialogFont(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(14);
    font.setBold(bold);
    return font;
}

// A style sheet selector writes the C++ scope mark "::" as "--", so the first rule names
// dorvela::ErrorDialog and breaks if the namespace or class is renamed. The zero heights take away
// the scroll bar's arrow buttons.
const char* const kStyle = R"(
dorvela--ErrorDialog { background: #eef3fb; }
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

// CustomizeWindowHint drops the default title bar hints and only the title is added back, so no
// close button is asked for.
ErrorDialog::ErrorDialog(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowStaysOnTopHint)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("errorDialog"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setStyleSheet(QString::fromLatin1(kStyle));
    setWindowTitle(tr("ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ"));
    // Alt+F4 is taken by an invisible action so it does not reach the window
    // manager's close; a close request that still arrives is refused.
    auto* altF4 = new QAction(this);
    altF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    addAction(altF4);

    messageText = new QPlainTextEdit(this);
    messageText->setObjectName(QStringLiteral("messageText"));
    messageText->setReadOnly(true);
    messageText->setGeometry(9, 8, 365, 105);
    messageText->setFont(dialogFont(false));
    // Hidden, the inner bar still keeps its range and value, which the separate bar below depends
    // on.
    messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageText->setContextMenuPolicy(Qt::CustomContextMenu);
    messageText->setFocusPolicy(Qt::ClickFocus);

    scrollBar = new QScrollBar(Qt::Vertical, this);
    scrollBar->setObjectName(QStringLiteral("scrollBar"));
    // The field ends at 9 + 365 = 374 and the bar starts at 373, so their one-pixel borders fall
    // together.
    scrollBar->setGeometry(373, 8, 19, 105);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    // The separate bar mirrors the field's own (hidden) vertical bar.
    QScrollBar* inner = messageText->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, scrollBar, &QScrollBar::setRange);
    connect(inner, &QScrollBar::valueChanged, scrollBar, &QScrollBar::setValue);
    // The two bars set each other without looping, because setValue emits nothing when the value
    // is already the same.
    connect(scrollBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    closeButton = new QPushButton(tr("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Centred by hand: 143 + 116 = 259 leaves 143 on the right of the 402 pixels. A new width
    // needs a new x.
    closeButton->setGeometry(143, 129, 116, 27);
    closeButton->setFont(dialogFont(true));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &ErrorDialog::closeByProgram);

    contextMenu = new QMenu(this);
    QAction* copy = contextMenu->addAction(tr("Копировать"));
    copy->setObjectName(QStringLiteral("copyAction"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    contextMenu->addSeparator();
    QAction* selectAll = contextMenu->addAction(tr("Выделить все"));
    selectAll->setObjectName(QStringLiteral("selectAllAction"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(copy, &QAction::triggered, this, &ErrorDialog::copyText);
    connect(selectAll, &QAction::triggered, this, &ErrorDialog::selectAllText);
    connect(messageText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { contextMenu->popup(messageText->mapToGlobal(pos)); });

    // The dialog's key handler sees every key first, whichever control has
    // the focus, and the wheel moves the bar one step a notch.
    for (QWidget* w : {static_cast<QWidget*>(messageText), messageText->viewport(),
                       static_cast<QWidget*>(closeButton),
                       static_cast<QWidget*>(scrollBar)})
        w->installEventFilter(this);
}

// The order matters. winId() makes the native window if there is none yet, so the lock has an id
// to point at before the dialog appears, and the earlier window gets the lock back only after
// exec() has returned.
void ErrorDialog::showText(const QString& message)
{
    const WId remembered = lastKeyLockWindow();
    repointSystemKeyLock(winId());
    messageText->clear();
    messageText->appendPlainText(message);
    // Appending can leave the view at the end of a long message; this brings its first line into
    // view.
    messageText->moveCursor(QTextCursor::Start);
    setCursor(Qt::ArrowCursor);
    QApplication::beep();
    // The flag is still true from the previous closing, since the dialog is reused; left so,
    // closeEvent would let any close request through.
    closingByProgram_ = false;
    closeButton->setFocus();
    exec();
    repointSystemKeyLock(remembered);
}

// Walks the document's blocks so that each line gets its own CR LF. For "one" and "two" that is 60
// + 5 + 5 + 60 = 130 characters. An empty document still has one block, which gives an empty line
// between the rules.
QString ErrorDialog::clipboardBlock() const
{
    const QString rule(58, QLatin1Char('-'));
    const QString crlf = QStringLiteral("\r\n");
    QString text = rule + crlf;
    for (QTextBlock b = messageText->document()->begin(); b.isValid(); b = b.next())
        text += b.text() + crlf;
    text += rule + crlf;
    return text;
}

void ErrorDialog::showEvent(QShowEvent* event)
{
    // The base class may place the dialog itself, so it runs before the move below.
    QDialog::showEvent(event);
    closeButton->setFocus();
    if (mainWindow_) {
        const QRect main = mainWindow_->geometry();
        // With a main window of 800x600 at (0, 0) the dialog lands at 400 - 201 = 199 and 300 - 84
        // = 216. Without a main window the base class's place stands.
        move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
    }
    raise();
}

void ErrorDialog::closeEvent(QCloseEvent* event)
{
    if (closingByProgram_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void ErrorDialog::closeByProgram()
{
    // Set before done(), so that closeEvent accepts any close that ending the dialog brings with
    // it.
    closingByProgram_ = true;
    done(QDialog::Accepted);
}

// QDialog's own handler is deliberately not called: its Escape would reject the dialog past
// closeByProgram. Keys that a child control leaves unaccepted also end up here.
void ErrorDialog::keyPressEvent(QKeyEvent* event)
{
    handleKey(event);
}

bool ErrorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before handleKey, which does not know this shortcut and would leave it to the
        // focused control.
        if (key->matches(QKeySequence::SelectAll)) {
            selectAllText();
            return true;
        }
        handleKey(key);
        // handleKey reports through the accepted flag: a used key stops here, any other goes on to
        // the control it was meant for.
        return key->isAccepted();
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // One notch is 120 units and the sign is turned: +120 (away from the user) gives -1, a
        // step up; -240 gives 2, two steps down. The division drops fractions, so 60 gives 0; the
        // event is consumed all the same, or the field would scroll by itself.
        const int notches = -wheel->angleDelta().y() / 120;
        if (notches != 0)
            wheelNotches(notches);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ErrorDialog::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        closeByProgram();
        return;
    }
    // The letter C, whatever the layout and modifiers, copies the whole text.
    if (key == Qt::Key_C || key == 0x0421 /* Cyrillic ES, on the C key */
        || event->nativeScanCode() == 54 /* the C key on X11 */) {
        event->accept();
        copyToClipboard(clipboardBlock());
        return;
    }
    event->ignore();
}

void ErrorDialog::wheelNotches(int notches)
{
    // setValue keeps the result inside the bar's range, and the connection made in the constructor
    // carries it to the field.
    scrollBar->setValue(scrollBar->value() + notches);
}

// Copies the selection alone, without the rules, unlike the letter C in handleKey, which takes
// clipboardBlock().
void ErrorDialog::copyText()
{
    const QString selected = messageText->textCursor().selectedText();
    // Paragraph separators of a selection become line breaks.
    QString text = selected;
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    copyToClipboard(text);
}

void ErrorDialog::selectAllText()
{
    messageText->selectAll();
}

} // namespace dorvela
