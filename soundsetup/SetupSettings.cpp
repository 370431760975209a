#include "soundsetup/SetupSettings.h"

#include "sound/SoundSettingsStore.h"

namespace dorvela {

bool beepOn = true;
bool beepFromSysSpeaker = true;
bool beepFromAuduo = false;
bool soundFromWinApi = false;

namespace {

const SoundSetting SetupSettings[] = {
    {"Beep_On", true, &beepOn},
    {"Beep_From_SysSpeaker", true, &beepFromSysSpeaker},
    {"Beep_From_Auduo", false, &beepFromAuduo},
    {"Sound_From_WinAPI", false, &soundFromWinApi},
};

} // namespace

void loadSoundSettings()
{
    loadSoundSettings(SetupSettings);
}

void saveSoundSettings()
{
    saveSoundSettings(SetupSettings);
}

} // namespace dorvela
