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

// Speaks on a thread of its own: the synthesiser is made there at the first
// Say and writes to the output as it synthesises. Say and Stop only leave a
// note for that thread and return; speech that is cut off stops within one
// small piece of sound (20 ms) and what the device still holds is dropped.
// Writing runs at most a little ahead of the sound heard, so the device never
// holds more than that.
class TSpeech final : public TSpeaker {
public:
    using TSynthesiserFactory = std::function<std::unique_ptr<TSpeechSynthesiser>()>;

    TSpeech(TSynthesiserFactory makeSynthesiser, TSpeechOutput& output);
    ~TSpeech() override;

    void Say(const QStringList& parts) override;
    void Stop() override;

    // How far writing may run ahead of the sound heard.
    static constexpr int kLeadMs = 150;
    static constexpr int kPieceMs = 20;

private:
    void Run();
    void Speak(const QStringList& parts, uint64_t turn);
    bool Cut(uint64_t turn) const { return turn_.load() != turn; }

    TSynthesiserFactory makeSynthesiser_;
    TSpeechOutput& output_;
    std::unique_ptr<TSpeechSynthesiser> synthesiser_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<QStringList> next_;
    bool quit_ = false;
    // Counts Say and Stop: speech of an older turn is cut off.
    std::atomic<uint64_t> turn_{0};
    std::thread thread_;
};
