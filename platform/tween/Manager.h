#pragma once
// The tween manager: ticks every top-level tween once a frame, in the main loop's update phase, by the
// frame's game time. One per main loop, made on first use and dropped when the loop shuts down.
// Main thread only. Tweens made or killed inside a tween callback are safe: additions start ticking
// from the next frame's tick, killed ones are dropped after the tick.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/loop/MainLoop.h"

namespace Tween {

namespace detail {
class Node;
}

class Manager {
public:
    // After the scene's component updates (order 0), so a tween started in Update runs the same frame.
    static constexpr int kUpdateOrder = 100;

    // The manager of the current main loop; nullptr (logged) when there is no loop.
    static Manager* Current();

    explicit Manager(Loop::MainLoop& loop);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Takes a new top-level node; it starts counting from the loop's game time now.
    void Add(std::shared_ptr<detail::Node> node);
    // Kills top-level tweens whose target or object id is key / whose text id is id; returns how many.
    int Kill(const void* key, bool complete);
    int Kill(std::string_view id, bool complete);
    int KillAll(bool complete);
    // Live top-level tweens and sequences.
    int ActiveCount() const;
    // The frame step (public for benchmarks).
    void Tick();

private:
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Compact();

    Loop::MainLoop& loop_;
    Core::Subscription update_;
    std::vector<std::shared_ptr<detail::Node>> active_;
    std::vector<std::shared_ptr<detail::Node>> pending_;
    bool ticking_ = false;
};

}  // namespace Tween
