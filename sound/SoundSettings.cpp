#include "sound/SoundSettings.h"

#include "sound/SoundSettingsStore.h"

bool Beep_From_SysSpeaker = false;
bool Beep_From_Auduo = true;
bool Sound_From_WinAPI = false;
bool Beep_On = true;

namespace {

// Beep_On comes last so that a damaged value of it never costs the route
// values their stored state.
const TSoundSetting QuizSettings[] = {
    {"Beep_From_SysSpeaker", false, &Beep_From_SysSpeaker},
    {"Beep_From_Auduo", true, &Beep_From_Auduo},
    {"Sound_From_WinAPI", false, &Sound_From_WinAPI},
    {"Beep_On", true, &Beep_On, false},
};

} // namespace

void LoadSoundSettings()
{
    LoadSoundSettings(QuizSettings);
}

void SaveSoundSettings()
{
    SaveSoundSettings(QuizSettings);
}
