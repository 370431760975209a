#include "sound/SoundSettingsStore.h"

#include <QSettings>

#include <optional>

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

} // namespace

void LoadSoundSettings(std::span<const TSoundSetting> settings)
{
    for (const TSoundSetting& s : settings)
        *s.Value = s.Default;
    {
        const QSettings store = OpenStore();
        if (store.status() == QSettings::NoError) {
            for (const TSoundSetting& s : settings) {
                const QString name = QString::fromLatin1(s.Name);
                if (!store.contains(name))
                    continue;
                const std::optional<int32_t> n = StoredNumber(store.value(name));
                if (!n)
                    break;
                *s.Value = *n != 0;
            }
        }
    }
    SaveSoundSettings(settings);
}

void SaveSoundSettings(std::span<const TSoundSetting> settings)
{
    QSettings store = OpenStore();
    if (store.status() != QSettings::NoError || !store.isWritable())
        return;
    for (const TSoundSetting& s : settings) {
        if (s.Written)
            store.setValue(QString::fromLatin1(s.Name), *s.Value ? 1 : 0);
    }
    store.sync();
}

QString ReadTicketDatabasePassword()
{
    const QSettings store = OpenStore();
    const QString name = QStringLiteral("TicketDatabasePassword");
    if (store.status() != QSettings::NoError || !store.contains(name))
        return QStringLiteral("kzrtpl");
    return store.value(name).toString();
}
