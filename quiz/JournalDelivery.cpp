// The delivery of the journal in a process of its own: the quiz started
// again with the place's parts as arguments, and the process's side.

#include "quiz/ResultsJournal.h"

#include "toolkit/Logging.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace dorvela {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

constexpr char kDeliveryOption[] = "--deliver-journal";

// Every file but the standard ones closed in the process spawned.
void closeInheritedFiles(posix_spawn_file_actions_t& files)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#else
    // Those open now; a file that is closed by then is passed over.
    const QStringList open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System);
    for (const QString& name : open) {
        bool number = false;
        const int fd = name.toInt(&number);
        if (number && fd > 2)
            posix_spawn_file_actions_addclose(&files, fd);
    }
#endif
}

} // namespace

ResultsJournal::Deliver deliveryProcess(const QString& executable)
{
    return [program = QFile::encodeName(executable)](JournalWriter& writer) {
        const JournalPlace& place = writer.place();
        const QList<QByteArray> arguments{program,
                                          kDeliveryOption,
                                          QFile::encodeName(place.folder),
                                          place.createFolder ? "1" : "0",
                                          QFile::encodeName(place.fileName),
                                          QFile::encodeName(place.spool),
                                          QFile::encodeName(place.history)};
        std::vector<char*> argv;
        for (const QByteArray& a : arguments)
            argv.push_back(const_cast<char*>(a.constData()));
        argv.push_back(nullptr);
        // Nothing of this program but the standard files goes with it: a
        // delivery that hangs on the share holds no lock of this program's.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        closeInheritedFiles(files);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t mask;
        sigemptyset(&mask);
        sigaddset(&mask, SIGPIPE); // a write to a file that is no file fails, never ends it
        posix_spawnattr_setsigmask(&attributes, &mask);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (failed != 0) {
            qCWarning(lcResults).noquote() << "cannot start the delivery" << QString::fromLocal8Bit(argv[0]) << ':'
                                           << errnoText(failed) << "- delivered from this program";
            return writer.deliverSpool();
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
}

std::optional<int> runJournalDelivery(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], kDeliveryOption) != 0)
        return std::nullopt;
    if (argc != 7)
        return 2;
    JournalPlace place;
    place.folder = QFile::decodeName(argv[2]);
    place.createFolder = std::strcmp(argv[3], "1") == 0;
    place.fileName = QFile::decodeName(argv[4]);
    place.spool = QFile::decodeName(argv[5]);
    place.history = QFile::decodeName(argv[6]);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    return JournalWriter(std::move(place)).deliverSpool() ? 0 : 1;
}

} // namespace dorvela
