#pragma once

namespace dorvela {

// The sound settings as the quiz program holds them, read once at start and
// consulted by every signal. The members start at the quiz's defaults.
struct SoundSettings {
    bool beepFromSysSpeaker = false; // play tones on the PC speaker
    bool beepFromAuduo = true;       // play the recordings (when not on the speaker)
    bool soundFromWinApi = false;    // on the speaker route, use the beep call
    // The settings tool's master switch. The quiz program reads it too (off
    // means no signals) but never writes it.
    bool beepOn = true;
};

// Reads the settings with the quiz program's defaults (speaker off, recordings
// on, beep call off, master switch on) and writes the three route values back.
void loadSoundSettings(SoundSettings& settings);
void saveSoundSettings(const SoundSettings& settings);

} // namespace dorvela
