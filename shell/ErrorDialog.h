#pragma once

#include <QDialog>
#include <QString>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace dorvela {

// The system message box used before any window exists. The title is shown
// with a leading space; with terminate the application is asked to end.
void warningBox(const QString& title, const QString& message, bool terminate);

// Puts text on the clipboard as plain text.
void copyToClipboard(const QString& text);

// The error window: a small always-on-top dialog with a read-only text field,
// a close button and a copy function. Created hidden and reused.
class ErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ErrorDialog(QWidget* mainWindow);

    // Shows message modally; returns when the window has been closed.
    void showText(const QString& message);

    // What the letter C copies: a rule of 58 minus signs, the text, the rule,
    // every line ending in CR LF.
    QString clipboardBlock() const;

    QPlainTextEdit* messageText;
    QScrollBar* scrollBar;
    QPushButton* closeButton;
    QMenu* contextMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void handleKey(QKeyEvent* event);
    void closeByProgram();
    void wheelNotches(int notches);
    void copyText();
    void selectAllText();

    QWidget* mainWindow_;
    bool closingByProgram_ = false;
};

} // namespace dorvela
