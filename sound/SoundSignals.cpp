#include "sound/SoundSignals.h"

#include "sound/AlsaAudio.h"
#include "sound/PortDriver.h"
#include "sound/SoundBusy.h"
#include "sound/SoundSettings.h"
#include "sound/Speaker.h"
#include "toolkit/Logging.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <exception>
#include <span>
#include <thread>
#include <utility>

namespace {

enum class TSignalForm { None, Speaker, BeepCall, Wave };

// The speaker setting needs the port driver and falls back to the beep call
// without it. The beep call alone, as the settings tool can store it, plays
// the beep call too; the tool's master switch off plays nothing.
TSignalForm ChosenForm()
{
    if (!Beep_On)
        return TSignalForm::None;
    if (Beep_From_SysSpeaker)
        return PortDriverLoaded && !Sound_From_WinAPI ? TSignalForm::Speaker : TSignalForm::BeepCall;
    if (Beep_From_Auduo)
        return TSignalForm::Wave;
    if (Sound_From_WinAPI)
        return TSignalForm::BeepCall;
    return TSignalForm::None;
}

void Wait(uint32_t ms)
{
    SignalOutputs().Sleep(ms);
}

void Beep(uint16_t frequency, uint32_t ms)
{
    SignalOutputs().Audio->Beep(frequency, ms);
}

// A signal that fails is simply not heard. The failure would come again
// with every signal, so only the first is noted.
void SignalFailed(const char* reason)
{
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcSound) << "a sound signal failed:" << reason;
}

// Plays a recording compiled into the program; a missing one plays nothing.
void PlayWaveResource(const char* name, bool wait)
{
    QFile file(QStringLiteral(":/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        static bool noted = false;
        if (!std::exchange(noted, true))
            qCWarning(lcSound).noquote() << "recording" << file.fileName() << "is missing from the program";
        return;
    }
    SignalOutputs().Audio->PlayWave(file.readAll(), wait);
}

// One note of a signal: a tone of Ms milliseconds, then PauseMs of silence.
struct TNote {
    uint16_t Frequency;
    uint32_t Ms;
    uint32_t PauseMs;
};

// A legato melody keeps the speaker on from one note to the next and switches
// it off after the last only, so only its last note may have a pause.
struct TMelody {
    std::span<const TNote> Notes;
    bool Legato;
};

// Whether notes suit a legato melody: a pause on a note before the last
// would hold its tone.
constexpr bool PausesOnlyAtTheEnd(std::span<const TNote> notes)
{
    for (size_t i = 0; i + 1 < notes.size(); ++i) {
        if (notes[i].PauseMs != 0)
            return false;
    }
    return true;
}

// The speaker form: the tone through the ports, switched off after each note
// (after the last only, when legato) and before the note's pause.
void PlayOnSpeaker(const TMelody& melody)
{
    for (size_t i = 0; i < melody.Notes.size(); ++i) {
        const TNote& note = melody.Notes[i];
        SpeakerTone(note.Frequency);
        Wait(note.Ms);
        if (!melody.Legato || i + 1 == melody.Notes.size())
            SpeakerOff();
        if (note.PauseMs > 0)
            Wait(note.PauseMs);
    }
}

// The beep-call form: each note a beep that returns when it has sounded.
void PlayAsBeeps(const TMelody& melody)
{
    for (const TNote& note : melody.Notes) {
        Beep(note.Frequency, note.Ms);
        if (note.PauseMs > 0)
            Wait(note.PauseMs);
    }
}

struct TSignal {
    bool Busy; // raises SoundBusy while it plays
    TMelody Melody;
    const char* Wave;
    bool WaitForWave;
};

void Play(const TSignal& signal)
{
    // Speech never talks over a signal.
    if (ProgramSpeaker)
        ProgramSpeaker->Stop();
    const TSignalForm form = ChosenForm();
    if (form == TSignalForm::None)
        return;
    if (signal.Busy)
        SoundBusy = 1;
    try {
        SignalOutputs().ProcessMessages();
        switch (form) {
        case TSignalForm::Speaker:
            PlayOnSpeaker(signal.Melody);
            break;
        case TSignalForm::BeepCall:
            PlayAsBeeps(signal.Melody);
            break;
        case TSignalForm::Wave:
            PlayWaveResource(signal.Wave, signal.WaitForWave);
            break;
        case TSignalForm::None:
            break;
        }
    } catch (const std::exception& e) {
        SignalFailed(e.what());
    } catch (...) {
        SignalFailed("unknown error");
    }
    if (signal.Busy) {
        try {
            SignalOutputs().ProcessMessages();
        } catch (const std::exception& e) {
            SignalFailed(e.what());
        } catch (...) {
            SignalFailed("unknown error");
        }
        SoundBusy = 0;
    }
}

constexpr TNote OpenNotes[] = {{1200, 100, 0}, {1000, 100, 0}};
constexpr TNote CloseNotes[] = {{1000, 100, 0}, {1200, 100, 0}};
constexpr TNote StartNotes[] = {{800, 500, 500}, {800, 500, 500}, {1200, 800, 0}};
constexpr TNote WinNotes[] = {{800, 100, 0}, {900, 100, 0}, {1000, 100, 0}, {1100, 100, 0}, {1200, 100, 500}};
constexpr TNote LoseNotes[] = {{1000, 200, 400}, {1000, 200, 400}, {1000, 200, 400}, {1000, 200, 400},
                               {1000, 200, 400}};

static_assert(PausesOnlyAtTheEnd(OpenNotes) && PausesOnlyAtTheEnd(CloseNotes) && PausesOnlyAtTheEnd(WinNotes));

const TSignal OpenSignal{false, {OpenNotes, true}, "BEEP_OPEN_WAV", false};
const TSignal CloseSignal{false, {CloseNotes, true}, "BEEP_CLOSE_WAV", true};
const TSignal StartSignal{true, {StartNotes, false}, "HORN_WAV", true};
const TSignal WinSignal{true, {WinNotes, true}, "WIN_WAV", true};
const TSignal LoseSignal{true, {LoseNotes, false}, "LOSE_WAV", true};

} // namespace

TSignalOutputs& SignalOutputs()
{
    static TSignalOutputs outputs{
        &AlsaAudioOutput(),
        [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
        [] { QCoreApplication::processEvents(); },
    };
    return outputs;
}

void PlayOpenSignal()
{
    Play(OpenSignal);
}

void PlayCloseSignal()
{
    Play(CloseSignal);
}

void PlayStartSignal()
{
    Play(StartSignal);
}

void PlayWinSignal()
{
    Play(WinSignal);
}

void PlayLoseSignal()
{
    Play(LoseSignal);
}
