#pragma once

namespace dorvela {

// The settings tool's copy of the sound settings, one per stored value.
extern bool beepOn;
extern bool beepFromSysSpeaker;
extern bool beepFromAuduo;
extern bool soundFromWinApi;

// Reads the four values with the tool's defaults (on, speaker, no recordings,
// no beep call) and writes them back at once.
void loadSoundSettings();
// Writes the four values.
void saveSoundSettings();

} // namespace dorvela
