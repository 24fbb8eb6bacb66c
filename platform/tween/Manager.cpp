/*
 * Keeps the list of top-level tweens and advances them by game time. Current() ties one manager to
 * the running main loop, whose update calls Tick(). Tick() seeks each live node to its accumulated
 * play time and kills those that finish, throw or lose their object. Killing only marks a node, so
 * entries stay in place until Compact() removes them and merges in the tweens added during the
 * tick.
 */
#include "platform/tween/Manager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/tween/Node.h"

namespace Tween {

namespace {
std::unique_ptr<Manager>& Instance() {
    static std::unique_ptr<Manager> instance;
    return instance;
}
}  // namespace

Manager* Manager::Current() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (loop == nullptr) {
        Core::Log::Error("Tween: no main loop; the tween does not run");
        return nullptr;
    }
    std::unique_ptr<Manager>& instance = Instance();
    if (!instance || &instance->loop_ != loop) {
        instance = std::make_unique<Manager>(*loop);
        // Dropped with its loop, so the next loop (the next test) starts with no tweens.
        loop->AtShutdown([loop] {
            std::unique_ptr<Manager>& current = Instance();
            // By shutdown the slot may be empty or hold another loop's manager, which must
            // survive.
            if (current && &current->loop_ == loop) {
                current.reset();
            }
        });
    }
    return instance.get();
}

Manager::Manager(Loop::MainLoop& loop) : loop_(loop) {
    update_ = loop_.AddUpdate(kUpdateOrder, [this] { Tick(); });
}

Manager::~Manager() = default;

void Manager::Add(std::shared_ptr<detail::Node> node) {
    node->lastNow = loop_.Now(Loop::TimeKind::Game);
    node->played = 0;
    (ticking_ ? pending_ : active_).push_back(std::move(node));
}

void Manager::Tick() {
    const int64_t now = loop_.Now(Loop::TimeKind::Game);
    ticking_ = true;
    // By index: tweens added meanwhile go to pending_, so active_ does not move under us.
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::Node& n = *active_[i];
        // A node put into a sequence after Add() is driven by that sequence; ticking it here too
        // would advance it twice.
        if (n.killed || n.nested) {
            continue;
        }
        const int64_t dt = now - n.lastNow;
        // Moved on even while paused, so paused time is discarded: paused from 1000 to 5000 and
        // resumed, a tick at 6000 adds 1000, not 5000.
        n.lastNow = now;
        if (n.paused) {
            continue;
        }
        if (n.Gone()) {
            detail::Kill(active_[i], false);  // its object was destroyed: stop, quietly
            continue;
        }
        bool done = false;
        try {
            n.played += dt;
            done = n.SeekAlive(n.played, true);
        } catch (const std::exception& e) {
            Core::Log::Exception(e, "Tween callback");
            // A throwing callback ends its own tween, and the loop goes on to the others.
            done = true;
        } catch (...) {
            Core::Log::Error("Tween callback: unknown exception");
            done = true;
        }
        if (done) {
            // The seek has already fired onComplete, so complete is false; this call marks the
            // node and resumes its waiters.
            detail::Kill(active_[i], false);
        }
    }
    ticking_ = false;
    Compact();
}

void Manager::Compact() {
    std::erase_if(active_, [](const std::shared_ptr<detail::Node>& n) { return n->killed || n->nested; });
    for (auto& n : pending_) {
        if (!n->killed && !n->nested) {
            active_.push_back(std::move(n));
        }
    }
    pending_.clear();
}

template <class Pred>
int Manager::KillWhere(Pred pred, bool complete) {
    // Collect first: killing resumes awaiters, which may add tweens.
    std::vector<std::shared_ptr<detail::Node>> matches;
    for (const auto* list : {&active_, &pending_}) {
        for (const auto& n : *list) {
            if (!n->killed && !n->nested && pred(*n)) {
                // The copied pointer keeps the node alive while callbacks run during the kills
                // below.
                matches.push_back(n);
            }
        }
    }
    for (const auto& n : matches) {
        detail::Kill(n, complete);
    }
    return static_cast<int>(matches.size());
}

int Manager::Kill(const void* key, bool complete) {
    // Unset target and idObject are null, so a null key would match nearly unrelated tweens.
    if (key == nullptr) {
        return 0;
    }
    return KillWhere([key](const detail::Node& n) { return n.target == key || n.idObject == key; }, complete);
}

int Manager::Kill(std::string_view id, bool complete) {
    // Tweens without an id hold an empty string and would all match.
    if (id.empty()) {
        return 0;
    }
    return KillWhere([id](const detail::Node& n) { return n.id == id; }, complete);
}

int Manager::KillAll(bool complete) {
    return KillWhere([](const detail::Node&) { return true; }, complete);
}

int Manager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&active_, &pending_}) {
        count += static_cast<int>(std::count_if(list->begin(), list->end(),
                                                [](const auto& n) { return !n->killed && !n->nested; }));
    }
    return count;
}

}  // namespace Tween
