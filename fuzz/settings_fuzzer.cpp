// One input is a user's settings file, and after its first zero byte (when
// it has one) a system-wide settings file beneath it. The file is read line
// by line as every program reads it, one value is set as the quiz sets its
// turn, and the store over both files reads and writes them as the quiz
// does at every start.
//
// What must hold besides no fault of memory: a file read and not changed
// is written back byte for byte; setting one value changes that value and no
// other, nor which lines are damaged or locked; the store writes the user's
// file only when it is whole (no damaged line) and the value is not locked
// beneath it, and then changes only that value; a system file is never
// written.
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SoundSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace dorvela;

namespace {

// In the temporary folder, which run.sh keeps in memory: every input is
// saved.
const QString& fuzzFolder()
{
    static QTemporaryDir* dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/dorvela-settings-fuzz-XXXXXX"));
    static const QString path = dir->path();
    return path;
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray get(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of the [General] values of a file's content, as it reads them.
QList<QString> keysOf(const QByteArray& content)
{
    QList<QString> keys;
    for (const QByteArray& line : content.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            keys.append(QString::fromUtf8(line.left(equals).trimmed()));
    }
    return keys;
}

// Every key's value and lock but that of key are the same in both.
void sameBut(const SettingsFile& before, const SettingsFile& after, const QList<QString>& keys, const QString& key)
{
    for (const QString& other : keys) {
        if (other == key || other.endsWith(QStringLiteral("[$i]")))
            continue;
        if (before.text(other) != after.text(other) || before.locked(other) != after.locked(other))
            std::abort();
    }
    if (before.damagedLines().size() != after.damagedLines().size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype zero = input.indexOf('\0');
    const QByteArray user = zero < 0 ? input : input.left(zero);
    const std::optional<QByteArray> system = zero < 0 ? std::nullopt : std::optional(input.mid(zero + 1));

    // The file alone.
    const QList<QString> keys = keysOf(user) + QList<QString>{QStringLiteral("TicketDatabaseTurn")};
    const SettingsFile read = SettingsFile::parse(QStringLiteral("/none"), user);
    if (read.content() != user || read.changed())
        std::abort();
    for (const QString& key : {keys.constFirst(), QStringLiteral("TicketDatabaseTurn")}) {
        // A key as a program names one: not one that reads as something else
        // when written (a comment, a section, a second line, a lock).
        if (key.isEmpty() || key.contains(u'[') || key.contains(u';') || key.contains(u'#') || key.contains(u'\r')
            || key.contains(u'=') || key.contains(QChar::ReplacementCharacter))
            continue;
        SettingsFile set = read;
        set.setNumber(key, 42);
        const SettingsFile again = SettingsFile::parse(QStringLiteral("/none"), set.content());
        if (!again.text(key).value_or(QString()).startsWith(QStringLiteral("42")))
            std::abort();
        sameBut(read, again, keys, key);
    }

    // The store over both files, as at the quiz's start.
    const QString folder = fuzzFolder();
    const QString userPath = folder + QStringLiteral("/user/Dorvela.conf");
    const QString systemPath = folder + QStringLiteral("/system/Dorvela.conf");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/user"));
    QDir().mkpath(folder + QStringLiteral("/system"));
    put(userPath, user);
    if (system)
        put(systemPath, *system);
    {
        Settings settings(userPath, {systemPath});
        (void)settings.ticketDatabase();
        (void)settings.ticketDatabasePassword();
        const int stored = settings.ticketDatabaseTurn();
        const int turn = stored == std::numeric_limits<int>::max() ? 0 : stored + 1;
        settings.setTicketDatabaseTurn(turn);
        const bool locked = settings.isLocked(QStringLiteral("TicketDatabaseTurn"));
        const QByteArray written = get(userPath);
        if (system && get(systemPath) != *system)
            std::abort();
        const SettingsFile after = SettingsFile::parse(userPath, written);
        if (locked || !read.damagedLines().isEmpty() || user.size() > SettingsFile::MaxSize) {
            if (written != user)
                std::abort();
        } else {
            if (after.text(u"TicketDatabaseTurn").value_or(QString()).section(u';', 0, 0).trimmed()
                != QString::number(turn))
                std::abort();
            sameBut(read, after, keys, QStringLiteral("TicketDatabaseTurn"));
        }
        // The sound settings and the reading aloud, as the quiz reads them
        // (and writes the sound values back): a damaged file still stays.
        SoundSettings sound;
        loadSoundSettings(settings, sound);
        (void)settings.readAloud();
        if (!read.damagedLines().isEmpty() && get(userPath) != user)
            std::abort();
    }
    return 0;
}
