#pragma once

#include "sound/AudioOutput.h"

namespace dorvela {

// The sound card through ALSA's "default" device.
AudioOutput& alsaAudioOutput();

} // namespace dorvela
