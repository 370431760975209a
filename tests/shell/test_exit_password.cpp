#include "shell/ExitPassword.h"

#include <QByteArray>
#include <QString>

#include <crypt.h>

#include <gtest/gtest.h>

#include <memory>

using namespace dorvela;

namespace {

// A hash of password by the method that prefix names, as an administrator
// makes one (`openssl passwd -6`, `mkpasswd -m yescrypt`).
QString hashOf(const char* prefix, const QString& password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(prefix, 0, nullptr, 0, salt, sizeof salt))
        return {};
    const auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_r(password.toUtf8().constData(), salt, data.get());
    return hash ? QString::fromLatin1(hash) : QString();
}

TEST(ExitPassword, NoValueAsksForNothing)
{
    for (const std::optional<QString>& stored : {std::optional<QString>(), std::optional<QString>(""),
                                                 std::optional<QString>("  ")}) {
        const ExitPassword password = ExitPassword::fromSetting(stored);
        EXPECT_FALSE(password.isRequired());
        EXPECT_TRUE(password.accepts(QString()));
    }
}

TEST(ExitPassword, AHashOpensForItsPasswordOnly)
{
    const QString secret = QStringLiteral("учитель 1");
    for (const char* method : {"$6$", "$5$", "$y$", "$2b$"}) {
        SCOPED_TRACE(method);
        const QString hash = hashOf(method, secret);
        ASSERT_FALSE(hash.isEmpty());
        const ExitPassword password = ExitPassword::fromSetting(hash);
        EXPECT_TRUE(password.isRequired());
        EXPECT_TRUE(password.accepts(secret));
        for (const QString& wrong : {QString(), QStringLiteral("учитель"), QStringLiteral("учитель 1 "),
                                     QStringLiteral("УЧИТЕЛЬ 1"), hash}) {
            EXPECT_FALSE(password.accepts(wrong)) << wrong.toStdString();
        }
        // Blanks around the stored value are the settings file's, not the hash's.
        EXPECT_TRUE(ExitPassword::fromSetting(QStringLiteral("  ") + hash + QStringLiteral(" ")).accepts(secret));
    }
}

// A value that is no usable hash locks the exit for every password, itself
// included: the administrator meant to lock it.
TEST(ExitPassword, AValueThatIsNoHashOpensForNothing)
{
    const char* const values[] = {
        "secret",        // the password itself, which every pupil could read
        "abJnggxhB/yWI", // the old DES form, eight letters of a password at most
        "$9$unknown$method",
        "$6$",
        "*",
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const ExitPassword password = ExitPassword::fromSetting(QString::fromLatin1(value));
        EXPECT_TRUE(password.isRequired());
        for (const QString& typed : {QString(), QString::fromLatin1(value), QStringLiteral("secret")})
            EXPECT_FALSE(password.accepts(typed));
    }
}

TEST(ExitPassword, ALongTypedTextIsRefusedUnhashed)
{
    const QString longText(5000, QLatin1Char('a'));
    const ExitPassword password = ExitPassword::fromSetting(hashOf("$6$", longText));
    EXPECT_FALSE(password.accepts(longText));
    EXPECT_FALSE(password.accepts(QString(5000, QLatin1Char('b'))));
}

} // namespace
