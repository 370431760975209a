#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace dorvela {

// The menu's question for the exit password, drawn as the quit panel is: a
// rounded blue panel with a white edge, its caption in the menu's letters, a
// field that shows dots for what is typed, and a line below that says what
// to do, or that the password was wrong. Hidden until it opens. The field
// takes the typed letters; the presses of Enter and Escape go on to the
// menu's keys, the releases of every key are told by keyReleased.
class ExitPasswordPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExitPasswordPanel(QWidget* page);

    // Takes the place of the quit panel's picture (its rectangle on the
    // page) at the tier's scale.
    void layOut(const QRect& place, double scale);

    bool isOpen() const { return !isHidden(); }
    // Opens empty with the hint, the keyboard focus in the field.
    void open();
    void close();
    // Empties the field and says that the password was wrong.
    void refuse();

    QString typed() const;
    // The keyboard focus in the field, where the typing goes.
    void focusField();

signals:
    // A key was let go while the field had the keyboard focus.
    void keyReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Tab stays in the field: nothing else on the menu takes typing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessage(const QString& text, const QColor& colour);

    QLineEdit* field_;
    QLabel* message_;
    double scale_ = 1.0;
};

} // namespace dorvela
