#include "sound/SpeechSynthesiser.h"

#include "toolkit/Logging.h"

#include <QLibrary>

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace dorvela {

namespace {

// Speech a little slower than the library's usual pace: the listeners are
// young children.
constexpr int kWordsPerMinute = 145;

// The library's state is global, and so is the note that it failed.
std::atomic_bool failureNoted{false};

void noVoice(const char* why)
{
    if (!failureNoted.exchange(true))
        qCWarning(lcSound) << "no speech:" << why;
}

struct Synthesis {
    const SpeechSynthesiser::Sink* sink;
};

int takeSamples(short* samples, int count, espeak_EVENT* events)
{
    auto* synthesis = events ? static_cast<Synthesis*>(events->user_data) : nullptr;
    if (!synthesis || !samples || count <= 0)
        return 0;
    return (*synthesis->sink)(std::span<const int16_t>(samples, size_t(count))) ? 0 : 1;
}

// The library's entry points. It is loaded with the first words, not with
// the program: with the codecs and sound-server clients it brings it holds
// over a megabyte, and most classes never turn reading aloud on.
struct Espeak {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
};

std::optional<Espeak> loadEspeak()
{
    // Left loaded when the object goes: the library cannot be set up twice.
    QLibrary library(QStringLiteral("espeak-ng"), 1);
    if (!library.load()) {
        noVoice(qPrintable(library.errorString()));
        return std::nullopt;
    }
    auto entry = [&library](const char* name, auto& function) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        return function != nullptr;
    };
    Espeak e;
    if (!entry("espeak_Initialize", e.initialize) || !entry("espeak_SetVoiceByName", e.setVoiceByName)
        || !entry("espeak_SetParameter", e.setParameter) || !entry("espeak_SetSynthCallback", e.setSynthCallback)
        || !entry("espeak_Synth", e.synth)) {
        noVoice("the eSpeak NG library lacks an entry point");
        return std::nullopt;
    }
    return e;
}

// The library's state is global and cannot be set up a second time once
// torn down, so it is set up once a process and kept; one synthesis runs at
// a time.
std::mutex libraryMutex;
std::optional<Espeak> espeak;

// The sample rate of the Russian voice, or 0 when there is none.
int setUpLibrary()
{
    static const int rate = [] {
        espeak = loadEspeak();
        if (!espeak)
            return 0;
        // Without DONT_EXIT the library ends the process when its data is
        // missing.
        const int r = espeak->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) {
            noVoice("the eSpeak NG data cannot be loaded");
            return 0;
        }
        if (espeak->setVoiceByName("ru") != EE_OK) {
            noVoice("eSpeak NG has no Russian voice");
            return 0;
        }
        espeak->setParameter(espeakRATE, kWordsPerMinute, 0);
        espeak->setSynthCallback(takeSamples);
        return r;
    }();
    return rate;
}

class EspeakSynthesiser final : public SpeechSynthesiser {
public:
    EspeakSynthesiser()
    {
        const std::lock_guard lock(libraryMutex);
        rate_ = setUpLibrary();
    }

    bool synthesise(const QString& text, const Sink& sink) override
    {
        if (rate_ <= 0)
            return false;
        const std::lock_guard lock(libraryMutex);
        const QByteArray utf8 = text.toUtf8();
        Synthesis synthesis{&sink};
        const espeak_ERROR error = espeak->synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                                espeakCHARS_UTF8, nullptr, &synthesis);
        if (error != EE_OK) {
            static std::atomic_bool noted{false};
            if (!noted.exchange(true))
                qCWarning(lcSound) << "eSpeak NG could not speak a text, error" << int(error);
        }
        return true;
    }

    int sampleRate() const override { return rate_; }

private:
    int rate_ = 0;
};

} // namespace

std::unique_ptr<SpeechSynthesiser> newEspeakSynthesiser()
{
    return std::make_unique<EspeakSynthesiser>();
}

} // namespace dorvela
