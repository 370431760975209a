#pragma once

namespace dorvela {

// The quiz program's sound settings, read once at start and consulted by
// every signal.
extern bool beepFromSysSpeaker; // play tones on the PC speaker
extern bool beepFromAuduo;      // play the recordings (when not on the speaker)
extern bool soundFromWinApi;    // on the speaker route, use the beep call
// The settings tool's master switch. The quiz program reads it too (off means
// no signals) but never writes it.
extern bool beepOn;

// Reads the settings with the quiz program's defaults (speaker off, recordings
// on, beep call off, master switch on) and writes the three route values back.
void loadSoundSettings();
void saveSoundSettings();

} // namespace dorvela
