#pragma once

#include <QColor>
#include <QWidget>

// A transparent text label with a drop shadow: the text is drawn once in
// ShadowColor, ShadowSize pixels toward the lower right, and once in the
// font colour over it. Lines (separated by '\n') are centred or left-aligned.
// It sizes itself to its text, shadow included. A graphic control.
class TRxLabel : public QWidget {
    Q_OBJECT
public:
    explicit TRxLabel(QWidget* parent = nullptr, const QString& name = {});

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& colour);
    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& colour);
    int ShadowSize() const { return shadowSize_; }
    void SetShadowSize(int pixels);
    bool Centered() const { return centered_; }
    void SetCentered(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AdjustToText();

    QString caption_;
    QColor fontColor_ = Qt::black;
    QColor shadowColor_ = Qt::gray;
    int shadowSize_ = 1;
    bool centered_ = false;
};
