/*
 * Drives the main loop frame by frame. RunFor and RunUntil measure their spans in game time and
 * both go through Frame, so a quit or the run's limit ends either of them.
 */
#include "app/Frames.h"

#include <algorithm>
#include <thread>

#include "platform/loop/MainLoop.h"

namespace Host {

Frames::Frames(Loop::MainLoop& loop, bool realtime, std::optional<int64_t> maxMs,
               std::function<void()> afterFrame)
    : loop_(loop), realtime_(realtime), maxMs_(maxMs), afterFrame_(std::move(afterFrame)) {}

int64_t Frames::GameMs() const {
    return loop_.Now(Loop::TimeKind::Game) / 1000;
}

int64_t Frames::Count() const {
    return loop_.FrameCount();
}

bool Frames::Frame() {
    if (realtime_) {
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame_ > now) {
            std::this_thread::sleep_until(nextFrame_);
        }
        // Counting from the later of the two times means that a late frame is not followed by a
        // burst to catch up. At 60 frames a second the step is 16,666 microseconds.
        nextFrame_ =
            std::max(now, nextFrame_) + std::chrono::microseconds(1'000'000 / loop_.TargetFrameRate());
    }
    loop_.RunFrame();
    if (afterFrame_) {
        afterFrame_();
    }
    return !quit_ && !LimitReached();
}

bool Frames::RunFor(int64_t ms) {
    const int64_t until = GameMs() + ms;
    while (GameMs() < until) {
        if (!Frame()) {
            return false;
        }
    }
    return true;
}

bool Frames::RunUntil(const std::function<bool()>& done, int64_t limitMs) {
    const int64_t until = GameMs() + limitMs;
    while (!done()) {
        if (GameMs() >= until || !Frame()) {
            // Asked again because the last frame may have fulfilled the condition even as it ended
            // the run.
            return done();
        }
    }
    return true;
}

}  // namespace Host
