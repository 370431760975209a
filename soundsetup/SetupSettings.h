#pragma once

#include "settings/SoundSettings.h"

namespace dorvela {

// Reads the four values from store with the settings tool's defaults (on,
// speaker, no recordings, no beep call) and writes them back at once.
void loadSetupSettings(Settings& store, SoundSettings& settings);
// Writes the four values.
void saveSetupSettings(Settings& store, const SoundSettings& settings);

} // namespace dorvela
