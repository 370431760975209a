/*
 * Turns text into sound on one worker thread. say() and stop() change the waiting parts and raise
 * turn_ under mutex_; run() takes the parts together with their turn, and speak() passes the
 * synthesised samples through a sink to the output. The sink compares turns before each piece, so
 * a newer call ends older speech there.
 */
#include "sound/Speech.h"

#include "toolkit/Logging.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace dorvela {

Speech::Speech(SynthesiserFactory makeSynthesiser, SpeechOutput& output)
    : makeSynthesiser_(std::move(makeSynthesiser)), output_(output)
{
}

Speech::~Speech()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        // Cuts off speech in progress, so that the join below need not wait for its end.
        ++turn_;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void Speech::say(const QStringList& parts)
{
    qCDebug(lcSound).noquote() << "say:" << parts.join(QStringLiteral(" | "));
    {
        const std::lock_guard lock(mutex_);
        // Replaces parts not yet taken; they are never spoken.
        next_ = parts;
        ++turn_;
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

void Speech::stop()
{
    {
        const std::lock_guard lock(mutex_);
        next_.reset();
        ++turn_;
    }
    wake_.notify_all();
}

void Speech::run()
{
    for (;;) {
        QStringList parts;
        uint64_t turn = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || next_; });
            if (quit_)
                break;
            parts = std::exchange(next_, std::nullopt).value();
            // Read under the same lock as the parts: a later say() or stop() then always makes
            // this turn old.
            turn = turn_.load();
        }
        speak(parts, turn);
    }
    synthesiser_.reset();
}

void Speech::speak(const QStringList& parts, uint64_t turn)
{
    if (!synthesiser_)
        synthesiser_ = makeSynthesiser_();
    // Without a synthesiser these parts are dropped; the next ones call the factory again.
    if (!synthesiser_)
        return;
    const int rate = synthesiser_->sampleRate();
    bool open = false, failed = false;
    QElapsedTimer clock;
    int64_t written = 0; // samples
    // At 22050 Hz a piece is 441 samples. At least 1, since an empty piece would never advance the
    // sink.
    const size_t piece = size_t(std::max(1, rate * kPieceMs / 1000));

    const auto sink = [&](std::span<const int16_t> samples) {
        while (!samples.empty()) {
            if (cut(turn))
                return false;
            if (!open) {
                if (!output_.open(rate)) {
                    failed = true;
                    return false;
                }
                open = true;
                clock.start();
            }
            // A device that takes sound faster than it is heard (a file, a
            // null device) is held to the pace of speech, so that cutting
            // off still silences what has not been heard.
            const int64_t ahead = written * 1000 / rate - clock.elapsed();
            // With 4410 samples written at 22050 Hz (200 ms) and 40 ms elapsed, ahead is 160, so
            // it sleeps 10 ms and checks the turn again.
            if (ahead > kLeadMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(ahead - kLeadMs, kPieceMs)));
                continue;
            }
            const std::span<const int16_t> now = samples.first(std::min(piece, samples.size()));
            if (!output_.write(now)) {
                failed = true;
                return false;
            }
            written += int64_t(now.size());
            samples = samples.subspan(now.size());
        }
        return true;
    };

    const std::vector<int16_t> pause(size_t(rate) * kPauseMs / 1000, 0);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (cut(turn) || failed)
            break;
        // The pause goes through the sink too, so it can be cut off.
        if (i > 0 && open && !sink(pause))
            break;
        if (!synthesiser_->synthesise(parts.at(i), sink))
            break;
    }
    if (!open)
        return;
    // Lets the end be heard unless the speech is cut off meanwhile.
    while (!failed && !cut(turn) && output_.pendingMs() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPieceMs / 2));
    output_.close();
}

} // namespace dorvela
