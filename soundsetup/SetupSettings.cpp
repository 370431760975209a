#include "soundsetup/SetupSettings.h"

#include "sound/SoundSettingsStore.h"

bool Beep_On = true;
bool Beep_From_SysSpeaker = true;
bool Beep_From_Auduo = false;
bool Sound_From_WinAPI = false;

namespace {

const TSoundSetting SetupSettings[] = {
    {"Beep_On", true, &Beep_On},
    {"Beep_From_SysSpeaker", true, &Beep_From_SysSpeaker},
    {"Beep_From_Auduo", false, &Beep_From_Auduo},
    {"Sound_From_WinAPI", false, &Sound_From_WinAPI},
};

} // namespace

void LoadSoundSettings()
{
    LoadSoundSettings(SetupSettings);
}

void SaveSoundSettings()
{
    SaveSoundSettings(SetupSettings);
}
