#include "sound/AlsaAudio.h"

#include "sound/SpeechOutput.h"
#include "sound/WaveFile.h"
#include "toolkit/Logging.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace {

void Silent(const char*, int, const char*, int, const char*, ...) {}

// Notes the first failure of a kind only: a machine without a sound card
// fails the same way at every signal.
// Speech plays on a thread of its own, so the notes are shared.
void Failed(std::atomic_bool& noted, const char* what, int error)
{
    if (!noted.exchange(true))
        qCWarning(lcSound) << what << snd_strerror(error);
}

// A playback stream on the default device, or nothing when there is none.
snd_pcm_t* OpenPlayback(snd_pcm_format_t format, unsigned channels, unsigned rate, unsigned latencyUs)
{
    static const bool quiet = [] {
        snd_lib_error_set_handler(Silent);
        return true;
    }();
    (void)quiet;
    // Opened without blocking, so that a device held by another program
    // fails at once instead of stalling the caller; played blocking.
    snd_pcm_t* pcm = nullptr;
    if (const int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK); error < 0) {
        static std::atomic_bool noted{false};
        Failed(noted, "cannot open the sound device \"default\":", error);
        return nullptr;
    }
    int error = snd_pcm_nonblock(pcm, 0);
    if (error >= 0)
        error = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1, latencyUs);
    if (error < 0) {
        static std::atomic_bool noted{false};
        Failed(noted, "the sound device \"default\" refuses the stream:", error);
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

// Writes whole frames, recovering from a few underruns or suspends; false
// when the device fails.
bool WriteFrames(snd_pcm_t* pcm, const char* data, snd_pcm_uframes_t frames, size_t frameBytes)
{
    int recoveries = 8;
    while (frames > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, frames);
        if (written < 0) {
            if (--recoveries < 0 || snd_pcm_recover(pcm, int(written), 1) < 0) {
                static std::atomic_bool noted{false};
                Failed(noted, "writing to the sound device failed:", int(written));
                return false;
            }
            continue;
        }
        data += size_t(written) * frameBytes;
        frames -= snd_pcm_uframes_t(written);
    }
    return true;
}

class TAlsaAudio final : public TAudioOutput {
public:
    ~TAlsaAudio() override { StopBackground(); }

    void Beep(uint16_t frequency, uint32_t durationMs) override
    {
        StopBackground();
        if (frequency == 0 || durationMs == 0)
            return;
        constexpr unsigned rate = 44100;
        constexpr double amplitude = 6000;
        const size_t count = size_t(uint64_t(durationMs) * rate / 1000);
        const size_t ramp = std::min<size_t>(rate / 500, count / 2); // 2 ms against clicks
        std::vector<int16_t> samples(count);
        for (size_t i = 0; i < count; ++i) {
            const double phase = std::fmod(double(i) * frequency / rate, 1.0);
            double gain = 1.0;
            if (i < ramp)
                gain = double(i) / ramp;
            else if (count - i <= ramp)
                gain = double(count - i) / ramp;
            samples[i] = int16_t(std::lround((phase < 0.5 ? amplitude : -amplitude) * gain));
        }
        snd_pcm_t* pcm = OpenPlayback(SND_PCM_FORMAT_S16_LE, 1, rate, 100000);
        if (!pcm)
            return;
        WriteFrames(pcm, reinterpret_cast<const char*>(samples.data()), count, sizeof(int16_t));
        snd_pcm_drain(pcm);
        snd_pcm_close(pcm);
    }

    void PlayWave(const QByteArray& wave, bool wait) override
    {
        StopBackground();
        const std::optional<TWaveSound> sound = ParseWave(wave);
        if (!sound || sound->DataSize == 0) {
            static bool noted = false;
            if (!std::exchange(noted, true))
                qCWarning(lcSound) << "a recording is not a playable WAVE file";
            return;
        }
        const size_t frameBytes = size_t(sound->Channels) * (sound->BitsPerSample / 8);
        const snd_pcm_uframes_t frames = sound->DataSize / frameBytes;
        // A buffer as long as the sound lets a sound that is not waited for
        // be handed over at once.
        const unsigned lengthUs = unsigned(std::min<uint64_t>(uint64_t(frames) * 1000000 / sound->SampleRate, 10000000));
        snd_pcm_t* pcm = OpenPlayback(sound->BitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE,
                                      sound->Channels, sound->SampleRate, std::max(lengthUs + 50000, 100000u));
        if (!pcm)
            return;
        WriteFrames(pcm, wave.constData() + sound->DataOffset, frames, frameBytes);
        if (wait) {
            snd_pcm_drain(pcm);
            snd_pcm_close(pcm);
        } else {
            // The stream starts by itself only once its buffer is full.
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
                snd_pcm_start(pcm);
            Background = pcm;
        }
    }

private:
    // A new sound cuts off the one still playing in the background.
    void StopBackground()
    {
        if (!Background)
            return;
        snd_pcm_drop(Background);
        snd_pcm_close(Background);
        Background = nullptr;
    }

    snd_pcm_t* Background = nullptr;
};

// Speech: a mono stream with a short buffer, so that cutting it off is heard
// at once.
class TAlsaSpeechOutput final : public TSpeechOutput {
public:
    ~TAlsaSpeechOutput() override { Close(); }

    bool Open(int sampleRate) override
    {
        Close();
        if (sampleRate <= 0)
            return false;
        pcm_ = OpenPlayback(SND_PCM_FORMAT_S16_LE, 1, unsigned(sampleRate), 100000);
        rate_ = sampleRate;
        return pcm_ != nullptr;
    }

    bool Write(std::span<const int16_t> samples) override
    {
        if (!pcm_)
            return false;
        if (!WriteFrames(pcm_, reinterpret_cast<const char*>(samples.data()), samples.size(), sizeof(int16_t)))
            return false;
        // The stream starts by itself only once its buffer is full.
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED)
            snd_pcm_start(pcm_);
        return true;
    }

    int PendingMs() override
    {
        snd_pcm_sframes_t delay = 0;
        if (!pcm_ || snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm_, &delay) < 0 || delay <= 0)
            return 0;
        return int(int64_t(delay) * 1000 / rate_);
    }

    void Close() override
    {
        if (!pcm_)
            return;
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
    }

private:
    snd_pcm_t* pcm_ = nullptr;
    int rate_ = 1;
};

} // namespace

TSpeechOutput& AlsaSpeechOutput()
{
    static TAlsaSpeechOutput output;
    return output;
}

TAudioOutput& AlsaAudioOutput()
{
    static TAlsaAudio audio;
    return audio;
}
