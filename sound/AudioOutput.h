#pragma once

#include <QByteArray>

#include <cstdint>

namespace dorvela {

// The sound card, as the signals use it. A missing device plays nothing and
// shows nothing; the first failure leaves a line in the dorvela.sound log.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A square tone of the given frequency and length; returns when it has
    // sounded.
    virtual void beep(uint16_t frequency, uint32_t durationMs) = 0;
    // Plays a complete RIFF WAVE file. With wait it returns when the sound has
    // ended; otherwise the sound plays on after it returns, until it ends or
    // the next sound starts.
    virtual void playWave(const QByteArray& wave, bool wait) = 0;
};

} // namespace dorvela
