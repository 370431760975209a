#pragma once

#include <QColor>
#include <QWidget>

namespace dorvela {

// A transparent text label with a drop shadow: the text is drawn once in
// shadowColor, shadowSize pixels toward the lower right, and once in the
// font colour over it. Lines (separated by '\n') are centred or left-aligned.
// It sizes itself to its text, shadow included. A graphic control.
class ShadowLabel : public QWidget {
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget* parent = nullptr, const QString& name = {});

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& colour);
    int shadowSize() const { return shadowSize_; }
    void setShadowSize(int pixels);
    bool centered() const { return centered_; }
    void setCentered(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adjustToText();

    QString caption_;
    QColor fontColor_ = Qt::black;
    QColor shadowColor_ = Qt::gray;
    int shadowSize_ = 1;
    bool centered_ = false;
};

} // namespace dorvela
