#include "platform/loop/MainLoop.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/CallbackList.h"

namespace Loop {

namespace {

MainLoop* g_current = nullptr;
// Timer ids are unique across loops, so a stale id held past its loop never cancels a timer of the next.
TimerId g_nextTimer = 1;

constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kFixedStepUs = 20000;
// The real clock never lets a frame move game or unscaled time by more than this (a hitch, a debugger
// stop): physics and delays catch up in steps instead of jumping.
constexpr int64_t kMaxRealDeltaUs = kUsPerSecond / 3;
// Virtual clock: the real-time wait handed to pollers while a request is in flight.
constexpr int kVirtualPollWaitMs = 5;

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A callback that throws is logged; the frame goes on.
template <class Fn, class... Args>
auto Guarded(const char* phase, Fn& fn, Args... args) {
    using R = decltype(fn(args...));
    try {
        return fn(args...);
    } catch (const std::exception& e) {
        Core::Log::Exception(e, phase);
    } catch (...) {
        Core::Log::Error(std::string("unknown exception in ") + phase);
    }
    return R();
}

}  // namespace

// --- MainLoop ---

MainLoop::MainLoop(ClockMode mode)
    : mode_(mode),
      realStartNs_(SteadyNs()),
      update_(std::make_shared<VoidList>()),
      lateUpdate_(std::make_shared<VoidList>()),
      fixedUpdate_(std::make_shared<VoidList>()),
      pollers_(std::make_shared<PollList>()) {
    g_current = this;
}

MainLoop::~MainLoop() {
    // Shutdown hooks may still cancel timers and remove handles, so they run while all is intact.
    while (!shutdown_.empty()) {
        std::function<void()> fn = std::move(shutdown_.back());
        shutdown_.pop_back();
        Guarded("shutdown", fn);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

MainLoop* MainLoop::Current() {
    return g_current;
}

double MainLoop::Time() const {
    return static_cast<double>(gameUs_) / kUsPerSecond;
}
float MainLoop::DeltaTime() const {
    return static_cast<float>(static_cast<double>(gameDeltaUs_) / kUsPerSecond);
}
double MainLoop::UnscaledTime() const {
    return static_cast<double>(unscaledUs_) / kUsPerSecond;
}
float MainLoop::UnscaledDeltaTime() const {
    return static_cast<float>(static_cast<double>(unscaledDeltaUs_) / kUsPerSecond);
}
double MainLoop::RealTime() const {
    return static_cast<double>(realUs_) / kUsPerSecond;
}
float MainLoop::SmoothDeltaTime() const {
    return smoothDelta_;
}

void MainLoop::SetTimeScale(float scale) {
    timeScale_ = scale > 0.0f ? scale : 0.0f;
}

void MainLoop::SetTargetFrameRate(int fps) {
    fps = std::max(1, fps);
    if (fps == targetFps_) {
        return;
    }
    // Rebase so the frames already run keep their exact times.
    baseUs_ = unscaledUs_;
    framesSinceBase_ = 0;
    targetFps_ = fps;
}

int64_t MainLoop::Now(TimeKind kind) const {
    switch (kind) {
        case TimeKind::Game:
            return gameUs_;
        case TimeKind::Unscaled:
            return unscaledUs_;
        case TimeKind::Real:
            return realUs_;
        case TimeKind::Frame:
            return frameCount_;
    }
    return 0;
}

int MainLoop::QueueIndex(TimeKind kind) {
    return static_cast<int>(kind);
}

// --- Driving ---

void MainLoop::SampleTime() {
    ++frameCount_;
    int64_t unscaled = 0;
    if (mode_ == ClockMode::Virtual) {
        ++framesSinceBase_;
        unscaled = baseUs_ + framesSinceBase_ * kUsPerSecond / targetFps_;
        realUs_ = unscaled;
    } else {
        realUs_ = (SteadyNs() - realStartNs_) / 1000;
        // Unscaled time follows real time but at most kMaxRealDeltaUs per frame.
        unscaled = std::min(realUs_, unscaledUs_ + kMaxRealDeltaUs);
        unscaled = std::max(unscaled, unscaledUs_);
    }
    unscaledDeltaUs_ = unscaled - unscaledUs_;
    unscaledUs_ = unscaled;
    if (timeScale_ == 1.0f) {
        gameDeltaUs_ = unscaledDeltaUs_;  // exact, so game delays keep to whole frames
    } else {
        // Carry the fraction of a microsecond, so scaled time does not drift either.
        const double scaled = static_cast<double>(unscaledDeltaUs_) * timeScale_ + gameFractionUs_;
        gameDeltaUs_ = static_cast<int64_t>(std::floor(scaled));
        gameFractionUs_ = scaled - static_cast<double>(gameDeltaUs_);
    }
    gameUs_ += gameDeltaUs_;
    const float dt = DeltaTime();
    smoothDelta_ = frameCount_ == 1 ? dt : smoothDelta_ + 0.2f * (dt - smoothDelta_);
}

void MainLoop::RunPollers() {
    if (pollers_->Empty()) {
        return;
    }
    if (mode_ == ClockMode::Real) {
        pollers_->Run([](std::function<bool(int)>& poll) { Guarded("poller", poll, 0); });
        return;
    }
    // One poller at a time until it is idle: answers of different clients then reach the game in the
    // same order in every run, whichever of them the network happens to deliver first.
    pollers_->RunEachUntilIdle(
        [](std::function<bool(int)>& poll) { return Guarded("poller", poll, kVirtualPollWaitMs); });
}

void MainLoop::RunPosted() {
    if (posted_.empty()) {
        return;
    }
    // The spare keeps its capacity, so a frame's post does not allocate the queue anew.
    std::vector<std::function<void()>> work = std::move(postedSpare_);
    work.swap(posted_);  // posted while this runs: next frame
    for (std::function<void()>& fn : work) {
        Guarded("posted work", fn);
    }
    work.clear();
    postedSpare_ = std::move(work);
}

void MainLoop::RunFixed() {
    while (fixedUs_ + kFixedStepUs <= gameUs_) {
        fixedUs_ += kFixedStepUs;
        fixedUpdate_->Run([](std::function<void()>& fn) { Guarded("fixed update", fn); });
    }
}

void MainLoop::RunTimers() {
    // Gather every timer due in this frame from all clocks, then run them in start order. Timers added
    // while the batch runs wait for a later frame.
    dueBatch_.clear();
    for (int k = 0; k < 4; ++k) {
        std::vector<TimerEntry>& heap = timers_[k];
        const int64_t now = Now(static_cast<TimeKind>(k));
        deferred_.clear();
        while (!heap.empty() && heap.front().due <= now) {
            std::pop_heap(heap.begin(), heap.end(), TimerLater{});
            const TimerEntry entry = heap.back();
            heap.pop_back();
            if (timerFns_.count(entry.id) == 0) {
                continue;  // cancelled
            }
            if (entry.addedFrame == frameCount_) {
                deferred_.push_back(entry);  // added earlier in this frame: not before the next one
            } else {
                dueBatch_.push_back(entry.id);
            }
        }
        for (const TimerEntry& entry : deferred_) {
            heap.push_back(entry);
            std::push_heap(heap.begin(), heap.end(), TimerLater{});
        }
    }
    if (dueBatch_.empty()) {
        return;
    }
    std::sort(dueBatch_.begin(), dueBatch_.end());
    std::vector<TimerId> batch;
    batch.swap(dueBatch_);
    for (TimerId id : batch) {
        auto it = timerFns_.find(id);
        if (it == timerFns_.end()) {
            continue;  // cancelled by an earlier timer of this batch
        }
        std::function<void()> fn = std::move(it->second);
        timerFns_.erase(it);
        Guarded("timer", fn);
    }
    batch.clear();
    dueBatch_.swap(batch);  // keep the storage for the next frame
}

void MainLoop::RunEndOfFrame() {
    // Work added while this runs (a destroy that destroys more) still runs in this frame.
    for (size_t i = 0; i < endOfFrame_.size(); ++i) {
        std::function<void()> fn = std::move(endOfFrame_[i]);
        Guarded("end of frame", fn);
    }
    endOfFrame_.clear();
}

void MainLoop::RunFrame() {
    assert(!inFrame_ && "RunFrame() called from inside a frame");
    if (inFrame_) {
        Core::Log::Error("MainLoop: RunFrame() called from inside a frame");
        return;
    }
    inFrame_ = true;
    SampleTime();
    RunPollers();
    RunPosted();
    RunFixed();
    RunTimers();
    update_->Run([](std::function<void()>& fn) { Guarded("update", fn); });
    lateUpdate_->Run([](std::function<void()>& fn) { Guarded("late update", fn); });
    RunEndOfFrame();
    inFrame_ = false;
}

void MainLoop::RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        RunFrame();
    }
}

void MainLoop::Advance(int ms) {
    const int64_t end = unscaledUs_ + static_cast<int64_t>(std::max(0, ms)) * 1000;
    while (unscaledUs_ < end) {
        RunFrame();
    }
}

bool MainLoop::RunUntil(std::function<bool()> pred, int limitMs) {
    const int64_t end = unscaledUs_ + static_cast<int64_t>(std::max(0, limitMs)) * 1000;
    while (true) {
        if (pred()) {
            return true;
        }
        if (unscaledUs_ >= end) {
            return false;
        }
        RunFrame();
    }
}

void MainLoop::Run(std::function<bool()> keepGoing) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    while (keepGoing()) {
        RunFrame();
        const auto frame = std::chrono::nanoseconds(1000000000LL / targetFps_);
        next += frame;
        const Clock::time_point now = Clock::now();
        if (next < now - frame) {
            next = now;  // far behind (a long frame): pace from here instead of racing to catch up
        }
        std::this_thread::sleep_until(next);
    }
}

// --- Scheduling ---

Core::Subscription MainLoop::AddUpdate(int order, std::function<void()> fn) {
    return Core::Subscription::Of<&VoidList::Remove>(update_, update_->Add(order, std::move(fn)));
}

Core::Subscription MainLoop::AddLateUpdate(int order, std::function<void()> fn) {
    return Core::Subscription::Of<&VoidList::Remove>(lateUpdate_, lateUpdate_->Add(order, std::move(fn)));
}

Core::Subscription MainLoop::AddFixedUpdate(std::function<void()> fn) {
    return Core::Subscription::Of<&VoidList::Remove>(fixedUpdate_, fixedUpdate_->Add(0, std::move(fn)));
}

Core::Subscription MainLoop::AddPoller(std::function<bool(int waitMs)> poll) {
    return Core::Subscription::Of<&PollList::Remove>(pollers_, pollers_->Add(0, std::move(poll)));
}

void MainLoop::Post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

void MainLoop::AtEndOfFrame(std::function<void()> fn) {
    endOfFrame_.push_back(std::move(fn));
}

void MainLoop::AtShutdown(std::function<void()> fn) {
    shutdown_.push_back(std::move(fn));
}

// --- Timers ---

TimerId MainLoop::AddTimer(double dueTime, TimeKind kind, std::function<void()> fn) {
    const int64_t due = kind == TimeKind::Frame ? static_cast<int64_t>(std::ceil(dueTime))
                                                : std::llround(dueTime * static_cast<double>(kUsPerSecond));
    return AddTimerAt(due, kind, std::move(fn));
}

TimerId MainLoop::AddTimerAt(int64_t due, TimeKind kind, std::function<void()> fn) {
    const TimerId id = g_nextTimer++;
    std::vector<TimerEntry>& heap = timers_[QueueIndex(kind)];
    heap.push_back(TimerEntry{due, id, frameCount_});
    std::push_heap(heap.begin(), heap.end(), TimerLater{});
    timerFns_.emplace(id, std::move(fn));
    return id;
}

void MainLoop::CancelTimer(TimerId id) {
    timerFns_.erase(id);
}

}  // namespace Loop
