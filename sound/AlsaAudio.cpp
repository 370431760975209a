#include "sound/AlsaAudio.h"

#include "sound/SpeechOutput.h"
#include "sound/WaveFile.h"
#include "toolkit/Logging.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace dorvela {

namespace {

void silent(const char*, int, const char*, int, const char*, ...) {}

// Notes the first failure of a kind only: a machine without a sound card
// fails the same way at every signal.
// Speech plays on a thread of its own, so the notes are shared.
void failed(std::atomic_bool& noted, const char* what, int error)
{
    if (!noted.exchange(true))
        qCWarning(lcSound) << what << snd_strerror(error);
}

// A playback stream on the default device, or nothing when there is none.
snd_pcm_t* openPlayback(snd_pcm_format_t format, unsigned channels, unsigned rate, unsigned latencyUs)
{
    static const bool quiet = [] {
        snd_lib_error_set_handler(silent);
        return true;
    }();
    (void)quiet;
    // Opened without blocking, so that a device held by another program
    // fails at once instead of stalling the caller; played blocking.
    snd_pcm_t* pcm = nullptr;
    if (const int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK); error < 0) {
        static std::atomic_bool noted{false};
        failed(noted, "cannot open the sound device \"default\":", error);
        return nullptr;
    }
    int error = snd_pcm_nonblock(pcm, 0);
    if (error >= 0)
        error = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1, latencyUs);
    if (error < 0) {
        static std::atomic_bool noted{false};
        failed(noted, "the sound device \"default\" refuses the stream:", error);
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

// Writes whole frames, recovering from a few underruns or suspends; false
// when the device fails.
bool writeFrames(snd_pcm_t* pcm, const char* data, snd_pcm_uframes_t frames, size_t frameBytes)
{
    int recoveries = 8;
    while (frames > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, frames);
        if (written < 0) {
            if (--recoveries < 0 || snd_pcm_recover(pcm, int(written), 1) < 0) {
                static std::atomic_bool noted{false};
                failed(noted, "writing to the sound device failed:", int(written));
                return false;
            }
            continue;
        }
        data += size_t(written) * frameBytes;
        frames -= snd_pcm_uframes_t(written);
    }
    return true;
}

class AlsaAudio final : public AudioOutput {
public:
    ~AlsaAudio() override { stopBackground(); }

    void beep(uint16_t frequency, uint32_t durationMs) override
    {
        stopBackground();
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
        snd_pcm_t* pcm = openPlayback(SND_PCM_FORMAT_S16_LE, 1, rate, 100000);
        if (!pcm)
            return;
        writeFrames(pcm, reinterpret_cast<const char*>(samples.data()), count, sizeof(int16_t));
        snd_pcm_drain(pcm);
        snd_pcm_close(pcm);
    }

    void playWave(const QByteArray& wave, bool wait) override
    {
        stopBackground();
        const std::optional<WaveSound> sound = parseWave(wave);
        if (!sound || sound->dataSize == 0) {
            static bool noted = false;
            if (!std::exchange(noted, true))
                qCWarning(lcSound) << "a recording is not a playable WAVE file";
            return;
        }
        const size_t frameBytes = size_t(sound->channels) * (sound->bitsPerSample / 8);
        const snd_pcm_uframes_t frames = sound->dataSize / frameBytes;
        // A buffer as long as the sound lets a sound that is not waited for
        // be handed over at once.
        const unsigned lengthUs = unsigned(std::min<uint64_t>(uint64_t(frames) * 1000000 / sound->sampleRate, 10000000));
        snd_pcm_t* pcm = openPlayback(sound->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE,
                                      sound->channels, sound->sampleRate, std::max(lengthUs + 50000, 100000u));
        if (!pcm)
            return;
        writeFrames(pcm, wave.constData() + sound->dataOffset, frames, frameBytes);
        if (wait) {
            snd_pcm_drain(pcm);
            snd_pcm_close(pcm);
        } else {
            // The stream starts by itself only once its buffer is full.
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
                snd_pcm_start(pcm);
            background_ = pcm;
        }
    }

private:
    // A new sound cuts off the one still playing in the background.
    void stopBackground()
    {
        if (!background_)
            return;
        snd_pcm_drop(background_);
        snd_pcm_close(background_);
        background_ = nullptr;
    }

    snd_pcm_t* background_ = nullptr;
};

// Speech: a mono stream with a short buffer, so that cutting it off is heard
// at once.
class AlsaSpeechOutput final : public SpeechOutput {
public:
    ~AlsaSpeechOutput() override { close(); }

    bool open(int sampleRate) override
    {
        close();
        if (sampleRate <= 0)
            return false;
        pcm_ = openPlayback(SND_PCM_FORMAT_S16_LE, 1, unsigned(sampleRate), 100000);
        rate_ = sampleRate;
        return pcm_ != nullptr;
    }

    bool write(std::span<const int16_t> samples) override
    {
        if (!pcm_)
            return false;
        if (!writeFrames(pcm_, reinterpret_cast<const char*>(samples.data()), samples.size(), sizeof(int16_t)))
            return false;
        // The stream starts by itself only once its buffer is full.
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED)
            snd_pcm_start(pcm_);
        return true;
    }

    int pendingMs() override
    {
        snd_pcm_sframes_t delay = 0;
        if (!pcm_ || snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm_, &delay) < 0 || delay <= 0)
            return 0;
        return int(int64_t(delay) * 1000 / rate_);
    }

    void close() override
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

SpeechOutput& alsaSpeechOutput()
{
    static AlsaSpeechOutput output;
    return output;
}

AudioOutput& alsaAudioOutput()
{
    static AlsaAudio audio;
    return audio;
}

} // namespace dorvela
