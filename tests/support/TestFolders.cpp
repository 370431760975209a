/*
 * Redirects the process's XDG folders to subfolders created under root_, by way of environment
 * variables. Construct it before anything looks up a settings or data path, as paths resolved
 * earlier stay as they were.
 */
#include "TestFolders.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace dorvela {

TestFolders::TestFolders()
{
    // Going on would leave the variables naming the user's own folders.
    if (!root_.isValid()) {
        std::fprintf(stderr, "no temporary folder for the test's settings: %s\n",
                     qPrintable(root_.errorString()));
        std::exit(1);
    }
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"XDG_CONFIG_DIRS", "system-config"},
    };
    for (const auto& f : folders) {
        const QString path = root_.filePath(QString::fromLatin1(f.folder));
        QDir().mkpath(path);
        // With root_ at /tmp/t, XDG_CONFIG_HOME becomes /tmp/t/config; child processes inherit it.
        qputenv(f.variable, QFile::encodeName(path));
    }
    // Qt takes a runtime folder only when no one else may enter it.
    QFile::setPermissions(root_.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace dorvela
