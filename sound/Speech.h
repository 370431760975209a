#pragma once

#include "sound/Speaker.h"
#include "sound/SpeechOutput.h"
#include "sound/SpeechSynthesiser.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace dorvela {

// Speaks on a thread of its own: the synthesiser is made there at the first
// Say and writes to the output as it synthesises. Say and Stop only leave a
// note for that thread and return; speech that is cut off stops within one
// small piece of sound (20 ms) and what the device still holds is dropped.
// Writing runs at most a little ahead of the sound heard, so the device never
// holds more than that. Parts are said with a pause between them.
class Speech final : public Speaker {
public:
    using SynthesiserFactory = std::function<std::unique_ptr<SpeechSynthesiser>()>;

    Speech(SynthesiserFactory makeSynthesiser, SpeechOutput& output);
    ~Speech() override;

    void say(const QStringList& parts) override;
    void stop() override;

    // How far writing may run ahead of the sound heard.
    static constexpr int kLeadMs = 150;
    static constexpr int kPieceMs = 20;
    // The silence between two parts: a question and its variants are heard
    // apart, each number with its own variant.
    static constexpr int kPauseMs = 400;

private:
    void run();
    void speak(const QStringList& parts, uint64_t turn);
    bool cut(uint64_t turn) const { return turn_.load() != turn; }

    SynthesiserFactory makeSynthesiser_;
    SpeechOutput& output_;
    std::unique_ptr<SpeechSynthesiser> synthesiser_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<QStringList> next_;
    bool quit_ = false;
    // Counts Say and Stop: speech of an older turn is cut off.
    std::atomic<uint64_t> turn_{0};
    std::thread thread_;
};

} // namespace dorvela
