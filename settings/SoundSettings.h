#pragma once

namespace dorvela {

class Settings;

// The sound settings as the programs hold them: the quiz reads them once at
// start and consults them at every signal. The members start at the quiz's
// defaults.
struct SoundSettings {
    bool beepFromSysSpeaker = false; // play tones on the PC speaker
    bool beepFromAuduo = true;       // play the recordings (when not on the speaker)
    bool soundFromWinApi = false;    // on the speaker route, use the beep call
    // The settings tool's master switch. The quiz program reads it too (off
    // means no signals) but never writes it.
    bool beepOn = true;
};

// One sound setting a program knows: the name of its stored value, its
// default, and the member of SoundSettings that holds it in memory. A program
// describes its settings as a list of these in the order it reads and writes
// them (Settings::readSoundSettings).
struct SoundSetting {
    const char* name;
    bool defaultValue;
    bool SoundSettings::*value;
    bool written = true; // false: read only, never written back
};

// Reads the settings with the quiz program's defaults (speaker off, recordings
// on, beep call off, master switch on) and writes the three route values back.
void loadSoundSettings(Settings& store, SoundSettings& settings);
void saveSoundSettings(Settings& store, const SoundSettings& settings);

} // namespace dorvela
