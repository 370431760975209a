#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace dorvela {

// The plate that shows a task's explanation with the answer's feedback: a
// light rounded plate with dark text in the program's font, at most a few
// lines; text that does not fit ends in an ellipsis.
class ExplanationPlate : public QWidget {
public:
    ExplanationPlate(QWidget* parent, const QString& name);

    // Font, inner margins (beside and above and below the text), corner
    // radius and outline width, in pixels.
    void setPlateStyle(const QFont& font, int paddingX, int paddingY, int radius, int outline);

    // The lines text takes at width (the plate's outer width), without a
    // limit on their number.
    QStringList wrapLines(const QString& text, int width) const;
    // The outer height of a plate of this many lines.
    int heightFor(int lines) const;

    // Places the plate in area, as wide as area and as high as its lines
    // need, at the area's bottom or in its middle; at most maxLines lines and
    // no more than the area's height holds, the last one elided when the
    // text runs on. Shows it.
    void showText(const QString& text, const QRect& area, int maxLines, bool middle = false);

    QString text() const { return text_; }
    const QStringList& lines() const { return lines_; }

    static const QColor FillColour;
    static const QColor TextColour;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QStringList lines_;
    int paddingX_ = 6;
    int paddingY_ = 6;
    int radius_ = 8;
    int outline_ = 2;
};

} // namespace dorvela
