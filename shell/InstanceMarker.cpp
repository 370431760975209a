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

namespace {

enum class TTaken { Yes, HeldElsewhere, Impossible };

TTaken LockFile(const QString& path, int& fd)
{
    const QByteArray native = QFile::encodeName(path);
    const int file = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return TTaken::Impossible;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(file);
        return held ? TTaken::HeldElsewhere : TTaken::Impossible;
    }
    fd = file;
    return TTaken::Yes;
}

// The socket's abstract name: the marker's file name, the user and a hash
// of the lock file's full path (a leading zero byte puts it outside the
// file system).
QByteArray SocketName(const QString& path)
{
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha1).toHex();
    return QByteArray(1, '\0') + QFile::encodeName(QFileInfo(path).fileName()).left(32) + ':'
           + QByteArray::number(::getuid()) + ':' + hash;
}

TTaken BindSocket(const QString& path, int& fd)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return TTaken::Impossible;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = SocketName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const bool held = errno == EADDRINUSE;
        ::close(s);
        return held ? TTaken::HeldElsewhere : TTaken::Impossible;
    }
    fd = s;
    return TTaken::Yes;
}

} // namespace

QString TInstanceMarker::DefaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/Lumetra.lock");
}

TInstanceMarker::TInstanceMarker(const QString& path)
    : path_(path)
{
}

TInstanceMarker::~TInstanceMarker()
{
    Destroy();
}

bool TInstanceMarker::Create()
{
    if (Created())
        return true;
    const TTaken file = LockFile(path_, fd_);
    if (file == TTaken::HeldElsewhere)
        return false;
    if (file == TTaken::Impossible)
        qCWarning(lcPlatform) << "the instance marker file cannot be locked:" << path_;
    if (BindSocket(path_, socket_) == TTaken::HeldElsewhere) {
        Destroy();
        return false;
    }
    return true; // what could not be made does not keep the user out
}

void TInstanceMarker::Destroy()
{
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}
