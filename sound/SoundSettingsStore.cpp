#include "sound/SoundSettingsStore.h"

#include "sound/SettingsFile.h"
#include "toolkit/Logging.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSettings>

#include <functional>
#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace dorvela {

namespace {

// The per-user file shared by the quiz program and the settings tool, where
// Qt keeps the settings of organisation "Velmora", application "Dorvela"
// (~/.config/Velmora/Dorvela.conf), in the folder QSettings::setPath names.
// A QSettings object reads the files it names as it is made, so only the
// organisation's own file (Velmora.conf, normally absent) is named; the
// program's file is in the folder of that name. The file is read and
// written as lines.
QString storePath()
{
    const QString organisationFile =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora")).fileName();
    const QFileInfo file(organisationFile);
    return file.path() + u'/' + file.completeBaseName() + QStringLiteral("/Dorvela.conf");
}

// Each problem of a file is noted once in a run: every later reading of the
// store meets it again.
bool firstTime(const QString& path, const char* problem)
{
    static QSet<QString> noted;
    const QString key = path + QLatin1Char('\n') + QLatin1String(problem);
    if (noted.contains(key))
        return false;
    noted.insert(key);
    return true;
}

// What identifies one version of the file on disk.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The store of this process: the file is read once and again only when it
// changed on disk; readings and updates of all threads (the ticket file is
// opened on a worker) take turns. File times are coarse: a file changed in
// the last two seconds before it was read might change again unseen with
// the same stamp, so it is read again each time until it is older (or this
// program wrote it).
struct Store {
    std::mutex mutex;
    QString path;
    FileStamp stamp;
    bool settled = false;
    std::optional<SettingsFile> file;
};

bool settledAt(const FileStamp& stamp, const QDateTime& read)
{
    return stamp.modifiedNs / 1000000 < read.toMSecsSinceEpoch() - 2000;
}

Store& sharedStore()
{
    static Store store;
    return store;
}

// The store as it is on disk, with Store().Mutex held. A file that cannot
// be read, or is over the size bound, gives nothing; the lines of a damaged
// file that are not understood are skipped. None of them is ever written
// over. Lines are named by number only: one may hold the ticket password.
const SettingsFile& openStoreLocked(Store& store)
{
    const QString path = storePath();
    const FileStamp stamp = stampOf(path);
    if (store.file && store.settled && store.path == path && store.stamp == stamp && stamp.exists)
        return *store.file;
    const QDateTime read = QDateTime::currentDateTimeUtc();
    SettingsFile file = SettingsFile::load(path);
    if (file.status() == SettingsFile::State::Unreadable && firstTime(file.path(), "unreadable")) {
        qCWarning(lcSettings).noquote() << "the settings file" << file.path()
                                        << "cannot be read - the defaults are used and nothing is saved";
    }
    if (file.status() == SettingsFile::State::TooLarge && firstTime(file.path(), "too large")) {
        qCWarning(lcSettings).noquote() << "the settings file" << file.path() << "is larger than"
                                        << SettingsFile::MaxSize << "bytes - it is not read, the defaults are used "
                                        << "and nothing is saved";
    }
    if (!file.damagedLines().isEmpty() && firstTime(file.path(), "damaged")) {
        qCWarning(lcSettings).noquote().nospace()
            << "the settings file " << file.path() << " is damaged at line " << file.damagedLines().constFirst()
            << " (" << file.damagedLines().size() << " damaged line(s) in all) - those lines are skipped, "
            << "their values take the defaults, and the file is never rewritten";
    }
    store.path = path;
    store.stamp = stamp;
    store.settled = settledAt(stamp, read);
    store.file = std::move(file);
    return *store.file;
}

// Reads the store, lets change set values, and saves the file when that
// changed it. The two programs may write at once: each replaces the file as
// a whole, and a lock file beside it keeps one program's reading and writing
// from interleaving with the other's, so that neither undoes the other's
// values. Without the lock (no folder yet, or held for long) it writes anyway;
// the threads of one program take turns in any case.
void update(const std::function<void(SettingsFile&)>& change)
{
    Store& store = sharedStore();
    const std::lock_guard guard(store.mutex);
    QLockFile lock(storePath() + QStringLiteral(".lock"));
    lock.tryLock(2000);
    SettingsFile file = openStoreLocked(store);
    if (file.status() != SettingsFile::State::Read && file.status() != SettingsFile::State::Missing)
        return;
    if (!file.damagedLines().isEmpty())
        return;
    change(file);
    if (!file.changed())
        return;
    QString error;
    if (!file.save(&error)) {
        if (firstTime(file.path(), "unwritable"))
            qCWarning(lcSettings).noquote() << "the settings file" << file.path() << "cannot be written:" << error;
        return;
    }
    store.stamp = stampOf(file.path());
    store.settled = true;
    store.file = SettingsFile::parse(file.path(), file.content());
}

SettingsFile openStore()
{
    Store& store = sharedStore();
    const std::lock_guard guard(store.mutex);
    return openStoreLocked(store);
}

// A stored number: "true" and "false" in any case are 1 and 0; otherwise the
// text before a ";" comment, as a 32-bit integer. Nothing when it is neither.
std::optional<int32_t> storedNumber(const QString& text)
{
    const QString number = text.section(QLatin1Char(';'), 0, 0).trimmed();
    if (number.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (number.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const int32_t n = number.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

void readSoundSettings(std::span<const SoundSetting> settings, SoundSettings& values)
{
    for (const SoundSetting& s : settings)
        values.*s.value = s.defaultValue;
    const SettingsFile store = openStore();
    for (const SoundSetting& s : settings) {
        const QString name = QString::fromLatin1(s.name);
        const std::optional<QString> text = store.text(name);
        if (!text)
            continue;
        const std::optional<int32_t> n = storedNumber(*text);
        if (!n) {
            qCWarning(lcSettings).noquote().nospace()
                << "the stored " << name << " \"" << *text
                << "\" is not a 32-bit number; it and the settings after it take their defaults";
            break;
        }
        values.*s.value = *n != 0;
    }
    writeSoundSettings(settings, values);
}

void writeSoundSettings(std::span<const SoundSetting> settings, const SoundSettings& values)
{
    update([settings, &values](SettingsFile& store) {
        for (const SoundSetting& s : settings) {
            if (s.written)
                store.setNumber(QString::fromLatin1(s.name), values.*s.value ? 1 : 0);
        }
    });
}

std::optional<QString> readStoredText(const QString& name)
{
    return openStore().text(name);
}

QString readTicketDatabasePassword()
{
    return readStoredText(QStringLiteral("TicketDatabasePassword")).value_or(QStringLiteral("kzrtpl"));
}

std::optional<QString> readTicketDatabaseSetting()
{
    return readStoredText(QStringLiteral("TicketDatabase"));
}

std::optional<QString> readTicketFolderSetting()
{
    return readStoredText(QStringLiteral("TicketFolder"));
}

std::optional<QString> readResultsFolderSetting()
{
    return readStoredText(QStringLiteral("ResultsFolder"));
}

std::optional<QString> readComputerNameSetting()
{
    return readStoredText(QStringLiteral("ComputerName"));
}

int readTicketDatabaseTurn()
{
    const std::optional<QString> text = readStoredText(QStringLiteral("TicketDatabaseTurn"));
    return text ? storedNumber(*text).value_or(0) : 0;
}

void writeTicketDatabaseTurn(int turn)
{
    update([turn](SettingsFile& store) { store.setNumber(QStringLiteral("TicketDatabaseTurn"), turn); });
}

int readReadAloudSetting()
{
    const std::optional<QString> text = readStoredText(QStringLiteral("ReadAloud"));
    if (!text)
        return 1;
    const std::optional<int32_t> mode = storedNumber(*text);
    if (!mode || *mode < 0 || *mode > 2) {
        qCWarning(lcSettings).noquote().nospace() << "the stored ReadAloud \"" << *text
                                                  << "\" is not 0, 1 or 2; 1 is used";
        return 1;
    }
    return *mode;
}

void writeReadAloudSetting(int mode)
{
    update([mode](SettingsFile& store) { store.setNumber(QStringLiteral("ReadAloud"), mode); });
}

} // namespace dorvela
