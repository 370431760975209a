/*
 * Ties each of the four setting names to its default and its SoundSettings field in one table,
 * which both loading and saving hand to the store, so the two always agree.
 */
#include "soundsetup/SetupSettings.h"

#include "sound/SoundSettingsStore.h"

namespace dorvela {

namespace {

const SoundSetting SetupSettings[] = {
    {"Beep_On", true, &SoundSettings::beepOn},
    {"Beep_From_SysSpeaker", true, &SoundSettings::beepFromSysSpeaker},
    {"Beep_From_Auduo", false, &SoundSettings::beepFromAuduo},
    {"Sound_From_WinAPI", false, &SoundSettings::soundFromWinApi},
};

} // namespace

void loadSetupSettings(SoundSettings& settings)
{
    readSoundSettings(SetupSettings, settings);
}

void saveSetupSettings(const SoundSettings& settings)
{
    writeSoundSettings(SetupSettings, settings);
}

} // namespace dorvela
