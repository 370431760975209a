#pragma once

#include <QString>

namespace dorvela {

// The single-instance marker: an exclusive lock on a file named after the
// marker in the user's runtime folder, held until the process ends, and,
// because a file can be blocked (a folder or an unreadable file in its
// place), a Unix socket bound in the abstract namespace under a name made of
// the user and the lock file's path, which no file can block. The kernel
// releases both when the process dies, however it dies.
class InstanceMarker {
public:
    // The lock file for the marker name "Lumetra".
    static QString defaultPath();

    explicit InstanceMarker(const QString& path);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // Takes the marker atomically. False when another process holds either
    // part. A part that cannot be made at all does not stop the program.
    bool create();
    void destroy();
    bool created() const { return fd_ >= 0 || socket_ >= 0; }

private:
    QString path_;
    int fd_ = -1;     // the locked file
    int socket_ = -1; // the bound socket
};

} // namespace dorvela
