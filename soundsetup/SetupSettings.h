#pragma once

// The settings tool's copy of the sound settings, one per stored value.
extern bool Beep_On;
extern bool Beep_From_SysSpeaker;
extern bool Beep_From_Auduo;
extern bool Sound_From_WinAPI;

// Reads the four values with the tool's defaults (on, speaker, no recordings,
// no beep call) and writes them back at once.
void LoadSoundSettings();
// Writes the four values.
void SaveSoundSettings();
