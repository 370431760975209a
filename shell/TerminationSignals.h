#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace dorvela {

// SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C in a terminal) end
// the program through its own closing steps rather than on the spot: the
// handler only writes to a pipe, and the event loop calls onSignal. One
// instance at a time; the signals take their default action again when it
// goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace dorvela
