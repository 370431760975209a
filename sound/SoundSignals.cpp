#include "sound/SoundSignals.h"

#include "sound/AlsaAudio.h"
#include "sound/PortDriver.h"
#include "sound/SoundBusy.h"
#include "sound/SoundSettings.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <thread>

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

// Plays a recording compiled into the program; a missing one plays nothing.
void PlayWaveResource(const char* name, bool wait)
{
    QFile file(QStringLiteral(":/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    SignalOutputs().Audio->PlayWave(file.readAll(), wait);
}

struct TSignal {
    bool Busy; // raises SoundBusy while it plays
    void (*Speaker)();
    void (*BeepCall)();
    const char* Wave;
    bool WaitForWave;
};

void Play(const TSignal& signal)
{
    const TSignalForm form = ChosenForm();
    if (form == TSignalForm::None)
        return;
    if (signal.Busy)
        SoundBusy = 1;
    try {
        SignalOutputs().ProcessMessages();
        switch (form) {
        case TSignalForm::Speaker:
            signal.Speaker();
            break;
        case TSignalForm::BeepCall:
            signal.BeepCall();
            break;
        case TSignalForm::Wave:
            PlayWaveResource(signal.Wave, signal.WaitForWave);
            break;
        case TSignalForm::None:
            break;
        }
    } catch (...) {
        // A signal that fails is simply not heard.
    }
    if (signal.Busy) {
        try {
            SignalOutputs().ProcessMessages();
        } catch (...) {
        }
        SoundBusy = 0;
    }
}

const TSignal OpenSignal{
    false,
    [] {
        SpeakerTone(1200);
        Wait(100);
        SpeakerTone(1000);
        Wait(100);
        SpeakerOff();
    },
    [] {
        Beep(1200, 100);
        Beep(1000, 100);
    },
    "BEEP_OPEN_WAV",
    false,
};

const TSignal CloseSignal{
    false,
    [] {
        SpeakerTone(1000);
        Wait(100);
        SpeakerTone(1200);
        Wait(100);
        SpeakerOff();
    },
    [] {
        Beep(1000, 100);
        Beep(1200, 100);
    },
    "BEEP_CLOSE_WAV",
    true,
};

const TSignal StartSignal{
    true,
    [] {
        for (int i = 0; i < 2; ++i) {
            SpeakerTone(800);
            Wait(500);
            SpeakerOff();
            Wait(500);
        }
        SpeakerTone(1200);
        Wait(800);
        SpeakerOff();
    },
    [] {
        for (int i = 0; i < 2; ++i) {
            Beep(800, 500);
            Wait(500);
        }
        Beep(1200, 800);
    },
    "HORN_WAV",
    true,
};

constexpr uint16_t WinTones[] = {800, 900, 1000, 1100, 1200};

const TSignal WinSignal{
    true,
    [] {
        for (const uint16_t tone : WinTones) {
            SpeakerTone(tone);
            Wait(100);
        }
        SpeakerOff();
        Wait(500);
    },
    [] {
        for (const uint16_t tone : WinTones)
            Beep(tone, 100);
        Wait(500);
    },
    "WIN_WAV",
    true,
};

const TSignal LoseSignal{
    true,
    [] {
        for (int i = 0; i < 5; ++i) {
            SpeakerTone(1000);
            Wait(200);
            SpeakerOff();
            Wait(400);
        }
    },
    [] {
        for (int i = 0; i < 5; ++i) {
            Beep(1000, 200);
            Wait(400);
        }
    },
    "LOSE_WAV",
    true,
};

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
