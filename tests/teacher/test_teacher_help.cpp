#include "teacher/TeacherHelp.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// The teachers' guide is read with a caret: the arrows move it line by line
// and word by word, where a screen reader reads; the text takes no typing.
TEST(TeacherHelp, TheGuideIsReadWithTheCaret)
{
    QMainWindow window;
    addHelpMenu(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.menuBar()->actions().front()->menu()->actions().front()->trigger();
    auto* text = window.findChild<QTextEdit*>("teachersGuide");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([text] { return text->window()->isActiveWindow(); }));
    EXPECT_TRUE(text->hasFocus());
    EXPECT_TRUE(text->isReadOnly());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(a, nullptr);
    // A text to read, not a label (whose whole text a screen reader says).
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().focused);
    QAccessibleTextInterface* caret = a->textInterface();
    ASSERT_NE(caret, nullptr);
    const QString before = text->toPlainText();
    const int firstLineEnd = int(before.indexOf(u'\n'));
    ASSERT_GT(firstLineEnd, 0);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int at; // the caret's offset after the key
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, firstLineEnd + 1},   // the next paragraph
        {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_Right, Qt::ControlModifier, int(before.indexOf(u':'))}, // past "Дорвела"
        {Qt::Key_End, Qt::NoModifier, firstLineEnd},
        {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        QTest::keyClick(text, s.key, s.modifiers);
        EXPECT_EQ(caret->cursorPosition(), s.at);
        EXPECT_EQ(text->textCursor().position(), s.at);
    }
    QTest::keyClicks(text, "abc");
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), before);
    // Shift and the arrows select, as in any text.
    QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(text->textCursor().selectedText().isEmpty());
}

} // namespace
