#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace dorvela {

// Turns text into speech: 16-bit mono samples at sampleRate(), handed out in
// pieces as they are made.
class SpeechSynthesiser {
public:
    // Takes the next piece of samples; false stops the synthesis.
    using Sink = std::function<bool(std::span<const int16_t> samples)>;

    virtual ~SpeechSynthesiser() = default;
    // False when there is no voice to speak with; then nothing reaches the sink.
    virtual bool synthesise(const QString& text, const Sink& sink) = 0;
    virtual int sampleRate() const = 0;
};

// eSpeak NG with its Russian voice. The library is set up at the first one
// and kept for the rest of the run. Without the library's data or the
// voice it speaks nothing and leaves one line in the dorvela.sound log.
std::unique_ptr<SpeechSynthesiser> newEspeakSynthesiser();

} // namespace dorvela
