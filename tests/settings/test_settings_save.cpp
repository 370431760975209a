// A settings file is replaced whole or not at all: a short write, a full
// disk, a flush, close or rename that fails leave the old file as it was,
// with one line in the log; the new file keeps the old one's mode and owner.
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include "settings/SettingsFolder.h"
#include "support/WarningCount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dorvela;

namespace {

// A file as the teacher had it: the quiz's values, then lines the
// teacher wrote by hand at its end, about 12 KiB in all.
QByteArray teachersFile()
{
    QByteArray ini = "[General]\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\nSound_From_WinAPI=0\n"
                     "TicketDatabase=*\nTicketDatabaseTurn=3\n";
    for (int i = 1; ini.size() < 12800; ++i)
        ini += "; the teacher's note " + QByteArray::number(i) + ": ticket " + QByteArray::number(i % 7)
               + " goes with the lesson on the crossing\n";
    return ini + "ResultsFolder=/srv/results ; the last line\n";
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What a folder holds besides the given file: a save leaves nothing behind.
QStringList othersIn(const QString& folder, const QString& file)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QFileInfo(file).fileName());
    return names;
}

// The calls a fake makes: counted from the save's first.
int callsMade = 0;

struct FaultCase {
    const char* name;
    SettingsFile::SystemCalls calls;
    bool saved;
    const char* error; // a part of the reason given
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFileFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SettingsFileFaults, LeaveTheOldFileWholeOrWriteTheNewOneWhole)
{
    const FaultCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dorvela.conf"));
    const QByteArray before = teachersFile();
    writeFile(path, before);
    SettingsFile file = SettingsFile::load(path);
    file.setNumber(u"TicketDatabaseTurn", 4);
    callsMade = 0;
    QString error;
    EXPECT_EQ(file.save(&error, c.calls), c.saved) << error.toStdString();
    EXPECT_EQ(bytesOf(path), c.saved ? file.content() : before);
    if (!c.saved) {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
    EXPECT_EQ(othersIn(dir.path(), path), QStringList());
}

using Calls = SettingsFile::SystemCalls;

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileFaults,
    ::testing::Values(
        FaultCase{"ShortWritesAreWrittenOn",
                  Calls{[](int fd, const void* data, size_t size) { return ::write(fd, data, std::min<size_t>(size, 100)); },
                        nullptr, nullptr, nullptr},
                  true, ""},
        FaultCase{"AnInterruptedWriteIsTriedAgain",
                  Calls{[](int fd, const void* data, size_t size) -> ssize_t {
                            if (callsMade++ == 0) {
                                errno = EINTR;
                                return -1;
                            }
                            return ::write(fd, data, size);
                        },
                        nullptr, nullptr, nullptr},
                  true, ""},
        FaultCase{"AFullDiskAfterAShortWrite",
                  Calls{[](int fd, const void* data, size_t size) -> ssize_t {
                            if (callsMade++ == 0)
                                return ::write(fd, data, std::min<size_t>(size, 4096));
                            errno = ENOSPC;
                            return -1;
                        },
                        nullptr, nullptr, nullptr},
                  false, "4096 of"},
        FaultCase{"AWriteThatTakesNothing",
                  Calls{[](int, const void*, size_t) -> ssize_t { return 0; }, nullptr, nullptr, nullptr}, false,
                  "0 of"},
        FaultCase{"AFlushThatFails",
                  Calls{nullptr,
                        [](int) {
                            errno = EIO;
                            return -1;
                        },
                        nullptr, nullptr},
                  false, "flushed"},
        FaultCase{"ACloseThatFails",
                  Calls{nullptr, nullptr,
                        [](int fd) {
                            ::close(fd);
                            errno = EIO;
                            return -1;
                        },
                        nullptr},
                  false, "closed"},
        FaultCase{"ARenameThatFails",
                  Calls{nullptr, nullptr, nullptr,
                        [](const char*, const char*) {
                            errno = EACCES;
                            return -1;
                        }},
                  false, "renamed"}),
    [](const auto& test) { return std::string(test.param.name); });

// The kernel cuts a write short at the file size limit (as at a full disk)
// and fails the next one: the store keeps the old file, says so once, and
// writes when it can again.
TEST(SettingsStoreSave, AWriteCutShortByTheKernelLeavesTheOldFile)
{
    SettingsFolder folder;
    const QByteArray before = teachersFile();
    folder.write(before);
    const WarningCount warnings("dorvela.settings");

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit cut = old;
    cut.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    folder.settings().setTicketDatabaseTurn(4);
    folder.settings().setTicketDatabaseTurn(5);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(folder.bytes(), before);
    EXPECT_EQ(warnings.lines(), 1);
    EXPECT_EQ(othersIn(folder.dir.path() + QStringLiteral("/Velmora"), folder.filePath()), QStringList());

    folder.settings().setTicketDatabaseTurn(6);
    EXPECT_EQ(folder.stored().value(QStringLiteral("TicketDatabaseTurn")), QStringLiteral("6"));
    EXPECT_TRUE(folder.bytes().endsWith("ResultsFolder=/srv/results ; the last line\n"));
    EXPECT_EQ(folder.bytes().size(), before.size());
}

// The new file has the old one's mode (a file that holds the ticket
// password may be the account's alone) and, for root, its owner; a first
// file the umask's mode; a link at the path stays a link to the file.
TEST(SettingsStoreSave, TheNewFileKeepsTheOldOnesModeAndOwner)
{
    SettingsFolder folder;
    folder.write("[General]\nTicketDatabasePassword=s3cret\n");
    const QByteArray path = QFile::encodeName(folder.filePath());
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    }
    folder.settings().setTicketDatabaseTurn(1);
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(folder.stored().value(QStringLiteral("TicketDatabaseTurn")), QStringLiteral("1"));

    SettingsFolder first;
    const mode_t umask = ::umask(027);
    first.settings().setTicketDatabaseTurn(1);
    ::umask(umask);
    ASSERT_EQ(::stat(QFile::encodeName(first.filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    SettingsFolder linked;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.conf"));
    writeFile(target, "[General]\nReadAloud=2\n");
    QDir().mkpath(QFileInfo(linked.filePath()).path());
    ASSERT_TRUE(QFile::link(target, linked.filePath()));
    linked.settings().setTicketDatabaseTurn(2);
    EXPECT_TRUE(QFileInfo(linked.filePath()).isSymLink());
    EXPECT_EQ(bytesOf(target), "[General]\nReadAloud=2\nTicketDatabaseTurn=2\n");
}

// The full-disk test runs in a child process with a mount namespace of its
// own: root makes one; another account one inside a user namespace of its
// own, where the kernel allows that. Exit 77: no mount can be made here.
constexpr int NoMount = 77;

std::string enterMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no user namespace: ") + std::strerror(errno);
        auto put = [](const char* file, const std::string& text) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")
            || !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
            return "the user namespace's ids cannot be mapped";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount --make-rprivate /: ") + std::strerror(errno);
    return {};
}

// Fills the filesystem of folder, then frees room bytes of it again.
bool fill(const QString& folder, qint64 room)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    return room == 0 || filler.resize(std::max<qint64>(filler.size() - room, 0));
}

// In the child: a 64 KiB filesystem holding the teacher's file, full or
// with one page free; the quiz writes its turn as at every start.
int fullDiskChild(const QString& mountPoint, std::string& report)
{
    if (const std::string why = enterMountNamespace(); !why.empty()) {
        report = why;
        return NoMount;
    }
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        report = std::string("mount -t tmpfs: ") + std::strerror(errno);
        return NoMount;
    }
    const QString folder = mountPoint + QStringLiteral("/Velmora");
    const QString path = folder + QStringLiteral("/Dorvela.conf");
    QDir().mkpath(folder);
    const QByteArray before = teachersFile();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(before) != before.size()) {
            report = "the teacher's file does not fit";
            return 1;
        }
    }
    // One page of the room the lock file beside takes, the rest the new file.
    for (const qint64 room : {qint64(0), qint64(8192)}) {
        if (!fill(mountPoint, room)) {
            report = "the filesystem cannot be filled";
            return 1;
        }
        const WarningCount warnings("dorvela.settings");
        Settings settings(path, {});
        settings.setTicketDatabaseTurn(4);
        if (bytesOf(path) != before) {
            report = "with " + std::to_string(room) + " bytes free the file became "
                   + std::to_string(bytesOf(path).size()) + " bytes of " + std::to_string(before.size());
            return 1;
        }
        if (warnings.lines() != 1) {
            report = "with " + std::to_string(room) + " bytes free " + std::to_string(warnings.lines())
                   + " lines were logged, not 1";
            return 1;
        }
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("Dorvela.conf"));
        left.removeAll(QStringLiteral("Dorvela.conf.lock"));
        if (!left.isEmpty()) {
            report = "left behind: " + left.join(u' ').toStdString();
            return 1;
        }
    }
    // With room again the turn is written, and the teacher's lines stay.
    QFile::remove(mountPoint + QStringLiteral("/filler"));
    Settings settings(path, {});
    settings.setTicketDatabaseTurn(4);
    QByteArray expected = before;
    expected.replace("TicketDatabaseTurn=3", "TicketDatabaseTurn=4");
    if (bytesOf(path) != expected) {
        report = "with room again the file is not the one expected";
        return 1;
    }
    return 0;
}

TEST(SettingsStoreSave, AFullFilesystemLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(out[0]);
        std::string report;
        const int code = fullDiskChild(mountPoint, report);
        (void)!::write(out[1], report.data(), report.size());
        ::_exit(code);
    }
    ::close(out[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0)
            report.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << report;
    if (WEXITSTATUS(status) == NoMount)
        GTEST_SKIP() << "no small filesystem can be mounted here: " << report;
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
}

} // namespace
