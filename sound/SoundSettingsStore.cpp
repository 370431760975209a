#include "sound/SoundSettingsStore.h"

#include "toolkit/Logging.h"

#include <QSettings>

#include <optional>
#include <utility>

namespace {

// The per-user store shared by the quiz program and the settings tool.
QSettings OpenStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                     QStringLiteral("Dorvela"));
}

// The stored value as a 32-bit number, or nothing when it is not one.
std::optional<int32_t> StoredNumber(const QVariant& value)
{
    bool ok = false;
    const int32_t n = value.toString().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

// A store that cannot be read gives the defaults and is never written over.
// Every later reading fails alike, so the first is noted.
bool Readable(const QSettings& store)
{
    if (store.status() == QSettings::NoError)
        return true;
    static bool noted = false;
    if (!std::exchange(noted, true)) {
        qCWarning(lcSettings).noquote() << "the settings file" << store.fileName()
                                        << (store.status() == QSettings::FormatError ? "is damaged" : "cannot be read")
                                        << "- the defaults are used and nothing is saved";
    }
    return false;
}

void NotWritten(const QSettings& store)
{
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcSettings).noquote() << "the settings file" << store.fileName() << "cannot be written";
}

} // namespace

void LoadSoundSettings(std::span<const TSoundSetting> settings)
{
    for (const TSoundSetting& s : settings)
        *s.Value = s.Default;
    {
        const QSettings store = OpenStore();
        if (Readable(store)) {
            for (const TSoundSetting& s : settings) {
                const QString name = QString::fromLatin1(s.Name);
                if (!store.contains(name))
                    continue;
                const QVariant value = store.value(name);
                const std::optional<int32_t> n = StoredNumber(value);
                if (!n) {
                    qCWarning(lcSettings).noquote().nospace()
                        << "the stored " << name << " \"" << value.toString()
                        << "\" is not a 32-bit number; it and the settings after it take their defaults";
                    break;
                }
                *s.Value = *n != 0;
            }
        }
    }
    SaveSoundSettings(settings);
}

void SaveSoundSettings(std::span<const TSoundSetting> settings)
{
    QSettings store = OpenStore();
    if (!Readable(store))
        return;
    if (!store.isWritable())
        return NotWritten(store);
    for (const TSoundSetting& s : settings) {
        if (s.Written)
            store.setValue(QString::fromLatin1(s.Name), *s.Value ? 1 : 0);
    }
    store.sync();
    if (store.status() != QSettings::NoError)
        NotWritten(store);
}

QString ReadTicketDatabasePassword()
{
    const QSettings store = OpenStore();
    const QString name = QStringLiteral("TicketDatabasePassword");
    if (!Readable(store) || !store.contains(name))
        return QStringLiteral("kzrtpl");
    return store.value(name).toString();
}

std::optional<QString> ReadTicketDatabaseSetting()
{
    const QSettings store = OpenStore();
    const QString name = QStringLiteral("TicketDatabase");
    if (!Readable(store) || !store.contains(name))
        return std::nullopt;
    return store.value(name).toString();
}

std::optional<QString> ReadResultsFolderSetting()
{
    const QSettings store = OpenStore();
    const QString name = QStringLiteral("ResultsFolder");
    if (!Readable(store) || !store.contains(name))
        return std::nullopt;
    return store.value(name).toString();
}

std::optional<QString> ReadComputerNameSetting()
{
    const QSettings store = OpenStore();
    const QString name = QStringLiteral("ComputerName");
    if (!Readable(store) || !store.contains(name))
        return std::nullopt;
    return store.value(name).toString();
}

int ReadTicketDatabaseTurn()
{
    const QSettings store = OpenStore();
    const QString name = QStringLiteral("TicketDatabaseTurn");
    if (!Readable(store) || !store.contains(name))
        return 0;
    return StoredNumber(store.value(name)).value_or(0);
}

void WriteTicketDatabaseTurn(int turn)
{
    QSettings store = OpenStore();
    if (!Readable(store))
        return;
    if (!store.isWritable())
        return NotWritten(store);
    store.setValue(QStringLiteral("TicketDatabaseTurn"), turn);
    store.sync();
    if (store.status() != QSettings::NoError)
        NotWritten(store);
}
