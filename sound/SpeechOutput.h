#pragma once

#include <cstdint>
#include <span>

namespace dorvela {

// Where speech is played: one mono 16-bit stream at a time, used from the
// speaking thread only.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Opens a stream at the rate; false when there is no device.
    virtual bool open(int sampleRate) = 0;
    // Queues the samples; returns once the device has taken them.
    virtual bool write(std::span<const int16_t> samples) = 0;
    // Milliseconds of queued sound still to be heard.
    virtual int pendingMs() = 0;
    // Ends the stream at once, cutting off what is still queued.
    virtual void close() = 0;
};

// The sound card through ALSA's "default" device, as the signals use it.
SpeechOutput& alsaSpeechOutput();

} // namespace dorvela
