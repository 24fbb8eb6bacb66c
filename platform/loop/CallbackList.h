#pragma once
// Private to the loop: one per-frame list of callbacks, safe against adds and removes while it runs.
// Adds wait in a pending list until the next run; removes mark the entry dead and compact after the run.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Loop::detail {

template <class Fn>
class CallbackList {
public:
    struct Entry {
        int order;
        uint64_t id;
        std::function<Fn> fn;
        bool alive;
    };

    uint64_t Add(int order, std::function<Fn> fn) {
        uint64_t id = nextId_++;
        pending_.push_back(Entry{order, id, std::move(fn), true});
        return id;
    }

    void Remove(uint64_t id) {
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->id == id) {
                pending_.erase(it);
                return;
            }
        }
        for (Entry& e : entries_) {
            if (e.id == id && e.alive) {
                e.alive = false;
                ++dead_;
                if (!running_) {
                    Compact();
                }
                return;
            }
        }
    }

    bool Empty() const { return entries_.size() == dead_ && pending_.empty(); }

    // Calls visit(fn) for each live entry, lower order first, then registration order.
    template <class Visit>
    void Run(Visit&& visit) {
        MergePending();
        running_ = true;
        const size_t n = entries_.size();  // nothing is inserted while running
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].alive) {
                visit(entries_[i].fn);
            }
        }
        running_ = false;
        if (dead_ > 0) {
            Compact();
        }
    }

    // Calls each live entry, lower order first, again and again while it returns true, before the
    // next one is called. An entry after the first that was busy may have started work on an earlier
    // one, so the pass then starts over from the first; entries added meanwhile join that pass. Ends
    // with a pass in which no entry after the first was busy and none was added.
    template <class Visit>
    void RunEachUntilIdle(Visit&& visit) {
        bool again = true;
        while (again) {
            again = false;
            MergePending();
            running_ = true;
            const size_t n = entries_.size();
            for (size_t i = 0; i < n && !again; ++i) {
                bool busy = false;
                // Checked before every call: an entry's own callback may have removed it.
                while (entries_[i].alive && visit(entries_[i].fn)) {
                    busy = true;
                }
                again = busy && (i > 0 || !pending_.empty());
            }
            running_ = false;
            if (dead_ > 0) {
                Compact();
            }
        }
    }

private:
    void MergePending() {
        if (pending_.empty()) {
            return;
        }
        for (Entry& e : pending_) {
            auto pos =
                std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
                    return a.order != b.order ? a.order < b.order : a.id < b.id;
                });
            entries_.insert(pos, std::move(e));
        }
        pending_.clear();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dead_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    uint64_t nextId_ = 1;
    size_t dead_ = 0;
    bool running_ = false;
};

}  // namespace Loop::detail
