#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace dorvela {

// Answers the next modal dialog of type T that opens (a message box, a
// name's question) as answer says, once it is on view; counts the dialogs
// answered in *count when given. For the dialogs a test's call opens and
// waits on; gives up after ten seconds.
template <class T>
void answerNext(std::function<void(T*)> answer, int* count = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, count, ticks] {
        if (++*ticks > 1000) { // none opened: a failure the test itself shows
            timer->deleteLater();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                if (count)
                    ++*count;
                answer(dialog);
                return;
            }
        }
    });
    timer->start();
}

} // namespace dorvela
