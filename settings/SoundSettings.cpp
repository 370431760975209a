#include "settings/SoundSettings.h"

#include "settings/Settings.h"

namespace dorvela {

namespace {

// Beep_On comes last so that a damaged value of it never costs the route
// values their stored state.
const SoundSetting QuizSettings[] = {
    {"Beep_From_SysSpeaker", false, &SoundSettings::beepFromSysSpeaker},
    {"Beep_From_Auduo", true, &SoundSettings::beepFromAuduo},
    {"Sound_From_WinAPI", false, &SoundSettings::soundFromWinApi},
    {"Beep_On", true, &SoundSettings::beepOn, false},
};

} // namespace

void loadSoundSettings(Settings& store, SoundSettings& settings)
{
    store.readSoundSettings(QuizSettings, settings);
}

void saveSoundSettings(Settings& store, const SoundSettings& settings)
{
    store.writeSoundSettings(QuizSettings, settings);
}

} // namespace dorvela
