#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// Turns text into speech: 16-bit mono samples at SampleRate(), handed out in
// pieces as they are made.
class TSpeechSynthesiser {
public:
    // Takes the next piece of samples; false stops the synthesis.
    using TSink = std::function<bool(std::span<const int16_t> samples)>;

    virtual ~TSpeechSynthesiser() = default;
    // False when there is no voice to speak with; then nothing reaches the sink.
    virtual bool Synthesise(const QString& text, const TSink& sink) = 0;
    virtual int SampleRate() const = 0;
};

// eSpeak NG with its Russian voice. The library is set up at the first one
// and kept for the rest of the run. Without the library's data or the
// voice it speaks nothing and leaves one line in the dorvela.sound log.
std::unique_ptr<TSpeechSynthesiser> NewEspeakSynthesiser();
