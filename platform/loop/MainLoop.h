#pragma once
// The main loop: one thread, frames, the clocks and a per-frame scheduler.
//
// Sections: clock modes and time kinds, MainLoop (time, driving, scheduling, timers).
//
// Frame order: pollers -> posted work -> fixed steps -> due timers (in start order) -> update (by order)
// -> late update -> end of frame.
// Time is sampled once, at the start of each frame; every callback of that frame sees the same values.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Subscription.h"

namespace Loop {

enum class ClockMode {
    Virtual,  // each frame advances time by exactly 1000/targetFps ms; nothing reads the wall clock
    Real,     // frames paced at the target frame rate on the host's steady clock
};

enum class TimeKind {
    Game,      // scaled game time (stands still at time scale 0)
    Unscaled,  // unscaled time
    Real,      // real time since start (on the virtual clock: the same as unscaled time)
    Frame,     // frame count
};

using TimerId = uint64_t;  // 0 is never a live timer

namespace detail {
template <class Fn>
class CallbackList;
}

class MainLoop {
public:
    // Constructing a loop makes it Current(); its destructor clears Current().
    explicit MainLoop(ClockMode mode = ClockMode::Virtual);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The live loop, or nullptr when there is none.
    static MainLoop* Current();

    ClockMode Mode() const { return mode_; }

    // --- Time, sampled at the start of each frame. Before the first frame all times are 0. ---
    double Time() const;          // game seconds (scaled)
    float DeltaTime() const;      // game seconds of this frame
    double UnscaledTime() const;  // unscaled seconds
    float UnscaledDeltaTime() const;
    double RealTime() const;        // seconds since start (virtual clock: = UnscaledTime())
    float SmoothDeltaTime() const;  // exponentially smoothed DeltaTime()
    int64_t FrameCount() const { return frameCount_; }  // frames run so far; 1 during the first frame
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);                     // negative values become 0
    int TargetFrameRate() const { return targetFps_; }  // default 60
    void SetTargetFrameRate(int fps);                   // values below 1 become 1
    float FixedDeltaTime() const { return 0.02f; }      // fixed step: 20 ms of game time

    // Exact integer clock behind the times above: microseconds (Frame: frame count).
    int64_t Now(TimeKind kind) const;

    // --- Driving ---
    void RunFrame();
    // Virtual clock helpers (they also work on the real clock, in real time).
    void RunFrames(int n);
    // Runs frames until at least ms of unscaled time have passed.
    void Advance(int ms);
    // Runs frames until pred() is true (checked before the first and after every frame) or limitMs of
    // unscaled time have passed; returns the last value of pred().
    bool RunUntil(std::function<bool()> pred, int limitMs);
    // Real clock: runs frames paced at the target frame rate while keepGoing() returns true.
    void Run(std::function<bool()> keepGoing);

    // --- Scheduling ---
    // Runs fn every frame in the update phase until the subscription goes: lower order first, same order
    // in registration order. A callback added during a phase runs from the next frame on; one removed
    // during its phase does not run after that. A subscription that outlives the loop does nothing.
    [[nodiscard]] Core::Subscription AddUpdate(int order, std::function<void()> fn);
    [[nodiscard]] Core::Subscription AddLateUpdate(int order, std::function<void()> fn);
    // Runs fn once per fixed step of FixedDeltaTime() game seconds, as many steps as game time allows.
    [[nodiscard]] Core::Subscription AddFixedUpdate(std::function<void()> fn);
    // Runs fn once at the start of the next frame (after the pollers), in posting order.
    void Post(std::function<void()> fn);
    // Runs fn once at the end of this frame (after late update), in order; work added while the
    // end-of-frame queue runs still runs in this frame. Outside a frame it runs at the end of the next one.
    void AtEndOfFrame(std::function<void()> fn);
    // I/O pollers. poll waits at most waitMs of real time for its I/O and returns true while it still has
    // work in flight (and after completing any). Virtual clock: at the start of every frame each poller
    // in turn (registration order) is called again and again with a small wait until it returns false,
    // and the round starts over when a later one was busy; so game time stands still while a request is
    // in flight, and completions of different pollers come in the same order in every run.
    // Real clock: each poller once per frame with 0.
    [[nodiscard]] Core::Subscription AddPoller(std::function<bool(int waitMs)> poll);

    // --- Timers (used by async and rx) ---
    // fn runs in the timer phase of the first frame whose time of that kind is >= dueTime (seconds, or a
    // frame number for TimeKind::Frame), never in the frame in which the timer is added. Timers that fall
    // due in the same frame run in the order they were added, whatever their kinds and due times.
    TimerId AddTimer(double dueTime, TimeKind kind, std::function<void()> fn);
    // The same with an exact due time in Now(kind) units.
    TimerId AddTimerAt(int64_t due, TimeKind kind, std::function<void()> fn);
    // Cancels a pending timer; unknown or spent ids are ignored.
    void CancelTimer(TimerId id);
    size_t PendingTimers() const { return timerFns_.size(); }

    // Runs fn when the loop is destroyed (latest first), while Current() is still this loop and its
    // subscriptions still reach it: the tween manager and the UI let go of what they keep for the
    // loop's life.
    void AtShutdown(std::function<void()> fn);

private:
    struct TimerEntry {
        int64_t due;
        TimerId id;  // also the start sequence number
        int64_t addedFrame;
    };
    struct TimerLater {
        bool operator()(const TimerEntry& a, const TimerEntry& b) const {
            return a.due != b.due ? a.due > b.due : a.id > b.id;
        }
    };
    using VoidList = detail::CallbackList<void()>;
    using PollList = detail::CallbackList<bool(int)>;

    void SampleTime();
    void RunPollers();
    void RunPosted();
    void RunFixed();
    void RunTimers();
    void RunEndOfFrame();
    static int QueueIndex(TimeKind kind);

    ClockMode mode_;
    int targetFps_ = 60;
    float timeScale_ = 1.0f;

    int64_t frameCount_ = 0;
    // Virtual clock: unscaled time = baseUs_ + framesSinceBase_ * 1e6 / fps, so no drift accumulates.
    int64_t baseUs_ = 0;
    int64_t framesSinceBase_ = 0;
    int64_t realStartNs_ = 0;
    int64_t unscaledUs_ = 0;
    int64_t unscaledDeltaUs_ = 0;
    int64_t gameUs_ = 0;
    int64_t gameDeltaUs_ = 0;
    double gameFractionUs_ = 0.0;
    int64_t realUs_ = 0;
    int64_t fixedUs_ = 0;
    float smoothDelta_ = 0.0f;
    bool inFrame_ = false;

    std::shared_ptr<VoidList> update_;
    std::shared_ptr<VoidList> lateUpdate_;
    std::shared_ptr<VoidList> fixedUpdate_;
    std::shared_ptr<PollList> pollers_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedSpare_;  // empty; the last run's buffer, for reuse
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> shutdown_;

    // One heap per clock (Game, Unscaled, Real, Frame); callbacks by id (absent = cancelled).
    std::vector<TimerEntry> timers_[4];
    std::unordered_map<TimerId, std::function<void()>> timerFns_;
    std::vector<TimerId> dueBatch_;
    std::vector<TimerEntry> deferred_;
};

}  // namespace Loop
