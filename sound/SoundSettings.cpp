#include "sound/SoundSettings.h"

#include "sound/SoundSettingsStore.h"

namespace dorvela {

bool beepFromSysSpeaker = false;
bool beepFromAuduo = true;
bool soundFromWinApi = false;
bool beepOn = true;

namespace {

// Beep_On comes last so that a damaged value of it never costs the route
// values their stored state.
const SoundSetting QuizSettings[] = {
    {"Beep_From_SysSpeaker", false, &beepFromSysSpeaker},
    {"Beep_From_Auduo", true, &beepFromAuduo},
    {"Sound_From_WinAPI", false, &soundFromWinApi},
    {"Beep_On", true, &beepOn, false},
};

} // namespace

void loadSoundSettings()
{
    loadSoundSettings(QuizSettings);
}

void saveSoundSettings()
{
    saveSoundSettings(QuizSettings);
}

} // namespace dorvela
