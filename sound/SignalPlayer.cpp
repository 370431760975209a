#include "sound/SignalPlayer.h"

#include "sound/AlsaAudio.h"
#include "sound/PortDriver.h"
#include "settings/SoundSettings.h"
#include "sound/Speaker.h"
#include "toolkit/Logging.h"

#include <QFile>

#include <chrono>
#include <exception>
#include <span>
#include <utility>

namespace dorvela {

namespace {

enum Output { None, OnSpeaker, BeepCall, Wave };

// A signal that fails is simply not heard. The failure would come again
// with every signal, so only the first is noted.
void signalFailed(const char* reason)
{
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcSound) << "a sound signal failed:" << reason;
}

// One note of a signal: a tone of ms milliseconds, then pauseMs of silence.
struct Note {
    uint16_t frequency;
    uint32_t ms;
    uint32_t pauseMs;
};

// A legato melody keeps the speaker on from one note to the next and switches
// it off after the last only, so only its last note may have a pause.
struct Melody {
    std::span<const Note> notes;
    bool legato;
};

// Whether notes suit a legato melody: a pause on a note before the last
// would hold its tone.
constexpr bool pausesOnlyAtTheEnd(std::span<const Note> notes)
{
    for (size_t i = 0; i + 1 < notes.size(); ++i) {
        if (notes[i].pauseMs != 0)
            return false;
    }
    return true;
}

struct SignalSound {
    const char* name;
    bool busy; // keys are dropped while it plays
    Melody melody;
    const char* wave;
    bool waitForWave;
};

constexpr Note openNotes[] = {{1200, 100, 0}, {1000, 100, 0}};
constexpr Note closeNotes[] = {{1000, 100, 0}, {1200, 100, 0}};
constexpr Note startNotes[] = {{800, 500, 500}, {800, 500, 500}, {1200, 800, 0}};
constexpr Note winNotes[] = {{800, 100, 0}, {900, 100, 0}, {1000, 100, 0}, {1100, 100, 0}, {1200, 100, 500}};
constexpr Note loseNotes[] = {{1000, 200, 400}, {1000, 200, 400}, {1000, 200, 400}, {1000, 200, 400},
                              {1000, 200, 400}};

static_assert(pausesOnlyAtTheEnd(openNotes) && pausesOnlyAtTheEnd(closeNotes) && pausesOnlyAtTheEnd(winNotes));

// In the order of Signal.
const SignalSound sounds[] = {
    {"open", false, {openNotes, true}, "BEEP_OPEN_WAV", false},
    {"close", false, {closeNotes, true}, "BEEP_CLOSE_WAV", true},
    {"start", true, {startNotes, false}, "HORN_WAV", true},
    {"win", true, {winNotes, true}, "WIN_WAV", true},
    {"lose", true, {loseNotes, false}, "LOSE_WAV", true},
};

const SignalSound& soundOf(Signal signal)
{
    return sounds[int(signal)];
}

} // namespace

SignalPlayer::SignalPlayer(const SoundSettings& settings, PortDriver& ports, Speaker* speech, QObject* parent)
    : SignalPlayer(settings, ports, speech,
                   {&alsaAudioOutput(), [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }},
                   parent)
{
}

SignalPlayer::SignalPlayer(const SoundSettings& settings, PortDriver& ports, Speaker* speech, Outputs outputs,
                           QObject* parent)
    : QObject(parent), settings_(settings), ports_(ports), speech_(speech), outputs_(std::move(outputs))
{
}

SignalPlayer::~SignalPlayer()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

// The speaker setting needs the port driver and falls back to the beep call
// without it. The beep call alone, as the settings tool can store it, plays
// the beep call too; the tool's master switch off plays nothing.
int SignalPlayer::chosenOutput() const
{
    if (!settings_.beepOn)
        return None;
    if (settings_.beepFromSysSpeaker)
        return ports_.loaded() && !settings_.soundFromWinApi ? OnSpeaker : BeepCall;
    if (settings_.beepFromAuduo)
        return Wave;
    if (settings_.soundFromWinApi)
        return BeepCall;
    return None;
}

void SignalPlayer::play(Signal signal, std::function<void()> then)
{
    // Speech never talks over a signal.
    if (speech_)
        speech_->stop();
    const int output = chosenOutput();
    if (output == None && continuations_.empty()) {
        if (then)
            then();
        emit finished();
        return;
    }
    enqueue(output, signal, {output != None && soundOf(signal).busy, true, std::move(then)});
}

void SignalPlayer::whenQuiet(std::function<void()> then)
{
    if (continuations_.empty()) {
        if (then)
            then();
        return;
    }
    enqueue(None, Signal::Open, {false, false, std::move(then)});
}

void SignalPlayer::enqueue(int output, Signal signal, Continuation continuation)
{
    if (continuation.busy)
        ++busySignals_;
    continuations_.push_back(std::move(continuation));
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({output, signal});
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

void SignalPlayer::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (jobs_.empty())
                break;
            job = jobs_.front();
        }
        sound(job);
        {
            const std::lock_guard lock(mutex_);
            jobs_.pop_front();
        }
        QMetaObject::invokeMethod(this, &SignalPlayer::sounded, Qt::QueuedConnection);
    }
}

void SignalPlayer::sound(const Job& job)
{
    if (job.output == None)
        return;
    const SignalSound& s = soundOf(job.signal);
    qCDebug(lcSound) << "the" << s.name << "signal sounds";
    try {
        switch (job.output) {
        case OnSpeaker:
            // The tone through the ports, switched off after each note (after
            // the last only, when legato) and before the note's pause.
            for (size_t i = 0; i < s.melody.notes.size(); ++i) {
                const Note& note = s.melody.notes[i];
                ports_.speakerTone(note.frequency);
                outputs_.sleep(note.ms);
                if (!s.melody.legato || i + 1 == s.melody.notes.size())
                    ports_.speakerOff();
                if (note.pauseMs > 0)
                    outputs_.sleep(note.pauseMs);
            }
            break;
        case BeepCall:
            for (const Note& note : s.melody.notes) {
                outputs_.audio->beep(note.frequency, note.ms);
                if (note.pauseMs > 0)
                    outputs_.sleep(note.pauseMs);
            }
            break;
        case Wave: {
            // A recording compiled into the program; a missing one plays nothing.
            QFile file(QStringLiteral(":/") + QLatin1String(s.wave));
            if (!file.open(QIODevice::ReadOnly)) {
                static bool noted = false;
                if (!std::exchange(noted, true))
                    qCWarning(lcSound).noquote() << "recording" << file.fileName() << "is missing from the program";
                break;
            }
            outputs_.audio->playWave(file.readAll(), s.waitForWave);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        signalFailed(e.what());
    } catch (...) {
        signalFailed("unknown error");
    }
    qCDebug(lcSound) << "the" << s.name << "signal has sounded";
}

void SignalPlayer::sounded()
{
    Continuation next = std::move(continuations_.front());
    continuations_.pop_front();
    if (next.busy)
        --busySignals_;
    if (next.then)
        next.then();
    if (next.played)
        emit finished();
}

} // namespace dorvela
