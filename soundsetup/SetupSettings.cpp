/*
 * Holds the settings tool's one table of stored sound values, with their defaults and
 * SoundSettings members, and hands it to the store for loading and saving alike, so both use the
 * same names and order.
 */
#include "soundsetup/SetupSettings.h"

#include "settings/Settings.h"

namespace dorvela {

namespace {

const SoundSetting SetupSettings[] = {
    {"Beep_On", true, &SoundSettings::beepOn},
    {"Beep_From_SysSpeaker", true, &SoundSettings::beepFromSysSpeaker},
    {"Beep_From_Auduo", false, &SoundSettings::beepFromAuduo},
    {"Sound_From_WinAPI", false, &SoundSettings::soundFromWinApi},
};

} // namespace

void loadSetupSettings(Settings& store, SoundSettings& settings)
{
    store.readSoundSettings(SetupSettings, settings);
}

void saveSetupSettings(Settings& store, const SoundSettings& settings)
{
    store.writeSoundSettings(SetupSettings, settings);
}

} // namespace dorvela
