#pragma once

#include "sound/SoundSettings.h"

namespace dorvela {

// Reads the four values with the settings tool's defaults (on, speaker, no
// recordings, no beep call) and writes them back at once.
void loadSetupSettings(SoundSettings& settings);
// Writes the four values.
void saveSetupSettings(const SoundSettings& settings);

} // namespace dorvela
