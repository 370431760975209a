/*
 * Marks the running instance by two means taken in turn: a non-blocking exclusive lock on a file,
 * then a socket bound to an abstract name derived from that file's path. create gives up when
 * either is held elsewhere and otherwise lets the program run, even if neither could be made.
 * destroy releases what was taken and is also run by the destructor.
 */
#include "shell/InstanceMarker.h"

#include "toolkit/Logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace dorvela {

namespace {

enum class Taken { Yes, HeldElsewhere, Impossible };

Taken lockFile(const QString& path, int& fd)
{
    const QByteArray native = QFile::encodeName(path);
    // Close-on-exec keeps a program started by exec from inheriting the descriptor and, with it,
    // the lock.
    const int file = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return Taken::Impossible;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        const bool held = errno == EWOULDBLOCK;
        ::close(file);
        return held ? Taken::HeldElsewhere : Taken::Impossible;
    }
    fd = file;
    return Taken::Yes;
}

// The socket's abstract name: the marker's file name, the user and a hash
// of the lock file's full path (a leading zero byte puts it outside the
// file system).
QByteArray socketName(const QString& path)
{
    // The name fits the 108 bytes that Linux gives sun_path: at most 1 + 32 + 1 + 10 + 1 + 40 =
    // 85.
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha1).toHex();
    return QByteArray(1, '\0') + QFile::encodeName(QFileInfo(path).fileName()).left(32) + ':'
           + QByteArray::number(::getuid()) + ':' + hash;
}

Taken bindSocket(const QString& path, int& fd)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Taken::Impossible;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = socketName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // An abstract name is delimited by its length, not by a zero, so the exact length is passed: 2
    // + 59 = 61 for Lumetra.lock and user 1000.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const bool held = errno == EADDRINUSE;
        ::close(s);
        return held ? Taken::HeldElsewhere : Taken::Impossible;
    }
    fd = s;
    return Taken::Yes;
}

} // namespace

QString InstanceMarker::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/Lumetra.lock");
}

InstanceMarker::InstanceMarker(const QString& path)
    : path_(path)
{
}

InstanceMarker::~InstanceMarker()
{
    destroy();
}

bool InstanceMarker::create()
{
    if (created())
        return true;
    const Taken file = lockFile(path_, fd_);
    if (file == Taken::HeldElsewhere)
        return false;
    if (file == Taken::Impossible)
        qCWarning(lcPlatform) << "the instance marker file cannot be locked:" << path_;
    if (bindSocket(path_, socket_) == Taken::HeldElsewhere) {
        // Gives back a file lock taken just above, so a refused instance does not keep half of the
        // marker.
        destroy();
        return false;
    }
    return true; // what could not be made does not keep the user out
}

void InstanceMarker::destroy()
{
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        // With -1 a second destroy has nothing to release. The file stays on disk: removing it
        // could let two processes lock different files under one path.
        fd_ = -1;
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

} // namespace dorvela
