// Random: seedable random sources with our own generator and mappings, so a seed gives the same draws
// on every machine and compiler.
//
// Game code never uses a global random source directly: rule draws (board, rewards) come from
// Randoms::Rules(), look-only draws (particles, jitter) from Randoms::Cosmetic(). Tests replace Rules()
// with a ScriptedRandom (platform/core/ScriptedRandom.h) to choose each draw.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace Core {

class IRandom {
public:
    virtual ~IRandom() = default;
    /// An int in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    /// A float between the bounds, both inclusive (the bounds may come in either order).
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    /// A float in [0, 1], both inclusive.
    virtual float Value() = 0;
    /// A point inside or on the unit circle. The default draws Value() pairs until one falls inside.
    virtual Vector2 InsideUnitCircle();
};

/// xoshiro256** seeded through splitmix64. Copyable: a copy continues the same sequence.
class Random : public IRandom {
public:
    explicit Random(uint64_t seed);
    /// Restarts the sequence of this seed.
    void Seed(uint64_t seed);
    /// The next raw 64 bits.
    uint64_t NextUInt64();

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

private:
    uint64_t s_[4];
};

/// The process-wide default sources. Main thread only. A returned reference stays valid until the next
/// Set or Seed call: take it per draw, do not keep it.
struct Randoms {
    /// The source for draws that only change looks. Never null.
    static IRandom& Cosmetic();
    /// The source for draws that change the game's rules or records. Never null.
    static IRandom& Rules();
    /// Replaces the cosmetic source; nullptr restores a default Random.
    static void SetCosmetic(std::shared_ptr<IRandom> source);
    /// Replaces the rules source; nullptr restores a default Random.
    static void SetRules(std::shared_ptr<IRandom> source);
    /// Replaces both sources with fresh Randoms derived from one seed (different sequences each).
    static void Seed(uint64_t seed);
};

}  // namespace Core
