#pragma once
// Frames: the pace of a run. One frame of the main loop at a time, as fast as it goes on the virtual
// clock or at the loop's frame rate on the real clock, each followed by the host's own per-frame work.
// A run stops taking frames on "quit" or once --max-ms of game time has passed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace Loop {
class MainLoop;
}

namespace Host {

class Frames {
public:
    // loop must outlive the pacer; afterFrame runs after every frame (may be null).
    Frames(Loop::MainLoop& loop, bool realtime, std::optional<int64_t> maxMs,
           std::function<void()> afterFrame);

    int64_t GameMs() const;
    int64_t Count() const;
    bool LimitReached() const { return maxMs_ && GameMs() >= *maxMs_; }
    void Quit() { quit_ = true; }
    bool QuitAsked() const { return quit_; }

    // One frame; false once the run must stop (quit, --max-ms).
    bool Frame();
    // Frames for ms of game time; false when the run must stop first.
    bool RunFor(int64_t ms);
    // Frames until done() or limitMs of game time; the value of done().
    bool RunUntil(const std::function<bool()>& done, int64_t limitMs);

private:
    Loop::MainLoop& loop_;
    bool realtime_;
    std::optional<int64_t> maxMs_;
    std::function<void()> afterFrame_;
    std::chrono::steady_clock::time_point nextFrame_;
    bool quit_ = false;
};

}  // namespace Host
