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

namespace {

// The per-user file shared by the quiz program and the settings tool, where
// Qt keeps the settings of organisation "Velmora", application "Dorvela"
// (~/.config/Velmora/Dorvela.conf), in the folder QSettings::setPath names.
// A QSettings object reads the files it names as it is made, so only the
// organisation's own file (Velmora.conf, normally absent) is named; the
// program's file is in the folder of that name. The file is read and
// written as lines.
QString StorePath()
{
    const QString organisationFile =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora")).fileName();
    const QFileInfo file(organisationFile);
    return file.path() + u'/' + file.completeBaseName() + QStringLiteral("/Dorvela.conf");
}

// Each problem of a file is noted once in a run: every later reading of the
// store meets it again.
bool FirstTime(const QString& path, const char* problem)
{
    static QSet<QString> noted;
    const QString key = path + QLatin1Char('\n') + QLatin1String(problem);
    if (noted.contains(key))
        return false;
    noted.insert(key);
    return true;
}

// What identifies one version of the file on disk.
struct TFileStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const QString& path)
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
struct TStore {
    std::mutex Mutex;
    QString Path;
    TFileStamp Stamp;
    bool Settled = false;
    std::optional<TSettingsFile> File;
};

bool SettledAt(const TFileStamp& stamp, const QDateTime& read)
{
    return stamp.ModifiedNs / 1000000 < read.toMSecsSinceEpoch() - 2000;
}

TStore& Store()
{
    static TStore store;
    return store;
}

// The store as it is on disk, with Store().Mutex held. A file that cannot
// be read, or is over the size bound, gives nothing; the lines of a damaged
// file that are not understood are skipped. None of them is ever written
// over. Lines are named by number only: one may hold the ticket password.
const TSettingsFile& OpenStoreLocked(TStore& store)
{
    const QString path = StorePath();
    const TFileStamp stamp = StampOf(path);
    if (store.File && store.Settled && store.Path == path && store.Stamp == stamp && stamp.Exists)
        return *store.File;
    const QDateTime read = QDateTime::currentDateTimeUtc();
    TSettingsFile file = TSettingsFile::Load(path);
    if (file.Status() == TSettingsFile::State::Unreadable && FirstTime(file.Path(), "unreadable")) {
        qCWarning(lcSettings).noquote() << "the settings file" << file.Path()
                                        << "cannot be read - the defaults are used and nothing is saved";
    }
    if (file.Status() == TSettingsFile::State::TooLarge && FirstTime(file.Path(), "too large")) {
        qCWarning(lcSettings).noquote() << "the settings file" << file.Path() << "is larger than"
                                        << TSettingsFile::MaxSize << "bytes - it is not read, the defaults are used "
                                        << "and nothing is saved";
    }
    if (!file.DamagedLines().isEmpty() && FirstTime(file.Path(), "damaged")) {
        qCWarning(lcSettings).noquote().nospace()
            << "the settings file " << file.Path() << " is damaged at line " << file.DamagedLines().constFirst()
            << " (" << file.DamagedLines().size() << " damaged line(s) in all) - those lines are skipped, "
            << "their values take the defaults, and the file is never rewritten";
    }
    store.Path = path;
    store.Stamp = stamp;
    store.Settled = SettledAt(stamp, read);
    store.File = std::move(file);
    return *store.File;
}

// Reads the store, lets change set values, and saves the file when that
// changed it. The two programs may write at once: each replaces the file as
// a whole, and a lock file beside it keeps one program's reading and writing
// from interleaving with the other's, so that neither undoes the other's
// values. Without the lock (no folder yet, or held for long) it writes anyway;
// the threads of one program take turns in any case.
void Update(const std::function<void(TSettingsFile&)>& change)
{
    TStore& store = Store();
    const std::lock_guard guard(store.Mutex);
    QLockFile lock(StorePath() + QStringLiteral(".lock"));
    lock.tryLock(2000);
    TSettingsFile file = OpenStoreLocked(store);
    if (file.Status() != TSettingsFile::State::Read && file.Status() != TSettingsFile::State::Missing)
        return;
    if (!file.DamagedLines().isEmpty())
        return;
    change(file);
    if (!file.Changed())
        return;
    QString error;
    if (!file.Save(&error)) {
        if (FirstTime(file.Path(), "unwritable"))
            qCWarning(lcSettings).noquote() << "the settings file" << file.Path() << "cannot be written:" << error;
        return;
    }
    store.Stamp = StampOf(file.Path());
    store.Settled = true;
    store.File = TSettingsFile::Parse(file.Path(), file.Content());
}

TSettingsFile OpenStore()
{
    TStore& store = Store();
    const std::lock_guard guard(store.Mutex);
    return OpenStoreLocked(store);
}

// A stored number: "true" and "false" in any case are 1 and 0; otherwise the
// text before a ";" comment, as a 32-bit integer. Nothing when it is neither.
std::optional<int32_t> StoredNumber(const QString& text)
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

void LoadSoundSettings(std::span<const TSoundSetting> settings)
{
    for (const TSoundSetting& s : settings)
        *s.Value = s.Default;
    const TSettingsFile store = OpenStore();
    for (const TSoundSetting& s : settings) {
        const QString name = QString::fromLatin1(s.Name);
        const std::optional<QString> text = store.Text(name);
        if (!text)
            continue;
        const std::optional<int32_t> n = StoredNumber(*text);
        if (!n) {
            qCWarning(lcSettings).noquote().nospace()
                << "the stored " << name << " \"" << *text
                << "\" is not a 32-bit number; it and the settings after it take their defaults";
            break;
        }
        *s.Value = *n != 0;
    }
    SaveSoundSettings(settings);
}

void SaveSoundSettings(std::span<const TSoundSetting> settings)
{
    Update([settings](TSettingsFile& store) {
        for (const TSoundSetting& s : settings) {
            if (s.Written)
                store.SetNumber(QString::fromLatin1(s.Name), *s.Value ? 1 : 0);
        }
    });
}

std::optional<QString> ReadStoredText(const QString& name)
{
    return OpenStore().Text(name);
}

QString ReadTicketDatabasePassword()
{
    return ReadStoredText(QStringLiteral("TicketDatabasePassword")).value_or(QStringLiteral("kzrtpl"));
}

std::optional<QString> ReadTicketDatabaseSetting()
{
    return ReadStoredText(QStringLiteral("TicketDatabase"));
}

std::optional<QString> ReadResultsFolderSetting()
{
    return ReadStoredText(QStringLiteral("ResultsFolder"));
}

std::optional<QString> ReadComputerNameSetting()
{
    return ReadStoredText(QStringLiteral("ComputerName"));
}

int ReadTicketDatabaseTurn()
{
    const std::optional<QString> text = ReadStoredText(QStringLiteral("TicketDatabaseTurn"));
    return text ? StoredNumber(*text).value_or(0) : 0;
}

void WriteTicketDatabaseTurn(int turn)
{
    Update([turn](TSettingsFile& store) { store.SetNumber(QStringLiteral("TicketDatabaseTurn"), turn); });
}

int ReadReadAloudSetting()
{
    const std::optional<QString> text = ReadStoredText(QStringLiteral("ReadAloud"));
    if (!text)
        return 1;
    const std::optional<int32_t> mode = StoredNumber(*text);
    if (!mode || *mode < 0 || *mode > 2) {
        qCWarning(lcSettings).noquote().nospace() << "the stored ReadAloud \"" << *text
                                                  << "\" is not 0, 1 or 2; 1 is used";
        return 1;
    }
    return *mode;
}

void WriteReadAloudSetting(int mode)
{
    Update([mode](TSettingsFile& store) { store.SetNumber(QStringLiteral("ReadAloud"), mode); });
}
