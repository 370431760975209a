#pragma once

// The quiz program's sound settings, read once at start and consulted by
// every signal.
extern bool Beep_From_SysSpeaker; // play tones on the PC speaker
extern bool Beep_From_Auduo;      // play the recordings (when not on the speaker)
extern bool Sound_From_WinAPI;    // on the speaker route, use the beep call
// The settings tool's master switch. The quiz program reads it too (off means
// no signals) but never writes it.
extern bool Beep_On;

// Reads the settings with the quiz program's defaults (speaker off, recordings
// on, beep call off, master switch on) and writes the three route values back.
void LoadSoundSettings();
void SaveSoundSettings();
