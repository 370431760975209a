#include "shell/ExitPassword.h"

#include "toolkit/Logging.h"

#include <crypt.h>

#include <memory>

namespace dorvela {

namespace {

// No one types a password this long; a longer text is not hashed.
constexpr qsizetype kMaxTyped = 1024;

// The hash of text with the method and salt of setting, or nothing when
// crypt(3) refuses the setting.
std::optional<QByteArray> hashed(const QByteArray& text, const QByteArray& setting)
{
    // Large (tens of kilobytes): not on the stack.
    const auto data = std::make_unique<crypt_data>();
    const char* result = crypt_r(text.constData(), setting.constData(), data.get());
    // A refused setting gives null or a failure token starting with "*".
    if (!result || result[0] == '*')
        return std::nullopt;
    return QByteArray(result);
}

// Compares in a time that does not depend on where the two differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

ExitPassword ExitPassword::fromSetting(const std::optional<QString>& stored)
{
    ExitPassword password;
    const QString value = stored.value_or(QString()).trimmed();
    if (value.isEmpty())
        return password;
    password.required_ = true;
    const QByteArray hash = value.toUtf8();
    // Only the modern methods, which all start with "$": the old DES form
    // takes eight characters of a password at most.
    if (hash.startsWith('$') && hashed(QByteArray(), hash)) {
        password.hash_ = hash;
    } else {
        qCWarning(lcPlatform) << "the ExitPassword setting is not a password hash (make one with"
                              << "`openssl passwd -6`) - no password leaves the quiz until it is mended";
    }
    return password;
}

bool ExitPassword::accepts(const QString& typed) const
{
    if (!required_)
        return true;
    if (hash_.isEmpty() || typed.size() > kMaxTyped)
        return false;
    const std::optional<QByteArray> result = hashed(typed.toUtf8(), hash_);
    return result && sameBytes(*result, hash_);
}

} // namespace dorvela
