#pragma once

#include "sound/AudioOutput.h"

// The sound card through ALSA's "default" device.
TAudioOutput& AlsaAudioOutput();
