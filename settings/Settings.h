#pragma once

#include "settings/SoundSettings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <span>

namespace dorvela {

// The settings of the programs: the user's own file
// (~/.config/Velmora/Dorvela.conf; see SettingsFile for how it is read and
// written). The programs write only the lines of their own values;
// everything else in the file stays as it is. A file with a line that is not
// understood is read around that line and never written.
//
// Beneath it lie the system-wide files (Velmora/Dorvela.conf of each folder
// of $XDG_CONFIG_DIRS, /etc/xdg by default), the first the most important;
// they are only read, never through a link. A key the user's file lacks
// takes the value of the first system file that has it; a key that a system
// file locks ("Key[$i]=value") takes that file's value whatever the user's
// file says, and is never written. A system file that is a link, unreadable
// or too large is passed over, with a line in the log.
//
// Each program's main makes one and passes it to what reads settings. The
// files are read once and again only when they changed on disk; readings
// and updates of all threads (the ticket file is opened on a worker) take
// turns. Each problem of a file leaves one line in the dorvela.settings log.
class Settings {
public:
    // The user's file at userFile above the system files, most important
    // first.
    Settings(const QString& userFile, const QStringList& systemFiles);
    // The standard files: standardUserFile() above standardSystemFiles().
    static Settings standard();
    // Where Qt keeps the settings of organisation "Velmora", application
    // "Dorvela" for the user (the folder QSettings::setPath names).
    static QString standardUserFile();
    // Velmora/Dorvela.conf in each folder of $XDG_CONFIG_DIRS, as the base
    // directory rules read it now.
    static QStringList standardSystemFiles();

    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;
    ~Settings();

    const QString& userFile() const;

    // Sets every setting to its default, reads the stored values that exist
    // in the given order, then writes them all back. A stored value counts as
    // a number when it is "true" or "false" (any case; 1 and 0) or parses as
    // a 32-bit integer (a "; comment" after it aside), and is true when not 0;
    // at the first value that is not a number reading stops, and it and the
    // settings after it keep their defaults. Store errors and values that are
    // not numbers are never shown; each leaves a line in the log. Values that
    // come from a system file are not written back: they stay that file's
    // defaults.
    void readSoundSettings(std::span<const SoundSetting> settings, SoundSettings& values);
    // Writes every written setting in order as 0 or 1, but for those a system
    // file locks. If the store cannot be written, nothing is written and
    // nothing is shown.
    void writeSoundSettings(std::span<const SoundSetting> settings, const SoundSettings& values);

    // Whether a system-wide file locks the setting of that name: its value is
    // the administrator's, and no program writes it.
    bool isLocked(const QString& name) const;

    // A text setting exactly as written (SettingsFile::text: commas,
    // semicolons and quoted edge spaces kept); nothing when it is absent or
    // the store cannot be read.
    std::optional<QString> text(const QString& name) const;

    // The password of the ticket file (TicketDatabasePassword), the built-in
    // one when absent. Only read, never written back.
    QString ticketDatabasePassword() const;
    // The ticket file setting TicketDatabase as stored.
    std::optional<QString> ticketDatabase() const;
    // Stores TicketDatabase in the user's file (the teacher's program, when
    // the ticket it names is renamed). False when it is not stored: a
    // system file locks it, or the file cannot be read whole or written.
    bool setTicketDatabase(const QString& fileName);
    // The folder TicketFolder whose ticket files the quiz also uses. Only
    // read.
    std::optional<QString> ticketFolder() const;
    // The results journal's settings ResultsFolder (the folder every record
    // goes to) and ComputerName (the name the records carry instead of the
    // host name). Only read.
    std::optional<QString> resultsFolder() const;
    std::optional<QString> computerName() const;
    // The exit password's hash ExitPassword. Only read.
    std::optional<QString> exitPassword() const;

    // The turn that the TicketDatabase value "*" keeps between starts
    // (TicketDatabaseTurn, a number); 0 when absent or not a number.
    int ticketDatabaseTurn() const;
    // Stores the turn. The file is replaced as a whole (a new file renamed
    // over the old one), so a crash never leaves half a file. A store that
    // cannot be written leaves one line in the log.
    void setTicketDatabaseTurn(int turn);

    // How the quiz reads aloud (ReadAloud, a number): 0 never, 1 when asked,
    // 2 every task as it is shown. Absent: 1; any other value: 1, with a line
    // in the log.
    int readAloud() const;
    // Stores ReadAloud as the settings tool's dialog chose it.
    void setReadAloud(int mode);

    // The ticket screen's texts drawn large for a child who sees little
    // (LargeText, 1 on, 0 or absent off); any other value is off, with a
    // line in the log.
    bool largeText() const;
    // The menu's third button, to the page of the controller's signals
    // (LearnPage, 1 on, 0 or absent off); any other value is off, with a
    // line in the log.
    bool learnPage() const;

private:
    bool switchedOn(const QString& name, const char* offMeans) const;
    struct Store;
    std::unique_ptr<Store> d;
};

} // namespace dorvela
