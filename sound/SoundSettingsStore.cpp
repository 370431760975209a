#include "sound/SoundSettingsStore.h"

#include "sound/SettingsFile.h"
#include "toolkit/Logging.h"

#include <QLockFile>
#include <QSet>
#include <QSettings>

#include <functional>
#include <optional>

namespace {

// The per-user file shared by the quiz program and the settings tool, where
// Qt keeps the settings of organisation "Velmora", application "Dorvela"
// (~/.config/Velmora/Dorvela.conf). Only its name is taken from QSettings
// (which honours QSettings::setPath); the file is read and written as lines.
QString StorePath()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                     QStringLiteral("Dorvela"))
        .fileName();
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

// The store as it is on disk. A file that cannot be read gives nothing; the
// lines of a damaged file that are not understood are skipped. Neither is
// ever written over. Lines are named by number only: one may hold the
// ticket password.
TSettingsFile OpenStore(const QString& path = StorePath())
{
    TSettingsFile file = TSettingsFile::Load(path);
    if (file.Status() == TSettingsFile::State::Unreadable && FirstTime(file.Path(), "unreadable")) {
        qCWarning(lcSettings).noquote() << "the settings file" << file.Path()
                                        << "cannot be read - the defaults are used and nothing is saved";
    }
    if (!file.DamagedLines().isEmpty() && FirstTime(file.Path(), "damaged")) {
        qCWarning(lcSettings).noquote().nospace()
            << "the settings file " << file.Path() << " is damaged at line " << file.DamagedLines().constFirst()
            << " (" << file.DamagedLines().size() << " damaged line(s) in all) - those lines are skipped, "
            << "their values take the defaults, and the file is never rewritten";
    }
    return file;
}

// Reads the store, lets change set values, and saves the file when that
// changed it. The two programs may write at once: each replaces the file as
// a whole, and a lock file beside it keeps one program's reading and writing
// from interleaving with the other's, so that neither undoes the other's
// values. Without the lock (no folder yet, or held for long) it writes anyway.
void Update(const std::function<void(TSettingsFile&)>& change)
{
    const QString path = StorePath();
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(2000);
    TSettingsFile file = OpenStore(path);
    if (file.Status() == TSettingsFile::State::Unreadable || !file.DamagedLines().isEmpty())
        return;
    change(file);
    if (!file.Changed())
        return;
    QString error;
    if (!file.Save(&error) && FirstTime(file.Path(), "unwritable"))
        qCWarning(lcSettings).noquote() << "the settings file" << file.Path() << "cannot be written:" << error;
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
