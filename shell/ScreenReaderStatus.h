#pragma once

#include <QObject>
#include <QVariantMap>

class QDBusVariant;

namespace dorvela {

// Whether a screen reader runs on the desktop: the accessibility bus's
// org.a11y.Status ScreenReaderEnabled, which the desktop sets as it starts
// and stops its screen reader, read once and followed while the program
// runs. Without a session bus or an accessibility bus it stays false. Each
// change is given to setScreenReaderRunning (toolkit/AccessibleControl).
class ScreenReaderStatus : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderStatus(QObject* parent = nullptr);

    bool running() const { return running_; }

signals:
    void changed(bool running);

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed, const QStringList& invalidated);

private:
    void setRunning(bool running);
    bool running_ = false;
};

} // namespace dorvela
