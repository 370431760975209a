#pragma once

#include <QImage>
#include <QWidget>

namespace dorvela {

// A route picture shown over the question (arrows drawn yellow) in the
// colour of a right answer: its yellow turned green, shade for shade; its
// other colours (the dark outline, a red stop hand) as they were.
QImage rightRouteImage(QImage route);

// The shape beside a marked text variant after an answer: a tick in a green
// disc for the right variant, a cross in a red disc for a wrongly chosen one,
// both ringed in white, so the two differ without their colours.
class AnswerMark : public QWidget {
public:
    enum class Kind { Right, Wrong };

    AnswerMark(QWidget* parent, const QString& name);

    void setKind(Kind kind);
    Kind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind_ = Kind::Right;
};

} // namespace dorvela
