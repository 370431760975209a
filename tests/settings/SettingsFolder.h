#pragma once

#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace dorvela {

// A settings store over a fresh temporary folder of one test, without
// system-wide files, and the stored file read and written behind the store's
// back. The per-user settings of QSettings point at the folder too.
class SettingsFolder {
public:
    SettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }

    QString filePath() const { return dir.path() + QStringLiteral("/Velmora/Dorvela.conf"); }

    // The store of the folder's file, for what reads and writes settings.
    Settings& settings() { return settings_; }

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
        settings_ = Settings(blocker.fileName() + QStringLiteral("/cfg/Velmora/Dorvela.conf"), {});
    }

    QTemporaryDir dir;

private:
    Settings settings_{filePath(), {}};
};

// System-wide settings folders for one test, the first the most important,
// each with the program's file written as given (nothing: no file); a store
// takes their files (filePaths) beneath the user's.
class SystemFolders {
public:
    explicit SystemFolders(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            dirs_.push_back(std::make_unique<QTemporaryDir>());
    }

    QString filePath(int i) const { return dirs_.at(size_t(i))->path() + QStringLiteral("/Velmora/Dorvela.conf"); }
    // Every folder's file, the first the most important.
    QStringList filePaths() const
    {
        QStringList paths;
        for (size_t i = 0; i < dirs_.size(); ++i)
            paths << filePath(int(i));
        return paths;
    }
    QString folder(int i) const { return dirs_.at(size_t(i))->path(); }

    void write(int i, const QByteArray& ini) const
    {
        QDir().mkpath(folder(i) + QStringLiteral("/Velmora"));
        QFile f(filePath(i));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(ini);
    }

private:
    std::vector<std::unique_ptr<QTemporaryDir>> dirs_;
};

using Stored = QMap<QString, QString>;

} // namespace dorvela
