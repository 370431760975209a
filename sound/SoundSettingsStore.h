#pragma once

#include "sound/SoundSettings.h"

#include <QString>

#include <optional>
#include <span>

namespace dorvela {

// One sound setting a program knows: the name of its stored value, its
// default, and the member of SoundSettings that holds it in memory. A program
// describes its settings as a list of these in the order it reads and writes
// them.
struct SoundSetting {
    const char* name;
    bool defaultValue;
    bool SoundSettings::*value;
    bool written = true; // false: read only, never written back
};

// The store is the per-user file ~/.config/Velmora/Dorvela.conf (see
// SettingsFile for how it is read and written). The programs write only the
// lines of their own values; everything else in the file stays as it is. A
// file with a line that is not understood is read around that line and never
// written.
//
// Beneath it lie the system-wide files Velmora/Dorvela.conf of each folder of
// $XDG_CONFIG_DIRS (/etc/xdg by default), the first folder the most
// important; they are only read, never through a link. A key the user's file
// lacks takes the value of the first system file that has it; a key that a
// system file locks ("Key[$i]=value") takes that file's value whatever the
// user's file says, and is never written. A system file that is a link,
// unreadable or too large is passed over, with a line in the log.

// Sets every setting to its default, reads the stored values that exist in
// the given order, then writes them all back. A stored value counts as a
// number when it is "true" or "false" (any case; 1 and 0) or parses as a
// 32-bit integer (a "; comment" after it aside), and is true when not 0; at
// the first value that is not a number reading stops, and it and the settings
// after it keep their defaults. Store errors and values that are not numbers
// are never shown; each leaves a line in the dorvela.settings log.
void readSoundSettings(std::span<const SoundSetting> settings, SoundSettings& values);

// (Values that come from a system file are not written back: they stay that
// file's defaults.)
//
// Writes every written setting in order as 0 or 1, but for those a system
// file locks. If the store cannot be written, nothing is written and
// nothing is shown.
void writeSoundSettings(std::span<const SoundSetting> settings, const SoundSettings& values);

// Whether a system-wide file locks the setting of that name: its value is
// the administrator's, and no program writes it.
bool isSettingLocked(const QString& name);

// A text setting of the store exactly as written (SettingsFile::Text: commas,
// semicolons and quoted edge spaces kept); nothing when it is absent or the
// store cannot be read.
std::optional<QString> readStoredText(const QString& name);

// The password of the ticket file: a text setting, "kzrtpl" when absent. It
// is only read, never written back.
QString readTicketDatabasePassword();

// The ticket file setting TicketDatabase as stored; nothing when it is absent
// or the store cannot be read. Only read, never written back.
std::optional<QString> readTicketDatabaseSetting();

// The folder TicketFolder whose ticket files the quiz also uses, as
// stored; nothing when absent or the store cannot be read. Only read,
// never written back.
std::optional<QString> readTicketFolderSetting();

// The results journal's settings ResultsFolder (the folder every record
// goes to) and ComputerName (the name the records carry instead of the host
// name) as stored; nothing when absent or the store cannot be read. Only
// read, never written back.
std::optional<QString> readResultsFolderSetting();
std::optional<QString> readComputerNameSetting();

// The exit password's hash ExitPassword as stored; nothing when absent or
// the store cannot be read. Only read, never written back.
std::optional<QString> readExitPasswordSetting();

// The turn that the TicketDatabase value "*" keeps between starts
// (TicketDatabaseTurn, a number); 0 when absent or not a number.
int readTicketDatabaseTurn();
// Stores the turn. The file is replaced as a whole (a new file renamed over
// the old one), so a crash never leaves half a file. A store that cannot be
// written leaves one line in the log.
void writeTicketDatabaseTurn(int turn);

// How the quiz reads aloud (ReadAloud, a number): 0 never, 1 when asked, 2
// every task as it is shown. Absent: 1; any other value: 1, with one line in
// the log. Only read by the quiz program.
int readReadAloudSetting();
// Stores ReadAloud as the settings tool's dialog chose it.
void writeReadAloudSetting(int mode);

} // namespace dorvela
