#include "platform/tween/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tween::detail {

int64_t SecondsToUs(float seconds) {
    if (!(seconds > 0.f)) {
        return 0;  // negative, zero and NaN durations are instant
    }
    const double us = std::round(static_cast<double>(seconds) * 1e6);
    return us >= static_cast<double>(kForever) ? kForever - 1 : static_cast<int64_t>(us);
}

// Inlined into both seeks: the nested children of a sequence come through here on every tick.
[[gnu::always_inline]] inline bool Node::SeekTo(int64_t p, bool fireInserted) {
    if (p < delay) {
        if (started) {
            GotoElapsed(elapsed, -1, false);  // rewound by a looping sequence: back to the start values
            elapsed = 0;
        }
        completed = false;
        return false;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart) {
            onStart();
        }
    }
    const int64_t loopsDuration = LoopsDuration();
    const int64_t e = std::min(p - delay, loopsDuration);
    GotoElapsed(elapsed, e, fireInserted);
    elapsed = e;
    if (onUpdate && !killed) {
        onUpdate();
    }
    if (e >= loopsDuration) {
        if (!completed) {
            completed = true;
            if (onComplete && !killed) {
                onComplete();
            }
            return true;
        }
        return false;
    }
    completed = false;
    return false;
}

bool Node::Seek(int64_t p, bool fireInserted) {
    if (p == position || killed) {
        return false;
    }
    position = p;
    if (Gone()) {
        return false;  // its object is destroyed: write nothing; the owner kills it
    }
    return SeekTo(p, fireInserted);
}

bool Node::SeekAlive(int64_t p, bool fireInserted) {
    if (p == position || killed) {
        return false;
    }
    position = p;
    return SeekTo(p, fireInserted);
}

// ------------------------------------------------------------------------------------------ tweener

void TweenerNode::GotoElapsed(int64_t /*from*/, int64_t to, bool /*fireInserted*/) {
    int loopIndex = 0;
    float t = 0.f;
    const int count = std::max(loops, 1);
    if (to < 0) {
        t = 0.f;
    } else if (to < duration) {
        // Inside the first loop, the common case: no 64-bit division for the loop index.
        t = static_cast<float>(static_cast<double>(to) / static_cast<double>(duration));
    } else if (duration <= 0) {
        loopIndex = count - 1;
        t = 1.f;
    } else if (loops >= 0 && to >= duration * count) {
        loopIndex = count - 1;
        t = 1.f;
    } else {
        const int64_t index = to / duration;
        loopIndex = static_cast<int>(std::min<int64_t>(index, INT32_MAX));
        t = static_cast<float>(static_cast<double>(to - index * duration) / static_cast<double>(duration));
    }
    if (loopType == LoopType::Yoyo && (loopIndex & 1) != 0) {
        t = 1.f - t;
    }
    Apply(t, loopIndex);
}

void OffsetsTweener::Apply(float t, int /*loopIndex*/) {
    const float e = Eased(t);
    if (offsets.empty() || e >= 1.f || e <= 0.f) {
        setter(start_);  // exactly the start value at both ends
        return;
    }
    const float s = e * static_cast<float>(offsets.size());
    const size_t i = std::min(static_cast<size_t>(s), offsets.size() - 1);
    const float u = s - static_cast<float>(i);
    const Core::Vector3 from = i == 0 ? Core::Vector3::zero() : offsets[i - 1];
    setter(start_ + Core::Vector3::LerpUnclamped(from, offsets[i], u));
}

void PathTweener::Startup() {
    points_.clear();
    points_.push_back(getter());
    points_.insert(points_.end(), waypoints.begin(), waypoints.end());
    samplesPerSegment_ = std::max(1, resolution);
    lengths_.assign(1, 0.f);
    if (points_.size() < 2) {
        return;
    }
    Core::Vector3 last = points_.front();
    for (size_t seg = 0; seg + 1 < points_.size(); ++seg) {
        for (int k = 1; k <= samplesPerSegment_; ++k) {
            const Core::Vector3 p =
                PointAt(seg, static_cast<float>(k) / static_cast<float>(samplesPerSegment_));
            lengths_.push_back(lengths_.back() + Core::Vector3::Distance(last, p));
            last = p;
        }
    }
}

Core::Vector3 PathTweener::PointAt(size_t segment, float u) const {
    const size_t n = points_.size();
    const Core::Vector3& p1 = points_[segment];
    const Core::Vector3& p2 = points_[segment + 1];
    // Beyond the ends the curve continues straight, so it starts and ends without a kink.
    const Core::Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.f - p2;
    const Core::Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2.f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return ((p1 * 2.f) + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

void PathTweener::Apply(float t, int /*loopIndex*/) {
    if (points_.empty()) {
        return;
    }
    const float e = Eased(t);
    const float total = lengths_.back();
    if (e >= 1.f || points_.size() < 2 || total <= 0.f) {
        setter(e <= 0.f ? points_.front() : points_.back());
        return;
    }
    if (e <= 0.f) {
        setter(points_.front());
        return;
    }
    // Even speed: find the sample interval holding distance e * total, then the curve parameter in it.
    const float d = e * total;
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    const size_t k = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1) - 1;
    const float span = lengths_[k + 1] - lengths_[k];
    const float f = span > 0.f ? (d - lengths_[k]) / span : 0.f;
    const float param = (static_cast<float>(k) + f) / static_cast<float>(samplesPerSegment_);
    const size_t segment = std::min(static_cast<size_t>(param), points_.size() - 2);
    setter(PointAt(segment, param - static_cast<float>(segment)));
}

// ----------------------------------------------------------------------------------------- sequence

void SequenceNode::KillChildren() {
    for (Entry& e : entries) {
        if (e.child) {
            Kill(e.child, false);
        }
    }
}

void SequenceNode::GotoElapsed(int64_t /*from*/, int64_t to, bool fireInserted) {
    if (to < 0) {
        Move(timeline_, -1, false);
        timeline_ = -1;
        loop_ = 0;
        return;
    }
    if (duration <= 0) {
        Move(timeline_, 0, fireInserted);
        timeline_ = 0;
        return;
    }
    const int64_t loopsDuration = LoopsDuration();
    int64_t loop = 0;
    int64_t local = 0;
    if (to >= loopsDuration) {
        loop = std::max(loops, 1) - 1;
        local = duration;
    } else if (to < duration) {
        local = to;  // the first pass, without a division
    } else {
        loop = to / duration;
        local = to - loop * duration;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    if (loop < loop_) {  // moved back across loops: replay from a fresh start
        Move(timeline_, -1, false);
        timeline_ = -1;
        loop_ = 0;
    }
    if (loop - loop_ > 4) {
        // A very long step: skip whole passes instead of playing each one; yoyo keeps its direction.
        if (yoyo) {
            loop_ += ((loop - loop_ - 2) / 2) * 2;
        } else {
            loop_ = loop - 1;
            Move(timeline_, -1, false);
            timeline_ = -1;
        }
    }
    while (loop_ < loop && !killed) {
        const bool backwards = yoyo && (loop_ & 1) != 0;
        const int64_t passEnd = backwards ? 0 : duration;
        Move(timeline_, passEnd, fireInserted);
        timeline_ = passEnd;
        ++loop_;
        if (!yoyo) {
            Move(timeline_, -1, false);
            timeline_ = -1;
        }
    }
    const int64_t at = yoyo && (loop & 1) != 0 ? duration - local : local;
    Move(timeline_, at, fireInserted);
    timeline_ = at;
}

void SequenceNode::Move(int64_t from, int64_t to, bool fireInserted) {
    // Forward: entries in order, callbacks in (from, to]. Backward: reverse order, callbacks in [to, from).
    // Children take their local time, clamped to their length, or -1 for "before their start".
    auto seekChild = [to](Entry& e, bool fire) {
        int64_t local = to - e.at;
        if (local < 0) {
            if (!e.child->started) {
                return;
            }
            local = -1;
        }
        local = std::min(local, e.child->TotalDuration());
        if (local != e.child->position) {  // a child already there (done, or not due) has nothing to do
            e.child->Seek(local, fire);
        }
    };
    if (to >= from) {
        for (size_t i = 0; i < entries.size() && !killed; ++i) {
            Entry& e = entries[i];
            if (e.child) {
                seekChild(e, fireInserted);
            } else if (fireInserted && e.callback && from < e.at && e.at <= to) {
                e.callback();
            }
        }
    } else {
        for (size_t i = entries.size(); i-- > 0 && !killed;) {
            Entry& e = entries[i];
            if (e.child) {
                if (e.child->started) {
                    seekChild(e, fireInserted);
                }
            } else if (fireInserted && e.callback && to <= e.at && e.at < from) {
                e.callback();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------- kill

void Kill(const std::shared_ptr<Node>& node, bool complete) {
    if (!node || node->killed) {
        return;
    }
    std::shared_ptr<Node> keep = node;  // a callback may drop the last other reference
    if (complete && !node->Gone()) {
        const int64_t loopsDuration = node->LoopsDuration();
        int64_t end = node->TotalDuration();
        if (loopsDuration >= kForever) {
            const int64_t d = node->LoopDuration();
            end = node->delay + (node->elapsed / d + 1) * d;  // the end of the current loop
        }
        const bool done = node->SeekAlive(end, false);
        if (!done && !node->completed && !node->killed) {
            node->completed = true;
            if (node->onComplete) {
                node->onComplete();
            }
        }
    }
    node->killed = true;
    node->KillChildren();
    // Resume whoever waits; each resumed coroutine may add or kill tweens.
    while (!node->waiters.empty()) {
        std::coroutine_handle<>* slot = node->waiters.front();
        node->waiters.erase(node->waiters.begin());
        std::exchange(*slot, {}).resume();
    }
}

}  // namespace Tween::detail
