#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

namespace dorvela {

// Points the per-user settings at a fresh temporary folder for one test and
// reads and writes the stored file behind the store's back.
class SettingsFolder {
public:
    SettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }

    QString filePath() const { return dir.path() + QStringLiteral("/Velmora/Dorvela.conf"); }

    // Replaces the stored file with the given INI text.
    void write(const QByteArray& ini) const
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Velmora"));
        QFile f(filePath());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(ini);
    }

    // The stored file byte for byte; empty when there is none.
    QByteArray bytes() const
    {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every "key=value" line of [General] as text, by name: the value as
    // written after "=", without its surrounding spaces.
    QMap<QString, QString> stored() const
    {
        QMap<QString, QString> values;
        bool general = true;
        for (const QByteArray& line : bytes().split('\n')) {
            const QByteArray t = line.trimmed();
            if (t.startsWith('['))
                general = t == "[General]";
            else if (general && !t.startsWith(';') && t.contains('='))
                values.insert(QString::fromUtf8(t.left(t.indexOf('=')).trimmed()),
                              QString::fromUtf8(t.mid(t.indexOf('=') + 1).trimmed()));
        }
        return values;
    }

    // Makes the store's folder impossible to create, even for root: its
    // parent is a plain file.
    void makeUnwritable()
    {
        QFile blocker(dir.path() + QStringLiteral("/file"));
        if (blocker.open(QIODevice::WriteOnly))
            blocker.write("x");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName() + QStringLiteral("/cfg"));
    }

    QTemporaryDir dir;
};

using Stored = QMap<QString, QString>;

} // namespace dorvela
