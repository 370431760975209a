#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dorvela {

// The password that leaving the quiz asks for in a lesson (the setting
// ExitPassword, normally locked in the system-wide settings file). Every
// pupil can read that file, so it holds a hash in crypt(3) form, never the
// password: `openssl passwd -6` or `mkpasswd` makes one. Without the setting
// leaving asks for nothing.
class ExitPassword {
public:
    // No password: leaving asks for nothing.
    ExitPassword() = default;

    // The password the stored value stands for. An empty value asks for
    // nothing. A value that is no hash crypt(3) knows asks for a password
    // that nothing opens, so that a lesson stays locked until the setting is
    // mended; that leaves a line in the log.
    static ExitPassword fromSetting(const std::optional<QString>& stored);

    bool isRequired() const { return required_; }
    // Whether typed is the password.
    bool accepts(const QString& typed) const;

private:
    bool required_ = false;
    QByteArray hash_; // empty when no password opens
};

} // namespace dorvela
