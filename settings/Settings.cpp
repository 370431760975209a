#include "settings/Settings.h"

#include "settings/SettingsFile.h"
#include "settings/TicketPassword.h"
#include "toolkit/Logging.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace dorvela {

namespace {

// What identifies one version of a file on disk.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path; ofLink: of a link itself, not what it names.
FileStamp stampOf(const QString& path, bool ofLink = false)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if ((ofLink ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool settledAt(const FileStamp& stamp, const QDateTime& read)
{
    return stamp.modifiedNs / 1000000 < read.toMSecsSinceEpoch() - 2000;
}

// The user's file with the system-wide files beneath it. A key's value is
// the user's unless a system file locks it; a key the user's file lacks
// takes the value of the most important system file that has it.
struct Layers {
    SettingsFile user;
    QList<SettingsFile> system;

    std::optional<QString> text(QStringView key) const
    {
        for (const SettingsFile& file : system) {
            if (file.locked(key))
                return file.text(key);
        }
        if (std::optional<QString> own = user.text(key))
            return own;
        for (const SettingsFile& file : system) {
            if (std::optional<QString> value = file.text(key))
                return value;
        }
        return std::nullopt;
    }

    bool locked(QStringView key) const
    {
        return std::any_of(system.cbegin(), system.cend(), [key](const SettingsFile& f) { return f.locked(key); });
    }

    // Whether the value comes from a system file: locked there, or absent
    // from the user's file and set there.
    bool fromSystem(QStringView key) const
    {
        if (locked(key))
            return true;
        return !user.text(key)
               && std::any_of(system.cbegin(), system.cend(), [key](const SettingsFile& f) { return f.text(key).has_value(); });
    }
};

// A number, or a text, to store under a name.
struct StoredNumber {
    QString name;
    int value = 0;
    std::optional<QString> text{};
};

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

// The files of one store: the user's is read once and again only when it
// changed on disk; readings and updates of all threads take turns. File
// times are coarse: a file changed in the last two seconds before it was
// read might change again unseen with the same stamp, so it is read again
// each time until it is older (or this program wrote it).
//
// The system-wide files are only read: again when a file's stamp changed.
struct Settings::Store {
    Store(const QString& userFile, const QStringList& systemFileList)
        : path(userFile)
        , systemPaths(systemFileList)
    {
    }

    std::mutex mutex;
    const QString path;
    FileStamp stamp;
    bool settled = false;
    std::optional<SettingsFile> file;
    const QStringList systemPaths;
    std::optional<QList<FileStamp>> systemStamps;
    QList<SettingsFile> systemFiles;
    // The problems noted in the log: each once, though every later reading
    // meets it again.
    QSet<QString> noted;

    bool firstTime(const QString& filePath, const char* problem);
    void noteProblems(const SettingsFile& checked, bool system);
    const QList<SettingsFile>& systemFilesLocked();
    const SettingsFile& openLocked();
    Layers open();
    bool update(const QList<StoredNumber>& numbers);
};

bool Settings::Store::firstTime(const QString& filePath, const char* problem)
{
    const QString key = filePath + QLatin1Char('\n') + QLatin1String(problem);
    if (noted.contains(key))
        return false;
    noted.insert(key);
    return true;
}

// Notes once what keeps a file from being read, and where it is damaged.
// system: a system-wide file, which is never written.
void Settings::Store::noteProblems(const SettingsFile& checked, bool system)
{
    const char* what = system ? "the system settings file" : "the settings file";
    const char* outcome = system ? "it is not read" : "the defaults are used and nothing is saved";
    switch (checked.status()) {
    case SettingsFile::State::Unreadable:
        if (firstTime(checked.path(), "unreadable"))
            qCWarning(lcSettings).noquote() << what << checked.path() << "cannot be read -" << outcome;
        break;
    case SettingsFile::State::TooLarge:
        if (firstTime(checked.path(), "too large"))
            qCWarning(lcSettings).noquote() << what << checked.path() << "is larger than" << SettingsFile::MaxSize
                                            << "bytes -" << outcome;
        break;
    case SettingsFile::State::Linked:
        if (firstTime(checked.path(), "linked"))
            qCWarning(lcSettings).noquote() << what << checked.path() << "is a symbolic link -" << outcome;
        break;
    case SettingsFile::State::Missing:
    case SettingsFile::State::Read:
        break;
    }
    if (!checked.damagedLines().isEmpty() && firstTime(checked.path(), "damaged")) {
        qCWarning(lcSettings).noquote().nospace()
            << what << " " << checked.path() << " is damaged at line " << checked.damagedLines().constFirst() << " ("
            << checked.damagedLines().size() << " damaged line(s) in all) - those lines are skipped"
            << (system ? "" : ", their values take the defaults, and the file is never rewritten");
    }
}

// The system-wide files as they are on disk, with the mutex held. A file
// that is a link, unreadable or too large counts as absent.
const QList<SettingsFile>& Settings::Store::systemFilesLocked()
{
    QList<FileStamp> stamps;
    // A link is never read: its stamp is its own.
    for (const QString& systemPath : systemPaths)
        stamps.append(stampOf(systemPath, true));
    if (stamps == systemStamps)
        return systemFiles;
    systemStamps = stamps;
    systemFiles.clear();
    for (const QString& systemPath : systemPaths) {
        SettingsFile systemFile = SettingsFile::load(systemPath, SettingsFile::Links::Refused);
        noteProblems(systemFile, true);
        if (systemFile.status() == SettingsFile::State::Read)
            systemFiles.append(std::move(systemFile));
    }
    return systemFiles;
}

// The user's file as it is on disk, with the mutex held. A file that cannot
// be read, or is over the size bound, gives nothing; the lines of a damaged
// file that are not understood are skipped. None of them is ever written
// over. Lines are named by number only: one may hold the ticket password.
const SettingsFile& Settings::Store::openLocked()
{
    const FileStamp now = stampOf(path);
    if (file && settled && stamp == now && now.exists)
        return *file;
    const QDateTime read = QDateTime::currentDateTimeUtc();
    SettingsFile loaded = SettingsFile::load(path);
    noteProblems(loaded, false);
    stamp = now;
    settled = settledAt(now, read);
    file = std::move(loaded);
    return *file;
}

Layers Settings::Store::open()
{
    const std::lock_guard guard(mutex);
    return {openLocked(), systemFilesLocked()};
}

// Reads the user's file, sets the given numbers in it, and saves it when
// that changed it; a key a system file locks is never written. The two
// programs may write at once: each replaces the file as a whole, and a lock
// file beside it keeps one program's reading and writing from interleaving
// with the other's, so that neither undoes the other's values. Without the
// lock (no folder yet, or held for long) it writes anyway; the threads of
// one program take turns in any case. False when a value is not stored as
// given: the file cannot be read whole or written, or a key is locked.
bool Settings::Store::update(const QList<StoredNumber>& numbers)
{
    const std::lock_guard guard(mutex);
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(2000);
    SettingsFile written = openLocked();
    if (written.status() != SettingsFile::State::Read && written.status() != SettingsFile::State::Missing)
        return false;
    if (!written.damagedLines().isEmpty())
        return false;
    const QList<SettingsFile>& system = systemFilesLocked();
    bool all = true;
    for (const StoredNumber& number : numbers) {
        const bool locked =
            std::any_of(system.cbegin(), system.cend(), [&](const SettingsFile& f) { return f.locked(number.name); });
        if (locked)
            all = false;
        else if (number.text)
            all = written.setText(number.name, *number.text) && all;
        else
            written.setNumber(number.name, number.value);
    }
    if (!written.changed())
        return all;
    // A save that fails leaves the old file whole; the same failure again
    // (every start on a full disk) is not noted again.
    QString error;
    if (!written.save(&error)) {
        if (firstTime(written.path(), qPrintable(QStringLiteral("unwritable: ") + error)))
            qCWarning(lcSettings).noquote() << "the settings file" << written.path() << "cannot be written:" << error
                                            << "- it is left as it was";
        return false;
    }
    stamp = stampOf(written.path());
    settled = true;
    file = SettingsFile::parse(written.path(), written.content());
    return all;
}

Settings::Settings(const QString& userFile, const QStringList& systemFiles)
    : d(std::make_unique<Store>(userFile, systemFiles))
{
}

Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;
Settings::~Settings() = default;

Settings Settings::standard()
{
    return Settings(standardUserFile(), standardSystemFiles());
}

// The per-user file shared by the quiz program and the settings tool, where
// Qt keeps the settings of organisation "Velmora", application "Dorvela"
// (~/.config/Velmora/Dorvela.conf), in the folder QSettings::setPath names.
// A QSettings object reads the files it names as it is made, so only the
// organisation's own file (Velmora.conf, normally absent) is named; the
// program's file is in the folder of that name. The file is read and
// written as lines.
QString Settings::standardUserFile()
{
    const QString organisationFile =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora")).fileName();
    const QFileInfo file(organisationFile);
    return file.path() + u'/' + file.completeBaseName() + QStringLiteral("/Dorvela.conf");
}

// The program's file in each folder of $XDG_CONFIG_DIRS (/etc/xdg when it is
// unset or empty). As the base directory rules say, a folder that is not an
// absolute path is passed over.
QStringList Settings::standardSystemFiles()
{
    QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    folders.removeIf([](const QString& folder) { return !folder.startsWith(u'/'); });
    if (folders.isEmpty())
        folders.append(QStringLiteral("/etc/xdg"));
    QStringList paths;
    for (const QString& folder : std::as_const(folders))
        paths.append(QDir::cleanPath(folder + QStringLiteral("/Velmora/Dorvela.conf")));
    paths.removeDuplicates();
    return paths;
}

const QString& Settings::userFile() const
{
    return d->path;
}

void Settings::readSoundSettings(std::span<const SoundSetting> settings, SoundSettings& values)
{
    for (const SoundSetting& s : settings)
        values.*s.value = s.defaultValue;
    const Layers store = d->open();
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
    // What was read is written back, but for the values of the system-wide
    // files: a default given there stays a default, one the administrator
    // can change for every account.
    QList<StoredNumber> numbers;
    for (const SoundSetting& s : settings) {
        const QString name = QString::fromLatin1(s.name);
        if (s.written && !store.fromSystem(name))
            numbers.append(StoredNumber{name, values.*s.value ? 1 : 0});
    }
    d->update(numbers);
}

void Settings::writeSoundSettings(std::span<const SoundSetting> settings, const SoundSettings& values)
{
    QList<StoredNumber> numbers;
    for (const SoundSetting& s : settings) {
        if (s.written)
            numbers.append(StoredNumber{QString::fromLatin1(s.name), values.*s.value ? 1 : 0});
    }
    d->update(numbers);
}

bool Settings::isLocked(const QString& name) const
{
    return d->open().locked(name);
}

std::optional<QString> Settings::text(const QString& name) const
{
    return d->open().text(name);
}

QString Settings::ticketDatabasePassword() const
{
    return text(QStringLiteral("TicketDatabasePassword")).value_or(QString(BuiltInTicketPassword));
}

std::optional<QString> Settings::ticketDatabase() const
{
    return text(QStringLiteral("TicketDatabase"));
}

std::optional<QString> Settings::ticketFolder() const
{
    return text(QStringLiteral("TicketFolder"));
}

std::optional<QString> Settings::resultsFolder() const
{
    return text(QStringLiteral("ResultsFolder"));
}

std::optional<QString> Settings::computerName() const
{
    return text(QStringLiteral("ComputerName"));
}

std::optional<QString> Settings::exitPassword() const
{
    return text(QStringLiteral("ExitPassword"));
}

int Settings::ticketDatabaseTurn() const
{
    const std::optional<QString> stored = text(QStringLiteral("TicketDatabaseTurn"));
    return stored ? storedNumber(*stored).value_or(0) : 0;
}

void Settings::setTicketDatabaseTurn(int turn)
{
    d->update({StoredNumber{QStringLiteral("TicketDatabaseTurn"), turn}});
}

bool Settings::setTicketDatabase(const QString& fileName)
{
    return d->update({StoredNumber{QStringLiteral("TicketDatabase"), 0, fileName}});
}

int Settings::readAloud() const
{
    const std::optional<QString> stored = text(QStringLiteral("ReadAloud"));
    if (!stored)
        return 1;
    const std::optional<int32_t> mode = storedNumber(*stored);
    if (!mode || *mode < 0 || *mode > 2) {
        qCWarning(lcSettings).noquote().nospace() << "the stored ReadAloud \"" << *stored
                                                  << "\" is not 0, 1 or 2; 1 is used";
        return 1;
    }
    return *mode;
}

void Settings::setReadAloud(int mode)
{
    d->update({StoredNumber{QStringLiteral("ReadAloud"), mode}});
}

// A setting that is on only for 1; absent or 0 is off, and any other value
// off too, with a line in the log that says what stays off (offMeans).
bool Settings::switchedOn(const QString& name, const char* offMeans) const
{
    const std::optional<QString> stored = text(name);
    if (!stored)
        return false;
    const std::optional<int32_t> on = storedNumber(*stored);
    if (!on || (*on != 0 && *on != 1)) {
        qCWarning(lcSettings).noquote().nospace() << "the stored " << name << " \"" << *stored
                                                  << "\" is not 0 or 1; " << offMeans;
        return false;
    }
    return *on == 1;
}

bool Settings::largeText() const
{
    return switchedOn(QStringLiteral("LargeText"), "the texts stay as they are");
}

bool Settings::learnPage() const
{
    return switchedOn(QStringLiteral("LearnPage"), "the menu keeps its two buttons");
}

} // namespace dorvela
