/*
 * Checks the error window's layout, keys, clipboard text and scrolling by driving a real
 * ErrorDialog. Showing the text blocks until the window closes, so each interaction is queued
 * beforehand and runs inside that call. The steps copy what they see into locals of the test,
 * which are checked after the window has gone. A window that the steps leave open is closed with
 * Escape, so every test that shows one relies on that key working.
 */
#include "shell/ErrorDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Delivers the press synchronously, so its effect can be checked on the next line. No release
// follows, and a key the target ignores travels on to its parent widgets.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
}

// Runs showText and, once the window is up, the given steps; returns whether
// the window closed by itself within the time.
bool showAndDo(ErrorDialog& window, const QString& text, const std::function<void()>& steps)
{
    bool closed = false;
    // Must be queued before showText, which returns only once the window is closed. The captures
    // by reference stay valid because this function is still waiting in that call when the timer
    // fires.
    QTimer::singleShot(0, [&] {
        steps();
        if (window.isVisible()) {
            // Not closed by the steps: close it so the test goes on.
            QTimer::singleShot(0, [&] { pressKey(&window, Qt::Key_Escape); });
        } else {
            closed = true;
        }
    });
    window.showText(text);
    return closed;
}

TEST(ErrorWindow, LayoutAndHeading)
{
    QWidget main;
    main.setGeometry(0, 0, 1280, 1024);
    ErrorDialog window(&main);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ"));
    EXPECT_EQ(window.size(), QSize(402, 169));
    EXPECT_EQ(window.messageText->geometry(), QRect(9, 8, 365, 105));
    EXPECT_TRUE(window.messageText->isReadOnly());
    EXPECT_EQ(window.scrollBar->geometry(), QRect(373, 8, 19, 105));
    EXPECT_EQ(window.closeButton->geometry(), QRect(143, 129, 116, 27));
    EXPECT_EQ(window.closeButton->text(), QStringLiteral("Закрыть"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    QPoint shownAt;
    bool focused = false;
    showAndDo(window, QStringLiteral("x"), [&] {
        shownAt = window.pos();
        focused = window.focusWidget() == window.closeButton;
    });
    // The window is centred on its parent: 1280 / 2 = 640 less half of 402, and 1024 / 2 = 512
    // less half of 169 rounded down, which gives (439, 428).
    EXPECT_EQ(shownAt, QPoint(640 - 201, 512 - 84));
    EXPECT_TRUE(focused);
}

TEST(ErrorWindow, SpaceEscapeAndEnterCloseTheWindow)
{
    ErrorDialog window(nullptr);
    for (int key : {Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        // Sent to the focused button, as a real key would be.
        EXPECT_TRUE(showAndDo(window, QStringLiteral("m"), [&] { pressKey(window.closeButton, key); }))
            << key;
    }
}

TEST(ErrorWindow, LetterCCopiesTheFramedTextAndKeepsTheWindowOpen)
{
    ErrorDialog window(nullptr);
    const QString rule(58, QLatin1Char('-'));
    const QString expected = rule + "\r\n" + QStringLiteral("Ошибка чтения файла: LOGO.BPF") + "\r\n" + rule + "\r\n";
    for (auto mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                      Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)}) {
        // Without this, the text copied in the previous round would satisfy the check even if
        // these modifiers stopped the copy.
        QGuiApplication::clipboard()->clear();
        bool openAfterC = false;
        const bool closedByItself = showAndDo(window, QStringLiteral("Ошибка чтения файла: LOGO.BPF"), [&] {
            pressKey(window.closeButton, Qt::Key_C, mods);
            openAfterC = window.isVisible();
        });
        EXPECT_FALSE(closedByItself);
        EXPECT_TRUE(openAfterC);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    }
}

TEST(ErrorWindow, CloseRequestsFromOutsideAreRefused)
{
    ErrorDialog window(nullptr);
    bool stillOpen = false;
    showAndDo(window, QStringLiteral("m"), [&] {
        // Goes through the close event, as a window manager's request does; the refusal leaves the
        // window visible, and the helper's Escape then ends it.
        window.close();
        stillOpen = window.isVisible();
    });
    EXPECT_TRUE(stillOpen);
}

TEST(ErrorWindow, WheelMovesTheBarOneStepANotch)
{
    ErrorDialog window(nullptr);
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("строка %1").arg(i);
    int afterDown = -1, afterUp = -1, before = -1, max = 0;
    showAndDo(window, lines.join(QLatin1Char('\n')), [&] {
        max = window.scrollBar->maximum();
        before = window.scrollBar->value();
        auto wheel = [&](int delta) {
            // The angle is counted in eighths of a degree, 120 to a usual notch, and negative
            // turns down. The pixel delta stays null, so only the angle can move the bar.
            QWheelEvent e(QPointF(10, 10), window.messageText->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(window.messageText->viewport(), &e);
        };
        wheel(-240); // two notches down
        afterDown = window.scrollBar->value();
        wheel(120);
        afterUp = window.scrollBar->value();
    });
    // The range must exceed two steps, or the bar's end could hide a wheel that moves too far.
    // From 0, -240 leads to 2 and +120 back to 1.
    EXPECT_GT(max, 2);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(afterDown, 2);
    EXPECT_EQ(afterUp, 1);
    EXPECT_EQ(window.messageText->verticalScrollBar()->value(), 1) << "the field scrolls with the bar";
}

TEST(ErrorWindow, SelectAllAndCopySelection)
{
    ErrorDialog window(nullptr);
    QString copied;
    showAndDo(window, QStringLiteral("первая\nвторая"), [&] {
        pressKey(window.messageText, Qt::Key_A, Qt::ControlModifier);
        // The menu's first action has to be the one that copies the selection; a new entry placed
        // before it breaks this test. The line break comes out as CR LF.
        window.contextMenu->actions().first()->trigger();
        copied = QGuiApplication::clipboard()->text();
    });
    EXPECT_EQ(copied, QStringLiteral("первая\r\nвторая"));
}

} // namespace
