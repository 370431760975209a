#pragma once

#include "sound/AudioOutput.h"

#include <cstdint>
#include <functional>

// The five signals of the quiz program. Each plays by the route the sound
// settings choose (speaker ports, beep call or recording) and returns when it
// has sounded; only the recording of the open signal plays on after its
// return. The start, win and lose signals raise SoundBusy while they play.
void PlayOpenSignal();
void PlayCloseSignal();
void PlayStartSignal();
void PlayWinSignal();
void PlayLoseSignal();

// What the signals play through: the sound card, the plain sleep between
// tones and the processing of pending messages. Tests put recording fakes in
// place of the defaults (ALSA, a sleep of the thread, processEvents).
struct TSignalOutputs {
    TAudioOutput* Audio;
    std::function<void(uint32_t ms)> Sleep;
    std::function<void()> ProcessMessages;
};
TSignalOutputs& SignalOutputs();
