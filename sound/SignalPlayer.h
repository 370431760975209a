#pragma once

#include "sound/AudioOutput.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace dorvela {

class PortDriver;
class Speaker;
struct SoundSettings;

// The five signals of the quiz program.
enum class Signal { Open, Close, Start, Win, Lose };

// Plays the signals on a thread of its own, by the route the sound settings
// choose (speaker ports, beep call or recording), one after the other in the
// order asked for. The window keeps painting meanwhile.
//
// Each play silences the speech, if any, at once. Its continuation runs on the thread
// of the player (the GUI thread) once the signal has sounded, then finished()
// is emitted; when the settings choose no sound at all, both happen before
// play returns. The recording of the open signal plays on after its
// continuation, until it ends or the next signal starts.
class SignalPlayer final : public QObject {
    Q_OBJECT
public:
    // What the signals play through: the sound card and the plain wait
    // between tones. Tests put fakes in place of ALSA and the thread's sleep.
    struct Outputs {
        AudioOutput* audio;
        std::function<void(uint32_t ms)> sleep;
    };

    // The settings are read at every play and the port driver is used while
    // a signal sounds; both, and the speech, outlive the player.
    SignalPlayer(const SoundSettings& settings, PortDriver& ports, Speaker* speech, QObject* parent = nullptr);
    SignalPlayer(const SoundSettings& settings, PortDriver& ports, Speaker* speech, Outputs outputs,
                 QObject* parent = nullptr);
    // Lets the signals asked for sound to their end; their continuations do
    // not run.
    ~SignalPlayer() override;

    void play(Signal signal, std::function<void()> then = {});
    // Runs then once every signal asked for so far has sounded (at once when
    // all is quiet), in order with their continuations.
    void whenQuiet(std::function<void()> then);

    // A start, win or lose signal is sounding or its continuation has not run
    // yet: keys pressed now are dropped. Any thread may ask.
    bool busy() const { return busySignals_.load() > 0; }

signals:
    void finished();

private:
    struct Job {
        int output;
        Signal signal;
    };
    struct Continuation {
        bool busy;
        bool played; // a play, not a wait for quiet: finished() follows
        std::function<void()> then;
    };

    int chosenOutput() const;
    void enqueue(int output, Signal signal, Continuation continuation);
    void run();
    void sound(const Job& job);
    void sounded();

    const SoundSettings& settings_;
    PortDriver& ports_;
    Speaker* speech_;
    Outputs outputs_;
    std::atomic<int> busySignals_{0};
    // Continuations of the jobs queued or playing, in their order; touched
    // on the player's own thread only.
    std::deque<Continuation> continuations_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace dorvela
