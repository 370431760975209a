#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

// Points the per-user settings at a fresh temporary folder for one test and
// reads and writes the stored file behind the store's back.
class SettingsFolder {
public:
    SettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.path()); }

    QString FilePath() const { return Dir.path() + QStringLiteral("/Velmora/Dorvela.conf"); }

    // Replaces the stored file with the given INI text.
    void Write(const QByteArray& ini) const
    {
        QDir().mkpath(Dir.path() + QStringLiteral("/Velmora"));
        QFile f(FilePath());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(ini);
    }

    // Every stored value as text, by name.
    QMap<QString, QString> Stored() const
    {
        QMap<QString, QString> values;
        if (!QFile::exists(FilePath()))
            return values;
        const QSettings file(FilePath(), QSettings::IniFormat);
        for (const QString& key : file.allKeys())
            values.insert(key, file.value(key).toString());
        return values;
    }

    // Makes the store's folder impossible to create, even for root: its
    // parent is a plain file.
    void MakeUnwritable()
    {
        QFile blocker(Dir.path() + QStringLiteral("/file"));
        if (blocker.open(QIODevice::WriteOnly))
            blocker.write("x");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName() + QStringLiteral("/cfg"));
    }

    QTemporaryDir Dir;
};

using Stored = QMap<QString, QString>;
